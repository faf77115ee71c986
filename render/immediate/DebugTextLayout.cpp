/*
 * Walks the text byte by byte with a pen, storing visible glyphs and counting lines for the
 * returned height.
 */
#include "render/immediate/DebugTextLayout.h"

#include "render/immediate/DebugFontBitmap.h"
#include "render/immediate/DebugGlyphList.h"

#include <cstdint>

float LayoutDebugText(const char* text, std::size_t length, float x, float y, float scale, DebugGlyphList& glyphs)
{
    glyphs.Clear();
    // Direct3D 9 has pixel centres at whole coordinates, so the half-pixel shift lines texels up
    // with pixels.
    const float startX = x - 0.5f;
    const float advance = static_cast<float>(DEBUG_FONT_GLYPH_WIDTH) * scale;
    const float lineHeight = static_cast<float>(DEBUG_FONT_GLYPH_HEIGHT) * scale;
    float penX = startX;
    float penY = y - 0.5f;
    std::int32_t lines = 1;
    for (std::size_t i = 0; i < length; ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n')
        {
            penX = startX;
            penY += lineHeight;
            // "a\nb\n" counts 2 lines, and an empty text still counts 1.
            if (i + 1 < length)
                ++lines;
            continue;
        }
        if (byte == '\r')
            continue;
        // The result is ignored on purpose of the height: pen and line count go on when the list
        // is full, so the height covers the dropped glyphs too.
        if (byte != ' ')
            glyphs.Add(byte, penX, penY);
        penX += advance;
    }
    return static_cast<float>(lines) * lineHeight;
}
