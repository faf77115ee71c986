/*
 * Plays a Wintab driver with one tablet and at most one open context. Install sets the tablet and
 * registers the entry points as a loadable library, whose callers then ask Info for capabilities,
 * open a context and fetch packets by serial. Tests put packets in with QueuePacket and
 * QueueExtensionPacket, which return the serial that Packet expects. The entry points and the test
 * calls share the globals below under one mutex.
 */
#include "platform/input/FakeWintab.h"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

struct WintabContext
{
    LOGCONTEXTA record;
    Window* window = nullptr;
};

namespace
{
std::mutex g_fakeWintabLock;
FakeWintab::Tablet g_tablet;
WintabContext g_context;
bool g_open = false;
std::vector<PACKET> g_packets;
std::vector<PACKETEXT> g_extensionPackets;
std::set<std::pair<std::uint32_t, std::int32_t>> g_overrides;

// Follows the Wintab convention for information queries: the result is the size of the value, and
// a null output asks for the size alone.
template <typename Value>
std::uint32_t Answer(void* output, const Value& value)
{
    if (output != nullptr)
        std::memcpy(output, &value, sizeof(Value));
    return sizeof(Value);
}

// Reads g_tablet without locking, so the caller must hold g_fakeWintabLock, as Info does. Output
// extents equal the input extents, so a context opened with this record unchanged does not scale
// packets.
LOGCONTEXTA DefaultSystemContext()
{
    LOGCONTEXTA context;
    std::strncpy(context.lcName, "Default system context", sizeof(context.lcName) - 1);
    context.lcOptions = CXO_SYSTEM;
    context.lcMsgBase = WT_PACKET;
    context.lcInExtX = g_tablet.x.axMax - g_tablet.x.axMin;
    context.lcInExtY = g_tablet.y.axMax - g_tablet.y.axMin;
    context.lcOutExtX = context.lcInExtX;
    context.lcOutExtY = context.lcInExtY;
    return context;
}

std::uint32_t Info(std::uint32_t category, std::uint32_t index, void* output)
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    if (!g_tablet.present)
        return 0;
    if (category == 0 || (category == WTI_INTERFACE && index == IFC_WINTABID))
        return Answer(output, std::uint32_t{1});
    if (category == WTI_DEFSYSCTX)
        return Answer(output, DefaultSystemContext());
    if (category == WTI_DEVICES && index == DVC_X)
        return Answer(output, g_tablet.x);
    if (category == WTI_DEVICES && index == DVC_Y)
        return Answer(output, g_tablet.y);
    if (category == WTI_DEVICES && index == DVC_ORIENTATION)
        return Answer(output, g_tablet.orientation);
    // Two neighbouring categories describe the extensions, express keys first and touch strips
    // second. Categories after them fall through to 0, which ends a caller's search through the
    // extensions.
    if (category == WTI_EXTENSIONS || category == WTI_EXTENSIONS + 1)
    {
        const bool expressKeys = category == WTI_EXTENSIONS;
        if (index == EXT_TAG)
            return Answer(output, expressKeys ? WTX_EXPKEYS2 : WTX_TOUCHSTRIP);
        if (index == EXT_MASK)
            return Answer(output, expressKeys ? g_tablet.expressKeyMask : g_tablet.touchStripMask);
    }
    return 0;
}

HCTX Open(Window* window, LOGCONTEXTA* record, bool)
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    // A second Open fails until Close, since there is a single context object to hand out.
    if (g_open || record == nullptr || window == nullptr)
        return nullptr;
    g_context.record = *record;
    g_context.window = window;
    g_open = true;
    return &g_context;
}

bool Close(HCTX context)
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    if (context != &g_context || !g_open)
        return false;
    g_open = false;
    // Overrides end with the context, while queued packets and the context record remain.
    g_overrides.clear();
    return true;
}

std::int32_t ControlCount(std::uint32_t extension)
{
    if (extension == WTX_EXPKEYS2)
        return g_tablet.expressKeys;
    return extension == WTX_TOUCHSTRIP ? g_tablet.touchStrips : 0;
}

bool ExtensionGet(HCTX context, std::uint32_t extension, void* data)
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    if (context != &g_context || !g_open || data == nullptr)
        return false;
    // Works on a local copy and writes it back whole, so the caller's untyped buffer needs no
    // particular alignment and stays untouched when the property is refused.
    EXTPROPERTY property;
    std::memcpy(&property, data, sizeof(property));
    if (property.propertyID != TABLET_PROPERTY_CONTROLCOUNT)
        return false;
    const std::uint32_t count = static_cast<std::uint32_t>(ControlCount(extension));
    property.dataSize = sizeof(count);
    std::memcpy(property.data, &count, sizeof(count));
    std::memcpy(data, &property, sizeof(property));
    return true;
}

