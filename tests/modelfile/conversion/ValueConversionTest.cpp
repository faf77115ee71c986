/*
 * Checks what becomes of values when a record is converted from one member type to another. Single
 * numbers pass through ConvertObjectWithRemap by way of Convert, and half floats are also tested
 * on the bare conversion functions. Text goes through ConvertTree, whose result is one block
 * holding the record and the strings made for it. The expected numbers pin down scaling and
 * rounding, so they change with either rule.
 */
#include "modelfile/conversion/HalfFloat.h"
#include "modelfile/conversion/ObjectConversion.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace modelfile;

namespace
{
// The bytes of one value of the destination kind after converting one source value of another kind.
template <typename Destination, typename Source>
Destination Convert(std::int32_t sourceKind, Source value, std::int32_t destinationKind)
{
    // The two names differ in case, yet the value is expected to arrive, so members must be
    // matched without regard to case.
    const DataTypeMember sourceType[] = {{sourceKind, "Value"}, {}};
    const DataTypeMember destinationType[] = {{destinationKind, "value"}, {}};
    Source source = value;
    Destination destination{};
    ConvertObjectWithRemap(sourceType, &source, destinationType, &destination, nullptr);
    return destination;
}
} // namespace

TEST(ValueConversion, NumbersConvertThroughRealsAndIntegers)
{
    // Normal kinds map 0..1 onto their full unsigned range: 0.6 * 255 = 153.
    EXPECT_EQ((Convert<std::uint8_t>(Real32Member, 0.6f, NormalUInt8Member)), 153);
    // 200 / 255 is about 0.78 and rounds to 1; 127 / 255 is about 0.498 and rounds to 0.
    EXPECT_EQ((Convert<std::int32_t>(NormalUInt8Member, std::uint8_t{200}, Int32Member)), 1);
    EXPECT_EQ((Convert<std::int32_t>(NormalUInt8Member, std::uint8_t{127}, Int32Member)), 0);
    EXPECT_EQ((Convert<float>(Int8Member, std::int8_t{-2}, Real32Member)), -2.0f);
    EXPECT_EQ((Convert<float>(UInt32Member, std::uint32_t{7}, Real32Member)), 7.0f);
    // Binormal bytes are divided by 127, so 64 lies just above one half and 63 just below.
    EXPECT_EQ((Convert<std::int32_t>(BinormalInt8Member, std::int8_t{64}, Int32Member)), 1);
    EXPECT_EQ((Convert<std::int32_t>(BinormalInt8Member, std::int8_t{-64}, Int32Member)), -1);
    EXPECT_EQ((Convert<std::int32_t>(BinormalInt8Member, std::int8_t{63}, Int32Member)), 0);
    EXPECT_EQ((Convert<std::int32_t>(NormalUInt16Member, std::uint16_t{32768}, Int32Member)), 1);
    // The scale is symmetric: -1 becomes -127, and -128 is not used for it.
    EXPECT_EQ((Convert<std::int8_t>(Real32Member, -1.0f, BinormalInt8Member)), -127);
    // 0.5 * 65535 = 32767.5, which rounds to 32768.
    EXPECT_EQ((Convert<std::uint16_t>(Real32Member, 0.5f, NormalUInt16Member)), 32768);
    // Integers that do not fit keep their low bits and are not clamped.
    EXPECT_EQ((Convert<std::uint8_t>(Int32Member, 0x1234, UInt8Member)), 0x34);
    EXPECT_EQ((Convert<std::int32_t>(UInt16Member, std::uint16_t{0xFFFF}, Int32Member)), 0xFFFF);
    EXPECT_EQ((Convert<std::int32_t>(Int16Member, std::int16_t{-1}, Int32Member)), -1);
    // The tie 2.5 goes to the even 2, and -3.7 goes to the nearest integer. Truncation would give
    // -3 for the latter.
    EXPECT_EQ((Convert<std::int32_t>(Real32Member, 2.5f, Int32Member)), 2);
    EXPECT_EQ((Convert<std::int32_t>(Real32Member, -3.7f, Int32Member)), -4);
    EXPECT_FLOAT_EQ((Convert<float>(BinormalInt16Member, std::int16_t{-32767}, Real32Member)), -1.0f);
    // Half floats both ways, and a half copied without passing through a float.
    EXPECT_EQ((Convert<std::uint16_t>(Real32Member, 0.5f, Real16Member)), 0x3800);
    EXPECT_EQ((Convert<float>(Real16Member, std::uint16_t{0xC000}, Real32Member)), -2.0f);
    // 0x7E01 is a NaN, so the bits are compared as an integer; a NaN compared as a float would not
    // equal itself.
    EXPECT_EQ((Convert<std::uint16_t>(Real16Member, std::uint16_t{0x7E01}, Real16Member)), 0x7E01);
    // Kinds without a number read as zero.
    EXPECT_EQ((Convert<std::int32_t>(TransformMember, std::int32_t{5}, Int32Member)), 0);
}

