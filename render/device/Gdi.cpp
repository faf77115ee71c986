#include "render/device/Gdi.h"

#include "platform/windows/Window.h"

#include <atomic>

namespace
{
std::atomic<Window*> g_window{nullptr};

std::uint32_t Opaque(std::uint32_t colour)
{
    return (colour & 0xFFFFFF00u) | 0xFFu;
}
} // namespace

void GdiOpen(Window* window, std::int32_t, std::int32_t)
{
    g_window = window;
}

void GdiSolidFill(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t colour)
{
    if (Window* window = g_window.load())
        window->FillRect(x, y, width, height, Opaque(colour));
}

void GdiPutPixel(std::int32_t x, std::int32_t y, std::uint32_t colour)
{
    if (Window* window = g_window.load())
        window->SetPixel(x, y, Opaque(colour));
}
