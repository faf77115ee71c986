#include "input/devices/TabletInputPc.h"

#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

#include <cstring>
#include <numbers>

namespace
{
constexpr const char* kLibraryName = "Wintab32";
constexpr std::uint32_t kPacketData = PK_STATUS | PK_BUTTONS | PK_X | PK_Y | PK_NORMAL_PRESSURE | PK_ORIENTATION | PK_ROTATION;
// The search ends at the first extension index that answers no tag; the bound keeps a driver that answers
// a tag at every index from holding the search in an endless loop.
constexpr std::uint32_t kMaximumExtensions = 64;

template <typename Function>
Function Take(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(GetProcAddress(library, name));
}

// Units per radian of an orientation axis; a missing or non-positive resolution counts as 1.
float UnitsPerRadian(FIX32 resolution)
{
    const float perTurn = static_cast<float>(resolution) / 65536.0f;
    if (perTurn <= 0.0f)
        return 1.0f;
    return perTurn / (2.0f * std::numbers::pi_v<float>);
}
} // namespace

TabletInputPc::~TabletInputPc()
{
    Unload();
}

bool TabletInputPc::Load(Window* renderWindow, void*)
{
    Unload();
    m_library = LoadLibraryA(kLibraryName);
    if (m_library == nullptr)
        return false;
    m_entryPoints.info = Take<WTInfoAFunction>(m_library, "WTInfoA");
    m_entryPoints.open = Take<WTOpenAFunction>(m_library, "WTOpenA");
    m_entryPoints.extGet = Take<WTExtGetFunction>(m_library, "WTExtGet");
    m_entryPoints.extSet = Take<WTExtSetFunction>(m_library, "WTExtSet");
    m_entryPoints.packet = Take<WTPacketFunction>(m_library, "WTPacket");
    m_entryPoints.close = Take<WTCloseFunction>(m_library, "WTClose");
    const WintabEntryPoints& wintab = m_entryPoints;
    // A driver that lacks an entry point would be called through a null pointer (a crash): its tablet
    // stays off instead.
    if (wintab.info == nullptr || wintab.open == nullptr || wintab.extGet == nullptr || wintab.extSet == nullptr ||
        wintab.packet == nullptr || wintab.close == nullptr || wintab.info(0, 0, nullptr) == 0)
    {
        Unload();
        return false;
    }

    // A context read only in part would be opened with fields the driver never filled in.
    LOGCONTEXTA context;
    if (wintab.info(WTI_DEFSYSCTX, 0, &context) != sizeof(context))
    {
        Unload();
        return false;
    }
    context.lcOptions |= CXO_MESSAGES;
    context.lcPktData = kPacketData;
    // Every field absolute: the packets are read as positions and pressures, never as steps, and a
    // system context may have some fields in relative mode.
    context.lcPktMode = 0;
    context.lcMoveMask = kPacketData;

    AXIS x;
    AXIS y;
    // A driver that answers the axes only in part would hand over ranges of unset fields; the default
    // context read above carries the device's input range already, so the pen still maps onto the screen.
    if (wintab.info(WTI_DEVICES, DVC_X, &x) == sizeof(x) && wintab.info(WTI_DEVICES, DVC_Y, &y) == sizeof(y))
    {
        context.lcInOrgX = x.axMin;
        context.lcInOrgY = y.axMin;
        context.lcInExtX = x.axMax - x.axMin;
        context.lcInExtY = y.axMax - y.axMin;
    }
    // The pen's range covers the screen; y grows downwards.
    context.lcOutOrgX = 0;
    context.lcOutOrgY = 0;
    context.lcOutExtX = GetSystemMetrics(SM_CXSCREEN);
    context.lcOutExtY = -GetSystemMetrics(SM_CYSCREEN);

    AXIS orientation[3];
    if (wintab.info(WTI_DEVICES, DVC_ORIENTATION, orientation) == sizeof(orientation))
    {
        m_azimuthResolution = UnitsPerRadian(orientation[0].axResolution);
        m_altitudeResolution = UnitsPerRadian(orientation[1].axResolution);
    }

    std::uint32_t extensionIndex = 0;
    std::uint32_t mask = 0;
    if (FindExtension(WTX_EXPKEYS2, extensionIndex, mask))
        context.lcPktData |= mask;
    if (FindExtension(WTX_TOUCHSTRIP, extensionIndex, mask))
        context.lcPktData |= mask;

    // Without an open context (no render window, or the driver refuses it) no packet ever arrives and
    // every later call would name no context: the load fails rather than report a tablet that is not.
    m_context = wintab.open(renderWindow, &context, true);
    if (m_context == nullptr)
    {
        Unload();
        return false;
    }
    m_expressKeyCount = ControlCount(WTX_EXPKEYS2);
    m_touchStripCount = ControlCount(WTX_TOUCHSTRIP);
    return true;
}

void TabletInputPc::Unload()
{
    // Unload also runs before each load and after a failed one: what was never opened is not closed.
    if (m_context != nullptr)
    {
        for (std::int32_t key = 0; key < m_expressKeyCount; ++key)
            SetOverride(WTX_EXPKEYS2, key, false);
        for (std::int32_t strip = 0; strip < m_touchStripCount; ++strip)
            SetOverride(WTX_TOUCHSTRIP, strip, false);
        m_entryPoints.close(m_context);
    }
    if (m_library != nullptr)
        FreeLibrary(m_library);
    m_library = nullptr;
    m_context = nullptr;
    m_entryPoints = WintabEntryPoints{};
    ClearValues();
}