TEST(ValueConversion, HalfFloatsRoundToNearestEven)
{
    EXPECT_EQ(FloatToHalf(1.0f), 0x3C00);
    // 65504 is the largest finite half, so 1e6 below overflows to infinity.
    EXPECT_EQ(FloatToHalf(65504.0f), 0x7BFF);
    EXPECT_EQ(FloatToHalf(1e6f), 0x7C00);
    EXPECT_EQ(FloatToHalf(-0.0f), 0x8000);
    // This is 2^-24, the smallest subnormal half.
    EXPECT_EQ(FloatToHalf(5.9604645e-08f), 0x0001);
    EXPECT_EQ(FloatToHalf(1.0f + 1.0f / 2048.0f), 0x3C00); // a tie goes to the even mantissa
    // Midway between 0x3C01 and 0x3C02, so this tie goes up where the one before went down.
    EXPECT_EQ(FloatToHalf(1.0f + 3.0f / 2048.0f), 0x3C02);
    EXPECT_EQ(HalfToFloat(0x0001), 5.9604645e-08f);
    EXPECT_EQ(HalfToFloat(0x7BFF), 65504.0f);
    EXPECT_TRUE(std::isinf(HalfToFloat(0xFC00)));
}

TEST(ValueConversion, TextsGoIntoTheOutputBlockAndParseWithoutTheLocale)
{
    const DataTypeMember sourceType[] = {{Int32Member, "Count"}, {Real32Member, "Scale"}, {StringMember, "Ratio"},
                                         {TransformMember, "Place"}, {}};
    const DataTypeMember destinationType[] = {{StringMember, "Count"}, {StringMember, "Scale"}, {Real32Member, "Ratio"},
                                              {StringMember, "Place"}, {}};
    TreeBuilder tree;
    unsigned char* source = tree.Add(sourceType);
    tree.SetInt32(source, sourceType, "Count", -12);
    tree.SetReal32(source, sourceType, "Scale", {0.25f});
    // The leading space has to be skipped for the text to read as 2.75.
    tree.SetString(source, sourceType, "Ratio", " 2.75");

    // With its terminator "0.250000" needs 9 bytes and is padded to 12, while "-12" fills its 4
    // exactly.
    const std::int32_t size = GetConvertedTreeSize(sourceType, source, destinationType, nullptr);
    // The record (8 + 8 + 4 + 8), "-12" in 4 bytes and "0.250000" in 12.
    EXPECT_EQ(size, 28 + 4 + 12);
    auto* converted = static_cast<unsigned char*>(ConvertTree(sourceType, source, destinationType, nullptr));
    ASSERT_NE(converted, nullptr);
    const auto* count = LoadUnaligned<const char*>(converted);
    const auto* scale = LoadUnaligned<const char*>(converted + 8);
    EXPECT_STREQ(count, "-12");
    EXPECT_STREQ(scale, "0.250000");
    // Both strings must lie behind the 28-byte record and inside the block, not in separate
    // allocations.
    EXPECT_GE(count, reinterpret_cast<const char*>(converted) + 28);
    EXPECT_LT(scale, reinterpret_cast<const char*>(converted) + size);
    EXPECT_EQ(LoadUnaligned<float>(converted + 16), 2.75f);
    // A transform has no text form, so the string member is null.
    EXPECT_EQ(LoadUnaligned<const char*>(converted + 20), nullptr);
    // One release covers the strings as well, since they are part of the block.
    RuntimeFree(TreeConversionSourceFile, __LINE__, converted);
}
