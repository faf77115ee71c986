/*
 * Converts the platform's font into the debug font's own bitmap on first request and returns that
 * same bitmap from then on. The conversion reverses the row order and inverts the bits.
 */
#include "render/immediate/DebugFontBitmap.h"

#include "platform/windows/Font8x16.h"

static_assert(FONT_GLYPH_WIDTH == DEBUG_FONT_GLYPH_WIDTH && FONT_GLYPH_HEIGHT == DEBUG_FONT_GLYPH_HEIGHT);

namespace
{
DebugFontBitmap MakeDebugFontBitmap()
{
    DebugFontBitmap bitmap{};
    for (std::int32_t glyph = 0; glyph < DEBUG_FONT_GLYPH_COUNT; ++glyph)
    {
        // The platform font runs from the top row and marks lit pixels with set bits.
        const std::uint8_t* rows = GetFontGlyph(static_cast<unsigned char>(glyph));
        for (std::int32_t row = 0; row < DEBUG_FONT_GLYPH_HEIGHT; ++row)
        {
            // Row 0 takes the platform's row 15. Inverting turns set-is-lit into clear-is-lit, so
            // 0x18 is stored as 0xE7. Row 2 of glyph 65 lands at 2 x 256 + 65 = 577.
            const std::uint8_t topDownRow = rows[DEBUG_FONT_GLYPH_HEIGHT - 1 - row];
            bitmap[static_cast<std::size_t>(row * DEBUG_FONT_GLYPH_COUNT + glyph)] =
                static_cast<std::uint8_t>(~topDownRow);
        }
    }
    return bitmap;
}
} // namespace

const DebugFontBitmap& GetDebugFontBitmap()
{
    static const DebugFontBitmap bitmap = MakeDebugFontBitmap();
    return bitmap;
}
