/*
 * Checks the integer vectors of two, three and four components where plain int arithmetic would
 * trap, overflow or lose range. Division by zero saturates, other overflow wraps around, and
 * lengths are truncated to whole numbers. Ordering follows the bytes in memory, not the numeric
 * values.
 */
#include "foundation/math/Vector2i.h"
#include "foundation/math/Vector3i.h"
#include "foundation/math/Vector4i.h"

#include <gtest/gtest.h>

#include <climits>

TEST(IntegerVector, DivisionByZeroGivesLargestIntAndOtherwiseTruncates)
{
    // The sign of the dividend plays no part: -7 / 0 gives INT_MAX as well.
    EXPECT_EQ(Vector2i(7, -7) / 0, Vector2i(INT_MAX, INT_MAX));
    EXPECT_EQ(Vector2i(7, -7) / 2, Vector2i(3, -3));
    EXPECT_EQ(Vector3i(1, 2, 3) / 0, Vector3i(INT_MAX, INT_MAX, INT_MAX));
    EXPECT_EQ(Vector4i(1, 2, 3, 4) / 0, Vector4i(INT_MAX, INT_MAX, INT_MAX, INT_MAX));

    Vector3i v(1, 2, 3);
    v /= 0;
    EXPECT_EQ(v, Vector3i(INT_MAX, INT_MAX, INT_MAX));
    Vector4i w(-9, 9, 10, -10);
    // Truncation goes toward zero: 9 / -4 is -2.25 and becomes -2, while flooring would give -3.
    w /= -4;
    EXPECT_EQ(w, Vector4i(2, -2, -2, 2));
}

TEST(IntegerVector, ArithmeticWrapsAroundInsteadOfTrapping)
{
    EXPECT_EQ(Vector2i(INT_MAX, 0) + Vector2i(1, 0), Vector2i(INT_MIN, 0));
    EXPECT_EQ(-Vector3i(INT_MIN, 1, 0), Vector3i(INT_MIN, -1, 0));
    EXPECT_EQ(Vector4i(INT_MIN, 0, 0, 0) - Vector4i(1, 0, 0, 0), Vector4i(INT_MAX, 0, 0, 0));
    // 0x10000 * 0x10000 is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(Vector2i(0x10000, 2) * 0x10000, Vector2i(0, 0x20000));
    // The true quotient, 2^31, does not fit an int, and a plain division is undefined and traps on
    // x86. The negation wraps back to INT_MIN instead.
    EXPECT_EQ(Vector3i(INT_MIN, 6, 0) / -1, Vector3i(INT_MIN, -6, 0));
}

TEST(IntegerVector, LengthIsTheTruncatedFloatRoot)
{
    EXPECT_EQ(Vector2i(3, 4).Length(), 5);
    EXPECT_EQ(Vector2i(1, 1).Length(), 1);
    EXPECT_EQ(Vector3i(3, 4, 12).Length(), 13);
    // The root of 3 is about 1.73 and is cut to 1, not rounded to 2.
    EXPECT_EQ(Vector3i(1, 1, 1).Length(), 1);
    EXPECT_EQ(Vector4i(0, 0, 3, 4).Length(), 5);
    EXPECT_EQ(Vector4i(1, 1, 1, 1).Length(), 2);
    // Squared lengths beyond 32 bits still give the length, saturated at INT_MAX.
    EXPECT_EQ(Vector2i(50000, 0).Length(), 50000);
    // Each square is 2^62, so the four add up to 2^64, too large even for an unsigned 64-bit sum.
    // The true length, 2^32, is also beyond INT_MAX.
    EXPECT_EQ(Vector4i(INT_MIN, INT_MIN, INT_MIN, INT_MIN).Length(), INT_MAX);
}

TEST(IntegerVector, ProductsAndCross)
{
    EXPECT_EQ(Vector2i(2, 3).Dot(Vector2i(4, -5)), -7);
    EXPECT_EQ(Vector3i(1, 2, 3).LengthSquared(), 14);
    EXPECT_EQ(Vector4i(1, 2, 3, 4).Dot(Vector4i(1, 1, 1, 2)), 14);
    EXPECT_EQ(Vector3i(1, 2, 3) * Vector3i(2, 3, 4), Vector3i(2, 6, 12));
    EXPECT_EQ(Vector3i(1, 0, 0).Cross(Vector3i(0, 1, 0)), Vector3i(0, 0, 1));
    EXPECT_EQ(Vector3i(1, 2, 3).Cross(Vector3i(4, -5, 6)), Vector3i(27, 6, -13));
}

TEST(IntegerVector, CompareIsByteWiseNotNumeric)
{
    // (-1, 0, 0) starts with byte 0xFF, (1, 0, 0) with 0x01.
    EXPECT_EQ(Vector3i(-1, 0, 0).Compare(Vector3i(1, 0, 0)), 1);
    // In little-endian memory 256 starts with byte 0x00 and 1 with byte 0x01, so 256 sorts first.
    EXPECT_EQ(Vector3i(256, 0, 0).Compare(Vector3i(1, 0, 0)), -1);
    EXPECT_EQ(Vector3i(5, 6, 7).Compare(Vector3i(5, 6, 7)), 0);
    // Equal leading components leave the decision to the last one.
    EXPECT_EQ(Vector4i(0, 0, 0, 1).Compare(Vector4i(0, 0, 0, 2)), -1);

    EXPECT_TRUE(Vector2i(256, 0) < Vector2i(1, 0));
    EXPECT_TRUE(Vector3i(-1, 0, 0) > Vector3i(1, 0, 0));
    EXPECT_TRUE(Vector4i(1, 2, 3, 4) <= Vector4i(1, 2, 3, 4));
    EXPECT_FALSE(Vector4i(1, 2, 3, 4) < Vector4i(1, 2, 3, 4));
    EXPECT_TRUE(Vector2i(1, 2) != Vector2i(2, 1));
}

TEST(IntegerVector, ComponentsByIndexAndSetters)
{
    Vector3i v(1, 2, 3);
    v[1] = 20;
    EXPECT_EQ(v[0] + v[1] + v[2], 24);

    Vector4i w;
    w.Set(1, 2, 3, 4);
    EXPECT_EQ(w[3], 4);
    w += Vector4i(1, 1, 1, 1);
    w *= 2;
    EXPECT_EQ(w, Vector4i(4, 6, 8, 10));
    w.Clear();
    EXPECT_EQ(w, Vector4i());
}
