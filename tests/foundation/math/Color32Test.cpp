/*
 * Checks that a colour packs into 32 bits as red, green, blue, alpha from the highest byte down,
 * by comparing whole packed values. Construction and the getters come first, then the named
 * constants, the single-channel setters and the conversion from float channels. Where no alpha is
 * passed, the colour is opaque.
 */
#include "foundation/math/Color32.h"
#include "foundation/math/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Color32, PacksRedIntoTheTopByte)
{
    EXPECT_EQ(Color32().GetPacked(), 0x000000FFu);
    EXPECT_EQ(Color32(255, 0, 0).GetPacked(), 0xFF0000FFu);
    EXPECT_EQ(Color32(0x12, 0x34, 0x56, 0x78).GetPacked(), 0x12345678u);
    EXPECT_EQ(Color32(0xCAFEBABEu).GetPacked(), 0xCAFEBABEu);

    const Color32 colour(0x11223344u);
    EXPECT_EQ(colour.GetRed(), 0x11);
    EXPECT_EQ(colour.GetGreen(), 0x22);
    EXPECT_EQ(colour.GetBlue(), 0x33);
    EXPECT_EQ(colour.GetAlpha(), 0x44);

    Color32 set;
    EXPECT_EQ(set.Set(1, 2, 3), 0x010203FFu);
    EXPECT_EQ(set.Set(1, 2, 3, 4), 0x01020304u);
    set.SetPacked(0xAABBCCDDu);
    EXPECT_EQ(set, Color32(0xAABBCCDDu));
}

TEST(Color32, NamedColoursAreOpaque)
{
    EXPECT_EQ(Color32::White.GetPacked(), 0xFFFFFFFFu);
    EXPECT_EQ(Color32::Black.GetPacked(), 0x000000FFu);
    EXPECT_EQ(Color32::Red.GetPacked(), 0xFF0000FFu);
    EXPECT_EQ(Color32::Green.GetPacked(), 0x00FF00FFu);
    EXPECT_EQ(Color32::Blue.GetPacked(), 0x0000FFFFu);
}

TEST(Color32, SettingOneChannelKeepsTheOthers)
{
    Color32 colour(0x11223344u);
    colour.SetRed(0xAA);
    colour.SetGreen(0x1BB); // only the low 8 bits count
    colour.SetBlue(0xCC);
    EXPECT_EQ(colour.GetPacked(), 0xAABBCC44u);
    // Only the low byte, 0x00, reaches alpha; the set bits above it must not leak into red, green
    // or blue.
    colour.SetAlpha(0xFFFFFF00u);
    EXPECT_EQ(colour.GetPacked(), 0xAABBCC00u);
}

TEST(Color32, FromFloatChannels)
{
    // 0.5 * 255 is 127.5 and must become 127 (0x7F), so rounding up to 0x80 would fail here.
    EXPECT_EQ(Color32(Vector4(1.0f, 0.5f, 0.0f, 1.0f)).GetPacked(), 0xFF7F00FFu);
    Color32 colour;
    EXPECT_EQ(colour.Set(Vector4(0.2f, 0.4f, 0.6f, 0.8f)), 0x336699CCu);
    // Channels outside 0 to 1 are clamped instead of spilling into their neighbours.
    EXPECT_EQ(colour.Set(Vector4(2.0f, -1.0f, std::nanf(""), 1.5f)), 0xFF0000FFu);
}
