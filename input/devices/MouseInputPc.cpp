/*
 * Gathers the mouse messages of each registered window in a slot record and copies the records
 * into the MouseInput mice of the same index. WM_INPUT supplies only motion, while the ordinary
 * mouse messages supply position, buttons and double clicks. BeginFrame chooses the slot that the
 * re-centring and reference position calls act on, so it comes before them. Update has to run
 * before MouseInput::Update for the gathered values to count in the same frame.
 */
#include "input/devices/MouseInputPc.h"

#include "input/devices/MouseInput.h"
#include "platform/input/RawInput.h"

namespace
{
// Drops the modifier bits that share the key mask: left button with Shift arrives as 0x05 and is
// kept as 0x01.
constexpr std::uint32_t kButtonMask = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

bool ChangeRegistration(Window* window, std::uint32_t flags)
{
    RAWINPUTDEVICE device;
    device.usUsagePage = HID_USAGE_PAGE_GENERIC;
    device.usUsage = HID_USAGE_GENERIC_MOUSE;
    device.dwFlags = flags;
    device.hwndTarget = window;
    return RegisterRawInputDevices(&device, 1, sizeof(device));
}

std::uint32_t DoubleClickBit(std::uint32_t message)
{
    switch (message)
    {
    case WM_LBUTTONDBLCLK:
        return MOUSE_BUTTON_LEFT;
    case WM_RBUTTONDBLCLK:
        return MOUSE_BUTTON_RIGHT;
    case WM_MBUTTONDBLCLK:
        return MOUSE_BUTTON_MIDDLE;
    default:
        return 0;
    }
}

// The double-click messages count too: Windows sends one in place of the second button-down message of a
// double click, with the same key mask and position, so skipping them would lose that press.
bool IsMouseMessage(std::uint32_t message)
{
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
}
} // namespace

bool MouseInputPc::RegisterWindow(Window* window)
{
    // A window keeps its one slot. A second slot for it would never see its messages (the first slot
    // takes them) and would survive unregistering, still naming the window after it is gone.
    if (window == nullptr || FindSlot(window) >= 0)
        return false;
    // Looking up null is intended here: a free slot is one whose window is null.
    const std::int32_t slot = FindSlot(nullptr);
    // RIDEV_INPUTSINK requires a target window, which the null test above guarantees. The slot is
    // filled only after this succeeds, so a failed registration leaves it free.
    if (slot < 0 || !ChangeRegistration(window, RIDEV_INPUTSINK))
        return false;
    m_records[static_cast<std::size_t>(slot)] = Record{};
    m_records[static_cast<std::size_t>(slot)].window = window;
    return true;
}

void MouseInputPc::UnregisterWindow(Window* window)
{
    const std::int32_t slot = window != nullptr ? FindSlot(window) : -1;
    if (slot < 0)
        return;
    m_records[static_cast<std::size_t>(slot)] = Record{};
    ChangeRegistration(window, RIDEV_REMOVE);
}

void MouseInputPc::UnregisterAll()
{
    // The window is passed by value, so clearing the record inside the call does not disturb the
    // argument.
    for (Record& record : m_records)
        if (record.window != nullptr)
            UnregisterWindow(record.window);
}

void MouseInputPc::BeginFrame(Window* window)
{
    // Slots and mice share their numbering, so one index serves both classes; with -1,
    // MouseInput::GetCurrentMouse returns null.
    m_currentMouse = window != nullptr ? FindSlot(window) : 0;
    MouseInput::GetInstance()->SetCurrentMouse(m_currentMouse);
}

void MouseInputPc::OnWindowMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    const std::int32_t slot = window != nullptr ? FindSlot(window) : -1;
    if (slot < 0)
        return;
    Record& record = m_records[static_cast<std::size_t>(slot)];

    if (message == WM_INPUT)
    {
        ReadRawInput(record, lParam);
    }
    else if (message == WM_MOUSEWHEEL)
    {
        // The signed high word keeps the direction: -240 becomes -2 notches.
        record.wheel = HighWordSigned(wParam) / WHEEL_DELTA;
    }
    else if (IsMouseMessage(message))
    {
        record.buttons = static_cast<std::uint32_t>(wParam) & kButtonMask;
        // While re-centring, the stored position stays put unless SetAbsolutePosition changes it.
        if (!record.recentering)
        {
            record.x = LowWordSigned(lParam);
            record.y = HighWordSigned(static_cast<std::uintptr_t>(lParam));
        }
        // Combined with OR so that a later message in the frame does not erase an earlier double
        // click.
        record.doubleClicks |= DoubleClickBit(message);
    }
}