void TabletInputPc::ClearValues()
{
    m_rawX = m_rawY = m_x = m_y = m_previousX = m_previousY = m_deltaX = m_deltaY = 0.0f;
    m_azimuth = m_altitude = m_pressure = 0.0f;
    m_buttons = 0;
    m_eraser = false;
    m_expressKeys = 0;
    m_touchStrips[0] = m_touchStrips[1] = 0.0f;
    m_azimuthResolution = m_altitudeResolution = 1.0f;
    m_expressKeyCount = m_touchStripCount = 0;
}

bool TabletInputPc::FindExtension(std::uint32_t tag, std::uint32_t& index, std::uint32_t& mask) const
{
    for (std::uint32_t extension = 0; extension < kMaximumExtensions; ++extension)
    {
        std::uint32_t extensionTag = 0;
        if (m_entryPoints.info(WTI_EXTENSIONS + extension, EXT_TAG, &extensionTag) != sizeof(extensionTag))
            return false;
        if (extensionTag == tag)
        {
            index = extension;
            return m_entryPoints.info(WTI_EXTENSIONS + extension, EXT_MASK, &mask) == sizeof(mask);
        }
    }
    return false;
}

std::int32_t TabletInputPc::ControlCount(std::uint32_t extensionTag) const
{
    EXTPROPERTY property;
    property.propertyID = TABLET_PROPERTY_CONTROLCOUNT;
    property.dataSize = sizeof(std::uint32_t);
    if (!m_entryPoints.extGet(m_context, extensionTag, &property))
        return 0;
    std::uint32_t count = 0;
    std::memcpy(&count, property.data, sizeof(count));
    // The express keys are bits of one 32-bit mask and the touch strips two entries of an array: a
    // tablet that reports more would have its packets write past them, so the counts stop there.
    const std::int32_t limit = extensionTag == WTX_EXPKEYS2 ? MAXIMUM_EXPRESS_KEYS : MAXIMUM_TOUCH_STRIPS;
    return count < static_cast<std::uint32_t>(limit) ? static_cast<std::int32_t>(count) : limit;
}

bool TabletInputPc::SetOverride(std::uint32_t extensionTag, std::int32_t control, bool enabled)
{
    EXTPROPERTY property;
    property.controlIndex = static_cast<std::uint8_t>(control);
    property.propertyID = TABLET_PROPERTY_OVERRIDE;
    property.dataSize = 1;
    property.data[0] = enabled ? 1 : 0;
    return m_entryPoints.extSet(m_context, extensionTag, &property);
}

// Without a loaded tablet there are no entry points to call (null pointers); an index past the driver's
// count names no control of this tablet.
bool TabletInputPc::EnableExpressKey(std::int32_t index)
{
    if (m_context == nullptr || index < 0 || index >= m_expressKeyCount)
        return false;
    return SetOverride(WTX_EXPKEYS2, index, true);
}

bool TabletInputPc::EnableTouchStrip(std::int32_t index)
{
    if (m_context == nullptr || index < 0 || index >= m_touchStripCount)
        return false;
    return SetOverride(WTX_TOUCHSTRIP, index, true);
}

void TabletInputPc::OnWindowMessage(Window*, std::uint32_t message, WPARAM wParam, LPARAM)
{
    // Without a loaded tablet the packet entry point is a null pointer.
    if (m_context == nullptr)
        return;
    if (message == WT_PACKET)
        ReadPacket(wParam);
    else if (message == WT_PACKETEXT)
        ReadExtensionPacket(wParam);
}

void TabletInputPc::ReadPacket(WPARAM serial)
{
    PACKET packet;
    if (!m_entryPoints.packet(m_context, static_cast<std::uint32_t>(serial), &packet))
        return;
    m_rawX = static_cast<float>(packet.pkX);
    m_rawY = static_cast<float>(packet.pkY);
    m_pressure = static_cast<float>(packet.pkNormalPressure);
    m_buttons = packet.pkButtons;
    m_eraser = (packet.pkStatus & TPS_INVERT) != 0;
    m_azimuth = static_cast<float>(packet.pkOrientation.orAzimuth) / m_azimuthResolution;
    m_altitude = static_cast<float>(packet.pkOrientation.orAltitude) / m_altitudeResolution;
}

void TabletInputPc::ReadExtensionPacket(WPARAM serial)
{
    PACKETEXT packet;
    if (!m_entryPoints.packet(m_context, static_cast<std::uint32_t>(serial), &packet))
        return;
    if (packet.pkExtension == WTX_TOUCHSTRIP)
    {
        // A strip or key past the counts above would be written outside the array or the mask.
        const std::uint8_t strip = packet.pkTouchStrip.nControl;
        if (strip < MAXIMUM_TOUCH_STRIPS)
            m_touchStrips[strip] = static_cast<float>(packet.pkTouchStrip.nPosition);
    }
    else if (packet.pkExtension == WTX_EXPKEYS2)
    {
        const std::uint8_t key = packet.pkExpKeys.nControl;
        if (key >= MAXIMUM_EXPRESS_KEYS)
            return;
        if (packet.pkExpKeys.nState != 0)
            m_expressKeys |= 1u << key;
        else
            m_expressKeys &= ~(1u << key);
    }
}

void TabletInputPc::Update()
{
    m_previousX = m_x;
    m_previousY = m_y;
    m_x = m_rawX;
    m_y = m_rawY;
    const bool hadPosition = m_previousX != -1.0f;
    m_deltaX = hadPosition ? m_x - m_previousX : 0.0f;
    m_deltaY = hadPosition ? m_y - m_previousY : 0.0f;
}

float TabletInputPc::GetTouchStripPosition(std::int32_t index) const
{
    if (index < 0 || index >= MAXIMUM_TOUCH_STRIPS)
        return 0.0f;
    return m_touchStrips[index];
}
