/*
 * Unpacks the one-bit glyphs of the debug font bitmap into a 32-bit image, laid out as a grid of
 * cells. It undoes both conventions of the bitmap: bottom-up rows and clear bits for lit pixels.
 */
#include "render/immediate/DebugFontImage.h"

#include "render/images/Image.h"
#include "render/immediate/DebugFontBitmap.h"

#include <cstring>

bool MakeDebugFontImage(Image& image)
{
    if (!image.Create(DEBUG_FONT_IMAGE_WIDTH, DEBUG_FONT_IMAGE_HEIGHT, 32) || image.GetPixels() == nullptr)
        return false;

    const DebugFontBitmap& bitmap = GetDebugFontBitmap();
    for (std::int32_t glyph = 0; glyph < DEBUG_FONT_GLYPH_COUNT; ++glyph)
    {
        // Glyph 65 is in column 1 and row 2, so its cell starts at pixel (8, 32).
        // WriteGlyphVertices computes its texture coordinates from the same grid, so the two must
        // change together.
        const std::int32_t left = (glyph % DEBUG_FONT_COLUMNS) * DEBUG_FONT_GLYPH_WIDTH;
        const std::int32_t top = (glyph / DEBUG_FONT_COLUMNS) * DEBUG_FONT_GLYPH_HEIGHT;
        for (std::int32_t bitmapRow = 0; bitmapRow < DEBUG_FONT_GLYPH_HEIGHT; ++bitmapRow)
        {
            // Bitmap rows start at the glyph's bottom row.
            const std::int32_t y = top + DEBUG_FONT_GLYPH_HEIGHT - 1 - bitmapRow;
            const std::uint8_t bits = bitmap[static_cast<std::size_t>(bitmapRow * DEBUG_FONT_GLYPH_COUNT + glyph)];
            std::uint8_t* pixel = image.GetRow(y) + left * 4;
            for (std::int32_t x = 0; x < DEBUG_FONT_GLYPH_WIDTH; ++x, pixel += 4)
            {
                // The mask moves from 0x80 at the left pixel to 0x01 at the right one.
                const bool lit = (bits & (0x80u >> x)) == 0;
                std::memset(pixel, lit ? 255 : 0, 4);
            }
        }
    }
    return true;
}
