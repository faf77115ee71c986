#pragma once

#include <cstdint>

class Image;

// The debug font texture's layout: 32 columns and 8 rows of 8 x 16 cells, glyph i in column i mod 32
// and row i div 32.
constexpr std::int32_t DEBUG_FONT_IMAGE_WIDTH = 256;
constexpr std::int32_t DEBUG_FONT_IMAGE_HEIGHT = 128;
constexpr std::int32_t DEBUG_FONT_COLUMNS = 32;
constexpr std::int32_t DEBUG_FONT_ROWS = 8;

// The font texture's picture at 32 bits, each glyph with its top row at its cell's top. A lit pixel
// has all four bytes 255, a background pixel all four 0. False, with an empty image, when it cannot
// be created.
bool MakeDebugFontImage(Image& image);
