#include "animation/math/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(VectorMath, Routines)
{
    const float a[3] = {1, 2, 3};
    const float b[3] = {4, -5, 6};
    float out[3];
    EXPECT_EQ(VectorLengthSquared(a), 14.0f);
    EXPECT_FLOAT_EQ(VectorLength(b), std::sqrt(77.0f));
    EXPECT_EQ(DotVectors(a, b), 12.0f);
    SubtractVectors(out, a, b);
    EXPECT_EQ(out[0], -3.0f);
    EXPECT_EQ(out[1], 7.0f);
    EXPECT_EQ(out[2], -3.0f);
    CrossVectors(out, a, b);
    EXPECT_EQ(out[0], 27.0f);
    EXPECT_EQ(out[1], 6.0f);
    EXPECT_EQ(out[2], -13.0f);
    CrossVectors(out, out, out); // in place
    EXPECT_EQ(VectorLengthSquared(out), 0.0f);
    SumScaledVector(out, a, 2, b);
    EXPECT_EQ(out[1], -8.0f);
    AddScaledVector(out, -2, b);
    ScaleVector(out, 0.5f);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[2], 1.5f);
}

TEST(VectorMath, NormalisingAndNearEquality)
{
    float v[3] = {0, 3, 4};
    EXPECT_EQ(NormalizeVectorOrZero(v), 5.0f);
    EXPECT_FLOAT_EQ(v[1], 0.6f);
    float tiny[3] = {0.000005f, 0, 0};
    EXPECT_EQ(NormalizeVectorOrZero(tiny), 0.0f);
    EXPECT_EQ(tiny[0], 0.0f);

    const float a[4] = {1, 2, 3, 4};
    const float b[4] = {1.25f, 2, 3.25f, 4};
    EXPECT_TRUE(IsNearlyEqual(4, a, b, 0.51f));
    EXPECT_FALSE(IsNearlyEqual(4, a, b, 0.5f)); // strictly below
    EXPECT_TRUE(IsNearlyEqual(2, a, b, 0.26f));
}
