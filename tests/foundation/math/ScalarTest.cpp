/*
 * Checks the scalar float helpers at the inputs where they are easiest to change by accident:
 * signed zeros, NaN, infinities, reversed bounds and arguments outside the domain of the inverse
 * functions. Tables drive the comparison, minimum, maximum and clamping tests. SameFloat judges
 * the results wherever a plain == would hide the sign of a zero or reject a NaN.
 */
#include "foundation/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();

// Compares the bit patterns, so that -0 differs from +0 and NaN equals NaN.
::testing::AssertionResult SameFloat(float actual, float expected)
{
    // The sign needs its own test because -0 == +0 holds. NaN payloads play no part: two NaNs of
    // the same sign match.
    if (std::signbit(actual) == std::signbit(expected) &&
        (actual == expected || (std::isnan(actual) && std::isnan(expected))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}
}

TEST(Scalar, FloatEquals)
{
    struct Case
    {
        float a;
        float b;
        bool equal;
    };
    // Passing either tolerance is enough. At 1e6 the relative one allows 1e6 * 1e-6 = 1, so a gap
    // of 0.5 passes and 2 does not; 1.00001 is 1e-5 away from 1, about ten times what either
    // allows.
    const Case cases[] = {
        {0.0f, -0.0f, true},
        {1.0f, 1.000001f, true},      // absolute tolerance 1e-6
        {0.0f, 1.1e-6f, false},       // beyond it, and too small for the relative one
        {1e6f, 1e6f + 0.5f, true},    // relative tolerance 1e-6 of the larger magnitude
        {1e6f, 1e6f + 2.0f, false},
        {-1e6f, -1e6f - 0.5f, true},
        {1.0f, 1.00001f, false},
        {NaN, NaN, false},
        {NaN, 1.0f, false},
        {Infinity, Infinity, false},  // the difference is NaN
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatEquals(c.a, c.b), c.equal) << c.a << " and " << c.b;
}

TEST(Scalar, MinAndMaxFollowTheSignOfTheDifference)
{
    struct Case
    {
        float a;
        float b;
        float min;
        float max;
    };
    // Argument order matters for ties and NaN, so std::min and std::max are no substitute:
    // std::min returns its first argument on a tie, and std::max returns its first when either one
    // is NaN.
    const Case cases[] = {
        {1.0f, 2.0f, 1.0f, 2.0f},
        {2.0f, 1.0f, 1.0f, 2.0f},
        // A tie returns the second argument from MinFloat and the first from MaxFloat.
        {0.0f, -0.0f, -0.0f, 0.0f},
        {-0.0f, 0.0f, 0.0f, -0.0f},
        // A NaN difference returns the first argument from MinFloat and the second from MaxFloat.
        {NaN, 1.0f, NaN, 1.0f},
        {1.0f, NaN, 1.0f, NaN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
        EXPECT_TRUE(SameFloat(MinFloat(c.a, c.b), c.min));
        EXPECT_TRUE(SameFloat(MaxFloat(c.a, c.b), c.max));
    }
}

TEST(Scalar, Clamp)
{
    struct Case
    {
        float value;
        float lower;
        float upper;
        float expected;
    };
    // The upper bound wins in the doubtful cases: NaN becomes the upper bound, and with reversed
    // bounds 1 and 0 the value 0.5 becomes 0.
    const Case cases[] = {
        {5.0f, 0.0f, 1.0f, 1.0f},  {-5.0f, 0.0f, 1.0f, 0.0f}, {0.25f, 0.0f, 1.0f, 0.25f},
        {NaN, 0.0f, 1.0f, 1.0f},   {0.5f, 1.0f, 0.0f, 0.0f},  {-Infinity, -1.0f, 1.0f, -1.0f},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameFloat(Clamp(c.value, c.lower, c.upper), c.expected)) << c.value << " in " << c.lower << " to " << c.upper;
}

TEST(Scalar, GuardedInverseSineAndCosine)
{
    // Arguments beyond 1 or -1 take the result of the nearer limit, where std::acos would return
    // NaN.
    EXPECT_EQ(SafeAcos(1.5f), 0.0f);
    EXPECT_EQ(SafeAcos(1.0f), 0.0f);
    EXPECT_EQ(SafeAcos(-2.0f), 3.1415927f);
    // NaN is treated like the lower limit -1, giving pi here and minus half pi from SafeAsin
    // below.
    EXPECT_EQ(SafeAcos(NaN), 3.1415927f);
    EXPECT_FLOAT_EQ(SafeAcos(0.5f), 1.0471976f);
    EXPECT_EQ(SafeAsin(2.0f), 1.5707964f);
    EXPECT_EQ(SafeAsin(-1.0f), -1.5707964f);
    EXPECT_EQ(SafeAsin(NaN), -1.5707964f);
    EXPECT_FLOAT_EQ(SafeAsin(0.5f), 0.5235988f);
}

TEST(Scalar, Classification)
{
    EXPECT_TRUE(IsNaN(NaN));
    EXPECT_TRUE(IsNaN(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsNaN(Infinity));
    EXPECT_FALSE(IsNaN(1.0));
    // IsNotFinite covers both infinities and NaN, while IsNaN rejects infinity.
    EXPECT_TRUE(IsNotFinite(Infinity));
    EXPECT_TRUE(IsNotFinite(-std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(IsNotFinite(NaN));
    // This is the largest finite float, so the limit itself still counts as finite.
    EXPECT_FALSE(IsNotFinite(3.4028235e38f));
    EXPECT_FALSE(IsNotFinite(0.0));
}
