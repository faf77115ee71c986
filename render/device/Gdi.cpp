#include "render/device/Gdi.h"

#include "platform/windows/GdiApi.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace
{
std::atomic<Window*> g_window{nullptr};

// The far edge of a span, kept within the 32-bit range.
std::int32_t End(std::int32_t start, std::int32_t length)
{
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{start} + length, std::numeric_limits<std::int32_t>::max()));
}
} // namespace

void GdiOpen(Window* window, std::int32_t, std::int32_t)
{
    g_window = window;
}

void GdiSolidFill(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t colour)
{
    Window* window = g_window.load();
    HDC context = GetDC(window);
    if (context == nullptr)
        return;
    const RECT rectangle{x, y, End(x, width), End(y, height)};
    HBRUSH brush = CreateSolidBrush(ColorRefFromRgba(colour));
    FillRect(context, &rectangle, brush);
    DeleteObject(brush);
    UpdateColors(context);
    ReleaseDC(window, context);
}

void GdiPutPixel(std::int32_t x, std::int32_t y, std::uint32_t colour)
{
    Window* window = g_window.load();
    HDC context = GetDC(window);
    SetPixelV(context, x, y, ColorRefFromRgba(colour));
    ReleaseDC(window, context);
}
