#pragma once

#include <array>
#include <cstdint>

// The debug font as one bitmap: 16 rows of 256 bytes. Byte i of a row is one pixel row of glyph i; rows
// run from the glyph's bottom row (row 0) to its top row (row 15). The most significant bit is the
// leftmost pixel; a clear bit is a lit pixel and a set bit background.
constexpr std::int32_t DEBUG_FONT_GLYPH_COUNT = 256;
constexpr std::int32_t DEBUG_FONT_GLYPH_WIDTH = 8;
constexpr std::int32_t DEBUG_FONT_GLYPH_HEIGHT = 16;

using DebugFontBitmap = std::array<std::uint8_t, DEBUG_FONT_GLYPH_COUNT * DEBUG_FONT_GLYPH_HEIGHT>;

// Made once from the platform's 8 x 16 font.
const DebugFontBitmap& GetDebugFontBitmap();
