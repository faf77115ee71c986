/*
 * Draws directly into a window's pixels: a device context leads to its window, and colours are
 * converted to the framebuffer's layout just before drawing. Brushes are heap objects that hold
 * only a colour; the caller owns them until DeleteObject.
 */
#include "platform/windows/GdiApi.h"

#include "platform/windows/Window.h"

#include <algorithm>

struct SolidBrush
{
    COLORREF colour;
};

namespace
{
// Reverses the channel order and adds full alpha: 0x00332211 becomes 0x112233FF.
std::uint32_t ToPixel(COLORREF colour)
{
    const std::uint32_t red = colour & 0xFFu;
    const std::uint32_t green = (colour >> 8) & 0xFFu;
    const std::uint32_t blue = (colour >> 16) & 0xFFu;
    return (red << 24) | (green << 16) | (blue << 8) | 0xFFu;
}
} // namespace

HDC GetDC(Window* window)
{
    return window != nullptr ? WindowAccess::OwnDeviceContext(*window) : nullptr;
}

int ReleaseDC(Window*, HDC context)
{
    return context != nullptr ? 1 : 0;
}

bool SetPixelV(HDC context, std::int32_t x, std::int32_t y, COLORREF colour)
{
    if (context == nullptr || x < 0 || y < 0 || x >= context->window->GetWidth() || y >= context->window->GetHeight())
        return false;
    context->window->SetPixel(x, y, ToPixel(colour));
    return true;
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    return new SolidBrush{colour};
}

bool DeleteObject(HBRUSH brush)
{
    // Deleting null does nothing, and the result then is false.
    delete brush;
    return brush != nullptr;
}

int FillRect(HDC context, const RECT* rectangle, HBRUSH brush)
{
    if (context == nullptr || rectangle == nullptr || brush == nullptr)
        return 0;
    Window& window = *context->window;
    // In a window 640 wide, left -10 and right 700 become 0 and 640. A rectangle wholly outside
    // ends up with right <= left or bottom <= top; it draws nothing but still returns 1.
    const std::int32_t left = std::max(rectangle->left, 0);
    const std::int32_t top = std::max(rectangle->top, 0);
    const std::int32_t right = std::min(rectangle->right, window.GetWidth());
    const std::int32_t bottom = std::min(rectangle->bottom, window.GetHeight());
    if (right > left && bottom > top)
        window.FillRect(left, top, right - left, bottom - top, ToPixel(brush->colour));
    return 1;
}

bool UpdateColors(HDC context)
{
    return context != nullptr;
}
