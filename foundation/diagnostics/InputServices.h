#pragma once

#include "platform/windows/GdiApi.h"

#include <cstdint>

// What the diagnostics ask of the input layer and of the window: the key-state query and the plain
// window drawing that the fatal-error screen uses (it needs no graphics device, so it works when the
// device is what failed). Drawing goes through the current window's GDI device context; without a
// window it does nothing.

// True while the key (a virtual-key code) is held.
bool IsKeyDown(std::int32_t virtualKey);

// Colours are GDI colours (RGB(): red in the low byte), handed to GDI as they are.
void GdiClearWindow(COLORREF colour);
// The rectangle is clipped to the window.
void GdiFillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, COLORREF colour);
// Sets every lit pixel of the character's 8 x 16 glyph at (x + column, y + row).
void GdiDrawCharacter(std::int32_t x, std::int32_t y, char character, COLORREF colour);
// Draws the text with the built-in 8 x 16 font: a tab moves to the next multiple of 4 columns, a line
// feed starts a new line, a character that would pass the right edge starts a new line, and drawing
// stops before a line would pass the bottom edge (a text whose first line would draws nothing).
// Returns 16 times the number of lines (16 for an empty text or one drawn nowhere; a final line feed
// adds no line).
std::int32_t GdiDrawText(std::int32_t x, std::int32_t y, const char* text, COLORREF colour);
