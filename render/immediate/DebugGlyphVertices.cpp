/*
 * Turns one placed glyph into six vertices, pairing the corners of its screen rectangle with the
 * corners of its cell in the font texture.
 */
#include "render/immediate/DebugGlyphVertices.h"

#include "render/immediate/DebugFontBitmap.h"
#include "render/immediate/DebugFontImage.h"
#include "render/immediate/DebugGlyphList.h"
#include "render/immediate/ImmediateVertex.h"

void WriteGlyphVertices(const DebugGlyph& glyph, float scale, std::uint32_t argb, TexturedVertex* vertices)
{
    const std::int32_t code = glyph.code < 128 ? glyph.code : '?';
    // Texture coordinates are fractions of the whole grid: 'A' (65) is in column 1 of 32 and row 2
    // of 8, so it spans 0.03125 to 0.0625 across and 0.25 to 0.375 down.
    const float left = static_cast<float>(code % DEBUG_FONT_COLUMNS) / static_cast<float>(DEBUG_FONT_COLUMNS);
    const float top = static_cast<float>(code / DEBUG_FONT_COLUMNS) / static_cast<float>(DEBUG_FONT_ROWS);
    const float right = left + 1.0f / static_cast<float>(DEBUG_FONT_COLUMNS);
    const float bottom = top + 1.0f / static_cast<float>(DEBUG_FONT_ROWS);
    const float x0 = glyph.x;
    const float y0 = glyph.y;
    const float x1 = glyph.x + static_cast<float>(DEBUG_FONT_GLYPH_WIDTH) * scale;
    const float y1 = glyph.y + static_cast<float>(DEBUG_FONT_GLYPH_HEIGHT) * scale;
    // The triangles share the diagonal from top right to bottom left, and both run clockwise where
    // y points down.
    vertices[0] = TexturedVertex{x0, y0, 0.0f, argb, left, top};
    vertices[1] = TexturedVertex{x1, y0, 0.0f, argb, right, top};
    vertices[2] = TexturedVertex{x0, y1, 0.0f, argb, left, bottom};
    vertices[3] = TexturedVertex{x1, y0, 0.0f, argb, right, top};
    vertices[4] = TexturedVertex{x1, y1, 0.0f, argb, right, bottom};
    vertices[5] = TexturedVertex{x0, y1, 0.0f, argb, left, bottom};
}
