/*
 * Pins down the byte layout and edge cases of Image by writing through one accessor and reading
 * through another: raw values against row bytes, colours against palette entries or pixel bytes.
 * Create has to come first, as it sets the size, depth, pitch and palette that the other calls
 * rely on. Colors, from the shared test helpers, yields an image's pixels as 0xRRGGBBAA values for
 * whole-image comparisons.
 */
#include "render/images/Image.h"

#include "foundation/math/Vector4.h"
#include "tests/render/images/ImageFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using ::testing::ElementsAre;

TEST(Image, EachDepthHasItsPitchPaletteAndRawLayout)
{
    const struct
    {
        std::int32_t bits;
        // Bytes per row, rounded up to a whole byte but not padded to four: nine pixels of 4 bits
        // are 36 bits, so 5 bytes, and nine of 24 bits are 27 bytes.
        std::int32_t pitch;
        std::int32_t paletteSize;
        // Depths below 8 fill a byte from its high bits, so at x = 1 a 1-bit pixel is 0x40 and a
        // 4-bit one the low nibble. Wider values are stored low byte first: 0xABCD becomes CD AB.
        std::uint32_t raw;
        std::vector<std::uint8_t> rowBytes; // the row after writing raw at x = 1 into a zeroed row
    } depths[] = {
        {1, 2, 2, 1, {0x40, 0x00}},
        {4, 5, 16, 0xA, {0x0A, 0x00, 0x00, 0x00, 0x00}},
        {8, 9, 256, 0xAB, {0x00, 0xAB}},
        {16, 18, 0, 0xABCD, {0x00, 0x00, 0xCD, 0xAB}},
        {24, 27, 0, 0xABCDEF, {0x00, 0x00, 0x00, 0xEF, 0xCD, 0xAB}},
        {32, 36, 0, 0xABCDEF01, {0x00, 0x00, 0x00, 0x00, 0x01, 0xEF, 0xCD, 0xAB}},
    };
    for (const auto& depth : depths)
    {
        Image image;
        ASSERT_TRUE(image.Create(9, 2, depth.bits));
        EXPECT_EQ(image.GetPitch(), depth.pitch) << depth.bits;
        EXPECT_EQ(image.GetPaletteSize(), depth.paletteSize) << depth.bits;
        EXPECT_EQ(image.GetPalette() != nullptr, depth.paletteSize > 0);
        for (std::int32_t i = 0; i < depth.paletteSize; ++i)
        {
            EXPECT_EQ(image.GetPalette()[i], Color32(0, 0, 0, 255));
        }
        // Clears both rows, so that the neighbour check and the row comparison below see nothing
        // but the one write.
        std::memset(image.GetPixels(), 0, static_cast<std::size_t>(image.GetPitch()) * 2);
        image.SetRawValue(1, 1, depth.raw);
        EXPECT_EQ(image.GetRawValue(1, 1), depth.raw) << depth.bits;
        EXPECT_EQ(image.GetRawValue(0, 1), 0u) << depth.bits;
        EXPECT_TRUE(std::equal(depth.rowBytes.begin(), depth.rowBytes.end(), image.GetRow(1))) << depth.bits;
    }
}

TEST(Image, ColoursGoThroughThePaletteOrThePixelBytes)
{
    Image indexed;
    ASSERT_TRUE(indexed.Create(4, 1, 4));
    std::memset(indexed.GetPixels(), 0, 2);
    // The index must be in place before SetColor, which on an indexed image rewrites the palette
    // entry the pixel points to, here entry 5, and so recolours any pixel sharing it.
    indexed.SetRawValue(3, 0, 5);
    indexed.SetColor(3, 0, Color32(1, 2, 3, 4));
    EXPECT_EQ(indexed.GetPalette()[5], Color32(1, 2, 3, 4));
    EXPECT_EQ(indexed.GetColor(3, 0), Color32(1, 2, 3, 4));

    Image narrow;
    ASSERT_TRUE(narrow.Create(2, 1, 16));
    // Five bits each of red, green and blue, then one of alpha, read across the two bytes: 31, 16,
    // 1, 1 is 11111 10000 00001 1, or FC 03. Reading back shifts left without filling the low
    // bits, so 0xFF returns as 0xF8 and 0x84 as 0x80.
    narrow.SetColor(0, 0, Color32(0xFF, 0x84, 0x08, 255));
    narrow.SetColor(1, 0, Color32(0x08, 0x10, 0xF8, 254)); // alpha below 255 clears the bit
    EXPECT_THAT(std::vector<std::uint8_t>(narrow.GetPixels(), narrow.GetPixels() + 4), ElementsAre(0xFC, 0x03, 0x08, 0xBE));
    EXPECT_THAT(Colors(narrow), ElementsAre(0xF88008FFu, 0x0810F800u));

    Image wide;
    ASSERT_TRUE(wide.Create(1, 1, 24));
    // There is no room for alpha at 24 bits, so the 4 is dropped and 255 is read back.
    wide.SetColor(0, 0, Color32(1, 2, 3, 4));
    EXPECT_THAT(std::vector<std::uint8_t>(wide.GetPixels(), wide.GetPixels() + 3), ElementsAre(1, 2, 3));
    EXPECT_EQ(wide.GetColor(0, 0), Color32(1, 2, 3, 255));
}

