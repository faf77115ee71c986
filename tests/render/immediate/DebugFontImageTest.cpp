/*
 * Checks the debug font in its two forms against the 8 x 16 glyph bytes: an inverted 1-bit bitmap
 * with 256 glyphs side by side, and a 32-bit image with the glyphs in 32 columns and 8 rows of
 * cells. Both tests derive their expected values from GetFontGlyph.
 */
#include "platform/windows/Font8x16.h"
#include "render/images/Image.h"
#include "render/immediate/DebugFontBitmap.h"
#include "render/immediate/DebugFontImage.h"

#include <gtest/gtest.h>

TEST(DebugFontBitmap, StoresBottomRowFirstWithClearBitsLit)
{
    const DebugFontBitmap& bitmap = GetDebugFontBitmap();
    const std::uint8_t* glyph = GetFontGlyph('A');
    // A row holds one byte per code, so row 2 of 'A' (65) is byte 2 * 256 + 65 = 577 and must be
    // the complement of glyph row 13.
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(bitmap[static_cast<std::size_t>(row * 256 + 'A')], static_cast<std::uint8_t>(~glyph[15 - row]))
            << "row " << row;
}

TEST(DebugFontImage, EveryGlyphLiesInItsCellTopRowFirst)
{
    Image image;
    ASSERT_TRUE(MakeDebugFontImage(image));
    ASSERT_EQ(image.GetWidth(), 256);
    ASSERT_EQ(image.GetHeight(), 128);
    ASSERT_EQ(image.GetBitsPerPixel(), 32);

    int mismatches = 0;
    for (int code = 0; code < 256; ++code)
    {
        const std::uint8_t* rows = GetFontGlyph(static_cast<unsigned char>(code));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const std::uint8_t expected = (rows[y] & (0x80u >> x)) != 0 ? 255 : 0;
                // Code 65 lies in column 1, row 2 of the cells, so its first pixel is at x = 8, y
                // = 32.
                const std::uint8_t* pixel = image.GetRow((code / 32) * 16 + y) + ((code % 32) * 8 + x) * 4;
                for (int channel = 0; channel < 4; ++channel)
                    mismatches += pixel[channel] != expected ? 1 : 0;
            }
    }
    EXPECT_EQ(mismatches, 0);
    // The font must actually show something: the top of 'T' is lit.
    const std::uint8_t* tRows = GetFontGlyph('T');
    int litPixels = 0;
    for (int y = 0; y < 16; ++y)
        litPixels += __builtin_popcount(tRows[y]);
    EXPECT_GT(litPixels, 4);
}
