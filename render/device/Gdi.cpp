#include "render/device/Gdi.h"

#include "platform/windows/GdiApi.h"

#include <algorithm>
#include <limits>

namespace
{
// The window's device context and size, taken by GdiOpen and kept for the rest of the run.
struct GdiTarget
{
    HDC context = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

GdiTarget g_target;

// The far edge of a span, kept within the 32-bit range: start + length of a rectangle near the edge of
// that range would overflow a 32-bit sum (undefined, and a wrapped edge would lie before the start).
std::int32_t End(std::int32_t start, std::int32_t length)
{
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{start} + length, std::numeric_limits<std::int32_t>::max()));
}
} // namespace

void GdiOpen(Window* window, std::int32_t width, std::int32_t height)
{
    g_target = GdiTarget{GetDC(window), width, height};
}

void GdiSolidFill(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t colour)
{
    const RECT rectangle{x, y, End(x, width), End(y, height)};
    HBRUSH brush = CreateSolidBrush(ColorRefFromRgba(colour));
    FillRect(g_target.context, &rectangle, brush);
    DeleteObject(brush);
    UpdateColors(g_target.context);
}

void GdiPutPixel(std::int32_t x, std::int32_t y, std::uint32_t colour)
{
    SetPixelV(g_target.context, x, y, ColorRefFromRgba(colour));
}
