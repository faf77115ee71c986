/*
 * Checks the conversion between float colours and 32-bit ARGB values in both directions. Alpha
 * takes the top byte, then red, green and blue, and out-of-range or NaN channels must stay within
 * their own byte.
 */
#include "foundation/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Color, ToARGBPutsAlphaInTheTopByte)
{
    EXPECT_EQ(Color::ToARGB({1.0f, 0.5f, 0.0f, 1.0f}), 0xFFFF7F00u);
    EXPECT_EQ(Color::ToARGB(Color(0.2f, 0.4f, 0.6f, 0.8f).ToVector4()), 0xCC336699u);
}

TEST(Color, ChannelsOutsideTheRangeAreClampedToTheirOwnByte)
{
    EXPECT_EQ(Color::ToARGB({1.5f, -0.2f, 0.0f, 2.0f}), 0xFFFF0000u);
    EXPECT_EQ(Color::ToARGB({0.0f, 0.0f, 300.0f, -1.0f}), 0x000000FFu);
    EXPECT_EQ(Color::ToARGB({std::nanf(""), 1.0f, 0.0f, 1.0f}), 0xFF00FF00u);
}

TEST(Color, FromARGBIsTheInverse)
{
    const Vector4 colour = Color::FromARGB(0x80FF3300u);
    EXPECT_FLOAT_EQ(colour.x, 1.0f);
    EXPECT_FLOAT_EQ(colour.y, 0.2f);
    EXPECT_FLOAT_EQ(colour.z, 0.0f);
    EXPECT_FLOAT_EQ(colour.w, 128.0f / 255.0f);
    // Each byte n becomes n / 255 and must return as n, although 0.5 converts down to 0x7F.
    for (const std::uint32_t argb : {0x00000000u, 0xFFFFFFFFu, 0x12345678u, 0x80FF3300u})
        EXPECT_EQ(Color::ToARGB(Color::FromARGB(argb)), argb) << std::hex << argb;
}
