/*
 * Checks AngleDifference and InterpolateAngle in radians: the shorter way round, wrapped inputs,
 * and input that is huge or infinite.
 */
#include "foundation/math/Angle.h"
#include "foundation/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Angle, DifferenceTakesTheShorterTurn)
{
    struct Case
    {
        float a;
        float b;
        float difference;
    };
    const Case cases[] = {
        {0.1f, 6.2f, -0.18318531f}, // backwards across 0
        {6.2f, 0.1f, 0.18318531f},
        {0.0f, 1.0f, 1.0f},
        {0.0f, Pi, Pi},             // a half turn is +pi in either direction
        {Pi, 0.0f, Pi},
        {-1.0f, 1.0f, 2.0f},        // inputs are wrapped first
        {20.0f, 20.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AngleDifference(c.a, c.b), c.difference, 1e-5f) << c.a << " to " << c.b;
}

TEST(Angle, InterpolateMovesAlongTheShorterArcWithoutWrappingTheResult)
{
    // The shorter turn from 6.2 to 0.1 is 0.18318531, so half of it gives 6.2915926, which is
    // above two pi and is left so.
    EXPECT_NEAR(InterpolateAngle(6.2f, 0.1f, 0.5f), 6.2915926f, 1e-5f);
    EXPECT_NEAR(InterpolateAngle(0.1f, 6.2f, 0.5f), 0.1f - 0.0915926f, 1e-5f);
    EXPECT_NEAR(InterpolateAngle(1.0f, 2.0f, 0.25f), 1.25f, 1e-6f);
    // Even with a factor of 0 the start is wrapped, from -1 to -1 + two pi.
    EXPECT_EQ(InterpolateAngle(-1.0f, 2.0f, 0.0f), -1.0f + TwoPi);
    EXPECT_NEAR(InterpolateAngle(6.2f, 0.1f, 1.0f), 0.1f + TwoPi, 1e-5f);
}

TEST(Angle, HugeAndInfiniteInputsDoNotHang)
{
    EXPECT_TRUE(std::isnan(AngleDifference(std::numeric_limits<float>::infinity(), 1.0f)));
    EXPECT_TRUE(std::isnan(InterpolateAngle(1.0f, -std::numeric_limits<float>::infinity(), 0.5f)));
    const float difference = AngleDifference(0.0f, 1e30f);
    // The range leaves out -pi and includes +pi, as in the half-turn cases above.
    EXPECT_GT(difference, -Pi);
    EXPECT_LE(difference, Pi);
}
