#pragma once

#include <cstdint>

class Window;

// Drawing straight into the device's window, without the graphics device. Colours are RGBA words with
// red in the top byte; the alpha byte is ignored (the pixels come out opaque).

// Takes the window's device context and keeps it, with the size, for the rest of the run;
// RenderDevice::CreateDevice calls it. Drawing before it, or for no window, does nothing.
void GdiOpen(Window* window, std::int32_t width, std::int32_t height);
// Fills the rectangle from (x, y) to (x + width, y + height) with a solid brush (each far edge held
// within the 32-bit range), then calls UpdateColors. No clipping of its own: GDI's FillRect draws only
// the part that lies in the window.
void GdiSolidFill(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t colour);
void GdiPutPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);
