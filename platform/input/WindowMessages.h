#pragma once

#include <cstdint>

// The window-message numbers and parameter types that the input devices read. Message parameters are
// pointer-sized, as on the platform the engine was designed for.

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;

constexpr std::uint32_t WM_CHAR = 0x0102u;
constexpr std::uint32_t WM_INPUT = 0x00FFu;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200u;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201u;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202u;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203u;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204u;
constexpr std::uint32_t WM_RBUTTONUP = 0x0205u;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206u;
constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207u;
constexpr std::uint32_t WM_MBUTTONUP = 0x0208u;
constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209u;
constexpr std::uint32_t WM_MOUSEWHEEL = 0x020Au;

// Key masks of the mouse messages' first parameter.
constexpr std::uint32_t MK_LBUTTON = 0x0001u;
constexpr std::uint32_t MK_RBUTTON = 0x0002u;
constexpr std::uint32_t MK_MBUTTON = 0x0010u;

constexpr std::int32_t WHEEL_DELTA = 120;

// The second parameter of a mouse message: x in the low word, y in the high word.
constexpr LPARAM MakeMousePositionParameter(std::int32_t x, std::int32_t y)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                               static_cast<std::uint16_t>(x));
}

// The first parameter of WM_MOUSEWHEEL: the signed wheel distance in the high word, the key mask in the low word.
constexpr WPARAM MakeWheelParameter(std::int32_t distance, std::uint32_t keyMask)
{
    return static_cast<WPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(distance)) << 16) |
                               (keyMask & 0xFFFFu));
}

constexpr std::int32_t LowWordSigned(LPARAM value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uintptr_t>(value) & 0xFFFFu));
}

constexpr std::int32_t HighWordSigned(std::uintptr_t value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((value >> 16) & 0xFFFFu));
}
