#pragma once

#include <cstdint>

struct DebugGlyph;
struct TexturedVertex;

constexpr std::int32_t VERTICES_PER_GLYPH = 6;

// The glyph's cell of the font texture as two triangles of 8 x 16 x scale pixels at the glyph's place,
// z 0, all in one colour. Codes from 128 draw '?'.
void WriteGlyphVertices(const DebugGlyph& glyph, float scale, std::uint32_t argb, TexturedVertex* vertices);
