#pragma once

#include <cstddef>

class DebugGlyphList;

// Places the text's glyphs into the list (cleared first) with the pen starting at (x - 0.5, y - 0.5):
// each glyph advances 8 x scale, '\n' starts a new line 16 x scale lower, '\r' is skipped and a space
// only advances. Glyphs that do not fit into the list are dropped. Returns the text's height in pixels,
// 16 x scale per line; a newline as the last byte starts no line.
float LayoutDebugText(const char* text, std::size_t length, float x, float y, float scale, DebugGlyphList& glyphs);
