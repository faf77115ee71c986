/*
 * Tests QuantizeImage, which turns a 24-bit image into an 8-bit one with a 256-entry palette. The
 * pictures are painted with SetColor, quantized, and read back through the palette to measure how
 * far each colour moved. Success frees the pixels of the source, so the larger comparisons keep a
 * separate reference image; a refused image keeps its pixels.
 */
#include "render/images/ColorQuantizer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// A 64 x 64 picture of smooth gradients.
Image Gradient()
{
    Image image;
    EXPECT_TRUE(image.Create(64, 64, 24));
    for (std::int32_t y = 0; y < 64; ++y)
    {
        for (std::int32_t x = 0; x < 64; ++x)
        {
            // The largest values are 4 * 63 = 252 and 2 * 126 = 252, so no channel wraps and the
            // gradients stay smooth.
            image.SetColor(x, y, Color32(static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(4 * y),
                                         static_cast<std::uint8_t>(2 * (x + y)), 255));
        }
    }
    return image;
}

std::int32_t Difference(Color32 a, Color32 b)
{
    // Alpha is left out; the result runs from 0 for equal colours to 3 * 255 = 765.
    return std::abs(a.GetRed() - b.GetRed()) + std::abs(a.GetGreen() - b.GetGreen()) + std::abs(a.GetBlue() - b.GetBlue());
}
} // namespace

TEST(ColorQuantizer, TheSamePixelsGiveTheSamePaletteAndIndicesCloseToTheSource)
{
    Image first = Gradient();
    Image second = Gradient();
    const Image reference = Gradient();
    const std::unique_ptr<Image> a = QuantizeImage(first);
    const std::unique_ptr<Image> b = QuantizeImage(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(first.GetPixels(), nullptr); // the source was freed
    EXPECT_EQ(a->GetBitsPerPixel(), 8);
    EXPECT_EQ(a->GetWidth(), 64);
    EXPECT_EQ(a->GetHeight(), 64);
    // Palette and indices are both compared exactly, as equal indices mean equal pictures only
    // with equal palettes.
    EXPECT_TRUE(std::equal(a->GetPalette(), a->GetPalette() + 256, b->GetPalette()));
    EXPECT_TRUE(std::equal(a->GetPixels(), a->GetPixels() + 64 * 64, b->GetPixels()));

    std::int64_t total = 0;
    std::int32_t worst = 0;
    for (std::int32_t y = 0; y < 64; ++y)
    {
        for (std::int32_t x = 0; x < 64; ++x)
        {
            const std::int32_t difference = Difference(a->GetColor(x, y), reference.GetColor(x, y));
            total += difference;
            worst = std::max(worst, difference);
        }
    }
    // The average hides a few badly wrong pixels, so the worst one has a bound of its own.
    EXPECT_LT(total / (64 * 64), 24); // a 4096-colour gradient in 256 colours
    EXPECT_LT(worst, 64);
}

TEST(ColorQuantizer, APictureOfFewColoursKeepsThemClosely)
{
    // Sixteen blocks of 32 x 32 pixels, each of its own colour.
    Image image;
    ASSERT_TRUE(image.Create(128, 128, 24));
    for (std::int32_t y = 0; y < 128; ++y)
    {
        for (std::int32_t x = 0; x < 128; ++x)
        {
            // Blocks are numbered row by row, four to a row: pixel (40, 70) is in block 1 + 4 * 2
            // = 9 and gets (153, 138, 220).
            const std::int32_t i = (x / 32) + 4 * (y / 32);
            image.SetColor(x, y, Color32(static_cast<std::uint8_t>(17 * i), static_cast<std::uint8_t>(255 - 13 * i),
                                         static_cast<std::uint8_t>(i % 2 == 0 ? 30 : 220), 255));
        }
    }
    Image reference;
    ASSERT_TRUE(reference.Create(128, 128, 24));
    // This copy has to come before QuantizeImage, which frees the pixels of image.
    std::copy(image.GetPixels(), image.GetPixels() + 128 * 128 * 3, reference.GetPixels());
    const std::unique_ptr<Image> result = QuantizeImage(image);
    ASSERT_NE(result, nullptr);
    std::int32_t worst = 0;
    for (std::int32_t y = 0; y < 128; ++y)
    {
        for (std::int32_t x = 0; x < 128; ++x)
        {
            worst = std::max(worst, Difference(result->GetColor(x, y), reference.GetColor(x, y)));
        }
    }
    // Sixteen colours fit easily into 256 entries, so the bound is tight: one step in each channel
    // already uses it up.
    EXPECT_LE(worst, 3);
}

TEST(ColorQuantizer, ImagesSmallerThanTheSampleStrideStayInsideTheirPixels)
{
    Image tiny;
    ASSERT_TRUE(tiny.Create(2, 1, 24));
    tiny.SetColor(0, 0, Color32(255, 0, 0, 255));
    tiny.SetColor(1, 0, Color32(0, 0, 255, 255));
    const std::unique_ptr<Image> result = QuantizeImage(tiny);
    ASSERT_NE(result, nullptr);
    // Red and blue are 510 apart, and an even mix of them is about 255 from either, so a bound of
    // 64 fails if the two pixels are merged or swapped.
    EXPECT_LT(Difference(result->GetColor(0, 0), Color32(255, 0, 0, 255)), 64);
    EXPECT_LT(Difference(result->GetColor(1, 0), Color32(0, 0, 255, 255)), 64);
}

TEST(ColorQuantizer, OnlyTwentyFourBitImagesAreQuantized)
{
    Image wide;
    ASSERT_TRUE(wide.Create(2, 2, 32));
    EXPECT_EQ(QuantizeImage(wide), nullptr);
    EXPECT_NE(wide.GetPixels(), nullptr);
}
