#pragma once

#include <cstdint>

// The built-in 8 x 16 pixel font for the ASCII codes 32 to 126 (other codes draw as a blank).
// Row 0 is the top row; in each row byte the most significant bit is the leftmost pixel, a set bit
// a lit pixel. The shapes are DejaVu Sans Mono (Bitstream Vera licence) rendered at 13 pixels.
constexpr std::int32_t FONT_GLYPH_WIDTH = 8;
constexpr std::int32_t FONT_GLYPH_HEIGHT = 16;

// The 16 rows of one character's glyph.
const std::uint8_t* GetFontGlyph(unsigned char character);
