#pragma once

#include <cstdint>

// What the diagnostics ask of the input layer and of the window: the key-state query and the plain
// window drawing that the fatal-error screen uses (it needs no graphics device, so it works when the
// device is what failed). Drawing goes through the current window's GDI device context; without a
// window the screen is empty: nothing is drawn and a text takes one line.

// True while the key (a virtual-key code) is held.
bool IsKeyDown(std::int32_t virtualKey);

// Colours are GDI colour values (0x00BBGGRR, as ColorRefFromRgba makes them): these calls are the
// window's GDI drawing and take its colours as they are; a caller that holds the engine's RGBA colours
// converts them where it draws (the text screen does).
void GdiClearWindow(std::uint32_t colour);
// The rectangle is clipped to the window.
void GdiFillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t colour);
// Sets every lit pixel of the character's 8 x 16 glyph at (x + column, y + row).
void GdiDrawCharacter(std::int32_t x, std::int32_t y, char character, std::uint32_t colour);
// Draws the text with the built-in 8 x 16 font: a tab advances the column to the next multiple of 4, a
// line feed starts a new line, a character whose cell would reach the right edge starts a new line first
// (also at column 0), and drawing stops before a line would reach the bottom edge.
// Returns 16 times the number of lines (16 for an empty text; a final line feed starts a line too).
std::int32_t GdiDrawText(std::int32_t x, std::int32_t y, const char* text, std::uint32_t colour);