void MouseInputPc::ReadRawInput(Record& record, LPARAM handle)
{
    RAWINPUT packet;
    std::uint32_t size = sizeof(packet);
    // A packet of another size or device type is dropped before any of its mouse fields are read.
    if (GetRawInputData(handle, RID_INPUT, &packet, &size, sizeof(RAWINPUTHEADER)) != sizeof(packet) ||
        packet.header.dwType != RIM_TYPEMOUSE)
        return;
    const RAWMOUSE& mouse = packet.mouse;
    if ((mouse.usFlags & MOUSE_MOVE_ABSOLUTE) != 0)
    {
        // Absolute packets give positions, so motion is the difference from the last one: 1000
        // then 1010 adds 10. With no reference yet (-1), the first packet only sets it and adds no
        // jump.
        if (record.lastAbsoluteX != -1)
        {
            record.motionX += mouse.lLastX - record.lastAbsoluteX;
            record.motionY += mouse.lLastY - record.lastAbsoluteY;
        }
        record.lastAbsoluteX = mouse.lLastX;
        record.lastAbsoluteY = mouse.lLastY;
    }
    else
    {
        record.motionX += mouse.lLastX;
        record.motionY += mouse.lLastY;
    }
}

void MouseInputPc::SetAbsolutePosition(Window* window, std::int32_t x, std::int32_t y, std::int32_t buttons)
{
    const std::int32_t slot = window != nullptr ? FindSlot(window) : -1;
    if (slot < 0)
        return;
    Record& record = m_records[static_cast<std::size_t>(slot)];
    if (x != -1)
        record.x = x;
    if (y != -1)
        record.y = y;
    if (buttons != -1)
        record.buttons = static_cast<std::uint32_t>(buttons);
}

void MouseInputPc::SetReferencePosition(std::int32_t x, std::int32_t y)
{
    // Without a current record, as after BeginFrame with an unregistered window, the call does
    // nothing.
    if (Record* record = GetCurrentRecord())
    {
        record->lastAbsoluteX = x;
        record->lastAbsoluteY = y;
    }
}

void MouseInputPc::SetRecentering(bool recentering)
{
    if (Record* record = GetCurrentRecord())
        record->recentering = recentering;
}

bool MouseInputPc::IsRecentering() const
{
    const std::int32_t slot = m_currentMouse;
    return slot >= 0 && slot < MAXIMUM_WINDOWS && m_records[static_cast<std::size_t>(slot)].recentering;
}

void MouseInputPc::Update()
{
    MouseInput* mouseInput = MouseInput::GetInstance();
    for (std::int32_t slot = 0; slot < MAXIMUM_WINDOWS; ++slot)
    {
        Record& record = m_records[static_cast<std::size_t>(slot)];
        // Not null as long as MAXIMUM_WINDOWS does not exceed MouseInput::MAXIMUM_MICE; both are
        // 4.
        MouseInput::Mouse* mouse = mouseInput->GetMouse(slot);
        mouse->rawButtons = record.buttons;
        mouse->rawX = record.x;
        mouse->rawY = record.y;
        mouse->rawMotionX = record.motionX;
        mouse->rawMotionY = record.motionY;
        mouse->rawWheel = record.wheel;
        mouse->rawDoubleClicks = record.doubleClicks;
        // Motion, wheel and double clicks belong to one frame and start again from zero. Buttons
        // and position are states, so they stay until a message or SetAbsolutePosition changes
        // them.
        record.motionX = 0;
        record.motionY = 0;
        record.wheel = 0;
        record.doubleClicks = 0;
    }
}

std::int32_t MouseInputPc::FindSlot(const Window* window) const
{
    for (std::int32_t slot = 0; slot < MAXIMUM_WINDOWS; ++slot)
        if (m_records[static_cast<std::size_t>(slot)].window == window)
            return slot;
    return -1;
}

MouseInputPc::Record* MouseInputPc::GetCurrentRecord()
{
    if (m_currentMouse < 0 || m_currentMouse >= MAXIMUM_WINDOWS)
        return nullptr;
    return &m_records[static_cast<std::size_t>(m_currentMouse)];
}
