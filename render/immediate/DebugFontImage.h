#pragma once

class Image;

// The debug font texture's picture: 256 x 128 pixels at 32 bits, 32 columns and 8 rows of 8 x 16 cells,
// glyph i in column i mod 32 and row i div 32 with its top row at the cell's top. A lit pixel has all
// four bytes 255, a background pixel all four 0. False, with an empty image, when it cannot be created.
constexpr int DEBUG_FONT_IMAGE_WIDTH = 256;
constexpr int DEBUG_FONT_IMAGE_HEIGHT = 128;
constexpr int DEBUG_FONT_COLUMNS = 32;
constexpr int DEBUG_FONT_ROWS = 8;

bool MakeDebugFontImage(Image& image);
