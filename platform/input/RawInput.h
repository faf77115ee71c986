#pragma once

#include "platform/input/WindowMessages.h"

#include <cstdint>

class Window;

// Raw input for the mouse: registering a window for the generic desktop mouse and reading the packet
// that a WM_INPUT message names. Tests make packets with RawInputStandIn::MakeMousePacket and pass the
// handle it returns as the message's second parameter.

constexpr std::uint16_t HID_USAGE_PAGE_GENERIC = 0x01;
constexpr std::uint16_t HID_USAGE_GENERIC_MOUSE = 0x02;

constexpr std::uint32_t RIDEV_REMOVE = 0x00000001u;
constexpr std::uint32_t RIDEV_INPUTSINK = 0x00000100u;

constexpr std::uint32_t RID_INPUT = 0x10000003u;
constexpr std::uint32_t RIM_TYPEMOUSE = 0;
constexpr std::uint32_t RIM_TYPEKEYBOARD = 1;

constexpr std::uint16_t MOUSE_MOVE_RELATIVE = 0x00;
constexpr std::uint16_t MOUSE_MOVE_ABSOLUTE = 0x01;

struct RAWINPUTDEVICE
{
    std::uint16_t usUsagePage = 0;
    std::uint16_t usUsage = 0;
    std::uint32_t dwFlags = 0;
    Window* hwndTarget = nullptr;
};

struct RAWINPUTHEADER
{
    std::uint32_t dwType = 0;
    std::uint32_t dwSize = 0;
    void* hDevice = nullptr;
    WPARAM wParam = 0;
};

struct RAWMOUSE
{
    std::uint16_t usFlags = 0;
    std::uint32_t ulButtons = 0;
    std::uint32_t ulRawButtons = 0;
    std::int32_t lLastX = 0;
    std::int32_t lLastY = 0;
    std::uint32_t ulExtraInformation = 0;
};

struct RAWINPUT
{
    RAWINPUTHEADER header;
    RAWMOUSE mouse;
};

// Registers (or, with RIDEV_REMOVE, unregisters) the devices for their target windows. False for a
// malformed request.
bool RegisterRawInputDevices(const RAWINPUTDEVICE* devices, std::uint32_t count, std::uint32_t size);

// Copies the packet named by the handle (the WM_INPUT message's second parameter). With data null it
// only stores the size needed. Answers the bytes copied, or 0xFFFFFFFF for an unknown handle or a
// buffer that is too small.
std::uint32_t GetRawInputData(LPARAM handle, std::uint32_t command, void* data, std::uint32_t* size,
                              std::uint32_t headerSize);

namespace RawInputStandIn
{
// Stores a mouse packet and answers the handle to pass with WM_INPUT. With absolute set, x and y are
// a position, otherwise a motion.
LPARAM MakeMousePacket(bool absolute, std::int32_t x, std::int32_t y);
// Stores a keyboard packet (which the mouse code must ignore).
LPARAM MakeKeyboardPacket();
// True while the window is registered for raw mouse input (with the input-sink flag in *flags).
bool IsMouseRegistered(const Window* window, std::uint32_t* flags = nullptr);
// Forgets every packet and registration.
void Reset();
} // namespace RawInputStandIn