bool ExtensionSet(HCTX context, std::uint32_t extension, void* data)
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    if (context != &g_context || !g_open || data == nullptr)
        return false;
    EXTPROPERTY property;
    std::memcpy(&property, data, sizeof(property));
    // An extension other than the two known ones has a count of 0, so every index is refused for
    // it.
    if (property.propertyID != TABLET_PROPERTY_OVERRIDE || property.controlIndex >= ControlCount(extension))
        return false;
    const auto key = std::make_pair(extension, static_cast<std::int32_t>(property.controlIndex));
    if (property.data[0] != 0)
        g_overrides.insert(key);
    else
        g_overrides.erase(key);
    return true;
}

// Device coordinates to the context's output; a negative output extent turns the axis round.
std::int32_t MapAxis(std::int32_t value, std::int32_t inOrigin, std::int32_t inExtent, std::int32_t outOrigin,
                     std::int32_t outExtent)
{
    // An axis without input extent cannot be scaled; this also keeps the division below from
    // dividing by zero.
    if (inExtent == 0)
        return outOrigin;
    // Uses 64 bits because offset times extent can exceed 32 bits. With origins 0 and an input
    // extent of 1000, the value 100 maps to 50 for an output extent of 500; for -500 the offset
    // becomes 900 and the result 450.
    std::int64_t offset = static_cast<std::int64_t>(value) - inOrigin;
    if (outExtent < 0)
        offset = inExtent - offset;
    const std::int64_t extent = outExtent < 0 ? -static_cast<std::int64_t>(outExtent) : outExtent;
    return static_cast<std::int32_t>(outOrigin + offset * extent / inExtent);
}

bool Packet(HCTX context, std::uint32_t serial, void* output)
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    if (context != &g_context || !g_open || output == nullptr)
        return false;
    // Extension packets have serials from 0x80000000 up. For a smaller serial this subtraction
    // wraps round, so the test below checks the serial itself as well.
    const std::uint32_t extensionSerial = serial - 0x80000000u;
    if (serial >= 0x80000000u && extensionSerial < g_extensionPackets.size())
    {
        std::memcpy(output, &g_extensionPackets[extensionSerial], sizeof(PACKETEXT));
        return true;
    }
    if (serial >= g_packets.size())
        return false;
    // Maps a copy and leaves the queue alone, so the same serial can be fetched again and always
    // starts from device coordinates.
    PACKET packet = g_packets[serial];
    const LOGCONTEXTA& record = g_context.record;
    packet.pkX = MapAxis(packet.pkX, record.lcInOrgX, record.lcInExtX, record.lcOutOrgX, record.lcOutExtX);
    packet.pkY = MapAxis(packet.pkY, record.lcInOrgY, record.lcInExtY, record.lcOutOrgY, record.lcOutExtY);
    std::memcpy(output, &packet, sizeof(packet));
    return true;
}

template <typename Function>
FARPROC Entry(Function function)
{
    // The cast drops the signature; a caller must cast the pointer back to the function's own type
    // before calling it.
    return reinterpret_cast<FARPROC>(function);
}
} // namespace

namespace FakeWintab
{
void Install(const Tablet& tablet)
{
    {
        // The inner block frees this lock before RegisterLibrary takes the library lock, so the
        // two are not held together here.
        std::lock_guard<std::mutex> guard(g_fakeWintabLock);
        g_tablet = tablet;
        g_open = false;
        g_packets.clear();
        g_extensionPackets.clear();
        g_overrides.clear();
    }
    DynamicLibraryStandIn::RegisterLibrary(
        "Wintab32", {{"WTInfoA", Entry(&Info)}, {"WTOpenA", Entry(&Open)}, {"WTExtGet", Entry(&ExtensionGet)},
                     {"WTExtSet", Entry(&ExtensionSet)}, {"WTPacket", Entry(&Packet)}, {"WTClose", Entry(&Close)}});
}

void Uninstall()
{
    // Only new loads fail from here on; the tablet, the queues and an open context keep their
    // state until the next Install.
    DynamicLibraryStandIn::UnregisterLibrary("Wintab32");
}

WPARAM QueuePacket(const PACKET& packet)
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    g_packets.push_back(packet);
    // The serial is the index in the queue, so the first packet after Install gets 0.
    return g_packets.size() - 1;
}

WPARAM QueueExtensionPacket(const PACKETEXT& packet)
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    g_extensionPackets.push_back(packet);
    return 0x80000000u + (g_extensionPackets.size() - 1);
}

HCTX GetContext()
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    return g_open ? &g_context : nullptr;
}

const LOGCONTEXTA& GetOpenedContext()
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    // Close does not clear the record, so the last opened one can still be inspected. The
    // reference points at the shared record, and a later Open changes what it shows.
    return g_context.record;
}

Window* GetContextWindow()
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    return g_open ? g_context.window : nullptr;
}

bool IsOverridden(std::uint32_t extension, std::int32_t control)
{
    std::lock_guard<std::mutex> guard(g_fakeWintabLock);
    return g_overrides.count(std::make_pair(extension, control)) != 0;
}
} // namespace FakeWintab
