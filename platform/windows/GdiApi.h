#pragma once

#include "platform/windows/Rect.h"

#include <cstdint>

class Window;

// GDI drawing on a window's device context: single pixels and solid rectangles go straight into the
// window's framebuffer (Window.h), so tests read back what was drawn. GDI colours are COLORREF values
// 0x00BBGGRR; the framebuffer receives them as opaque RGBA pixels (red in the top byte).

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}

struct DeviceContext;
struct SolidBrush;
using HDC = DeviceContext*;
using HBRUSH = SolidBrush*;

// The window's own device context (Window.h), the same one on every call and valid while the window
// lives; null for no window.
HDC GetDC(Window* window);
// A window's own context stays with the window: this gives nothing back. 1 for a context, 0 for null.
int ReleaseDC(Window* window, HDC context);

// Sets one pixel; false outside the window or without a context.
bool SetPixelV(HDC context, std::int32_t x, std::int32_t y, COLORREF colour);

// A brush of one colour, deleted with DeleteObject.
HBRUSH CreateSolidBrush(COLORREF colour);
bool DeleteObject(HBRUSH brush);
// Fills left <= x < right, top <= y < bottom, clipped to the window. 0 without a context or brush.
int FillRect(HDC context, const RECT* rectangle, HBRUSH brush);
// A palette device would map its colours again; the framebuffer has no palette, so this only
// reports success for a valid context.
bool UpdateColors(HDC context);

// The engine's RGBA colours (red in the top byte; alpha ignored) as GDI colours.
constexpr COLORREF ColorRefFromRgba(std::uint32_t rgba)
{
    return RGB(static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
               static_cast<std::uint8_t>(rgba >> 8));
}
