#pragma once

#include "platform/windows/GdiApi.h"

#include <cstdint>

// What the diagnostics ask of the input layer and of the window: the key-state query and the plain
// window drawing that the fatal-error screen uses (it needs no graphics device, so it works when the
// device is what failed).

// True while the key (a virtual-key code) is held.
bool IsKeyDown(std::int32_t virtualKey);

// Where the drawing calls draw, set up by the caller: a GDI device context and the screen area from
// (0, 0) to (width, height) in pixels. A null context draws nothing.
//
//   const GdiScreen screen{GetDC(window), window->GetWidth(), window->GetHeight()};
struct GdiScreen
{
    HDC context = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Colours are GDI colour values (0x00BBGGRR, as ColorRefFromRgba makes them): these calls are GDI
// drawing and take its colours as they are; a caller that holds the engine's RGBA colours converts them
// where it draws (the text screen does).
void GdiFillScreen(const GdiScreen& screen, COLORREF colour);
// The rectangle is clipped to the screen area.
void GdiFillRect(const GdiScreen& screen, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 COLORREF colour);
// Sets every lit pixel of the character's 8 x 16 glyph at (x + column, y + row).
void GdiDrawCharacter(const GdiScreen& screen, std::int32_t x, std::int32_t y, char character, COLORREF colour);
// Draws the text with the built-in 8 x 16 font: a tab advances the column to the next multiple of 4, a
// line feed starts a new line, a character whose cell would reach the screen's right edge starts a new
// line first (also at column 0), and drawing stops before a line would reach the bottom edge.
// Returns 16 times the number of lines (16 for an empty text; a final line feed starts a line too).
std::int32_t GdiDrawText(const GdiScreen& screen, std::int32_t x, std::int32_t y, const char* text, COLORREF colour);