TEST(Image, FillSetsEveryPixelAndPaletteEntry)
{
    Image wide;
    ASSERT_TRUE(wide.Create(3, 2, 32));
    // 0.5 becomes 0x7F because 127.5 is truncated, not rounded.
    wide.Fill(Vector4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_THAT(Colors(wide), ::testing::Each(0xFF7F00FFu));

    Image indexed;
    ASSERT_TRUE(indexed.Create(3, 2, 8));
    indexed.Fill(Vector4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_THAT(Colors(indexed), ::testing::Each(0x0000FFFFu));
    EXPECT_EQ(indexed.GetPalette()[255], Color32(0, 0, 255, 255));

    // An image of no pixels still has its palette, and the palette takes the colour.
    for (const std::int32_t bits : {1, 4, 8})
    {
        Image empty;
        ASSERT_TRUE(empty.Create(0, 2, bits));
        empty.Fill(Vector4(0.0f, 1.0f, 0.0f, 1.0f));
        EXPECT_THAT(std::vector<Color32>(empty.GetPalette(), empty.GetPalette() + empty.GetPaletteSize()),
                    ::testing::Each(Color32(0, 255, 0, 255)))
            << bits << " bits";
    }
}

TEST(Image, FlipVerticalSwapsTheRows)
{
    Image image;
    ASSERT_TRUE(image.Create(1, 3, 8));
    for (std::int32_t y = 0; y < 3; ++y)
    {
        image.SetRawValue(0, y, static_cast<std::uint32_t>(y));
    }
    image.FlipVertical();
    EXPECT_THAT((std::vector<std::uint32_t>{image.GetRawValue(0, 0), image.GetRawValue(0, 1), image.GetRawValue(0, 2)}),
                ElementsAre(2u, 1u, 0u));
}

TEST(Image, DownsampleTakesTheTruncatedMeanOfEachTwoByTwoBlock)
{
    Image source;
    ASSERT_TRUE(source.Create(2, 2, 32));
    // The sums are 3, 41, 1019 and 5, giving 0, 10, 254 and 1 after division by four. Rounding
    // would turn red into 1 and blue into 255.
    source.SetColor(0, 0, Color32(0, 10, 255, 1));
    source.SetColor(1, 0, Color32(1, 10, 255, 1));
    source.SetColor(0, 1, Color32(1, 11, 255, 1));
    source.SetColor(1, 1, Color32(1, 10, 254, 2));
    Image destination;
    ASSERT_TRUE(destination.Create(1, 1, 32));
    Image::Downsample(source, destination);
    EXPECT_EQ(destination.GetColor(0, 0), Color32(0, 10, 254, 1));

    // Other depths go through the colours; an odd source edge is left out.
    Image wide;
    ASSERT_TRUE(wide.Create(3, 2, 24));
    wide.Fill(Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    wide.SetColor(1, 1, Color32(200, 100, 7, 255));
    wide.SetColor(2, 0, Color32(255, 255, 255, 255));
    Image half;
    ASSERT_TRUE(half.Create(1, 1, 24));
    Image::Downsample(wide, half);
    EXPECT_EQ(half.GetColor(0, 0), Color32(50, 25, 1, 255));
}

TEST(Image, CreateRefusesNegativeAndOversizedImagesAndUnknownDepthsCarryOnlyTheirSize)
{
    Image image;
    EXPECT_FALSE(image.Create(-1, 4, 32));
    // The pixel count is 2^32, which wraps to zero in 32-bit arithmetic, so the size test needs
    // wider numbers to refuse it.
    EXPECT_FALSE(image.Create(65536, 65536, 32));
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0);

    // Create succeeds for a depth it does not know, yet allocates nothing, so the calls below must
    // cope with null pixels.
    ASSERT_TRUE(image.Create(7, 5, 12));
    EXPECT_EQ(image.GetWidth(), 7);
    EXPECT_EQ(image.GetHeight(), 5);
    EXPECT_EQ(image.GetPitch(), 0);
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetColor(3, 3), Color32(0u));
    image.SetColor(3, 3, Color32(1, 2, 3, 4)); // ignored
    image.FlipVertical();
}
