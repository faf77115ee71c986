/*
 * Checks float-array vector routines against results worked out by hand: lengths, products,
 * in-place updates, normalising, near equality, perpendicular pairs and point-to-box distances.
 * Inputs with small whole numbers allow exact comparison, while results that go through a square
 * root or a division get a tolerance. The table-driven tests state the expected answer beside each
 * input, so a new edge case is one more row.
 */
#include "animation/math/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace anim;

TEST(VectorMath, Routines)
{
    const float a[3] = {1, 2, 3};
    const float b[3] = {4, -5, 6};
    float out[3];
    EXPECT_EQ(VectorLengthSquared(a), 14.0f);
    EXPECT_FLOAT_EQ(VectorLength(b), std::sqrt(77.0f));
    EXPECT_EQ(DotVectors(a, b), 12.0f);
    EXPECT_EQ(VectorDistanceSquared(a, b), 9.0f + 49.0f + 9.0f);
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
    // The three calls build on one buffer: a + 2b is (9, -8, 15), adding -2b brings back a = (1,
    // 2, 3), and halving leaves (0.5, 1, 1.5).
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
    // A length of 0.000005 counts as zero: the vector is cleared and 0 returned, so no direction
    // is made out of rounding noise.
    float tiny[3] = {0.000005f, 0, 0};
    EXPECT_EQ(NormalizeVectorOrZero(tiny), 0.0f);
    EXPECT_EQ(tiny[0], 0.0f);

    const float a[4] = {1, 2, 3, 4};
    const float b[4] = {1.25f, 2, 3.25f, 4};
    // The tolerance bounds the sum of the absolute differences, not each one: 0.25 + 0.25 = 0.5
    // passes under 0.51 and fails at 0.5. With a count of 2 the third component is left out, so
    // 0.25 passes under 0.26.
    EXPECT_TRUE(IsNearlyEqual(4, a, b, 0.51f));
    EXPECT_FALSE(IsNearlyEqual(4, a, b, 0.5f)); // strictly below
    EXPECT_TRUE(IsNearlyEqual(2, a, b, 0.26f));
}

TEST(VectorMath, NearEqualityAnswersAsTheWholeSumWould)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float a[3];
        float b[3];
        float tolerance;
        bool nearlyEqual;
    };
    // Stopping early must not change the answer. In the fourth row the first two terms reach only
    // 0.0008 and the third makes 0.0011. A NaN sum compares false with everything, so it has to
    // end as not equal wherever the NaN stands.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 0.001f, true},
        {{0, 0, 0}, {0, 0, 0}, 0.0f, false},           // 0 is not strictly below 0
        {{-0.0f, 1, 0}, {0.0f, 1, -0.0f}, 0.001f, true},
        {{0.0004f, 0.0004f, 0.0003f}, {0, 0, 0}, 0.001f, false}, // the last term tips it
        {{5, 0, 0}, {0, 0, 0}, 0.001f, false},        // the first term decides
        {{0, 0, nan}, {0, 0, 0}, 0.001f, false},
        {{nan, 0, 0}, {0, 0, 0}, 0.001f, false},
        {{infinity, 0, 0}, {infinity, 0, 0}, 0.001f, false}, // inf - inf is NaN
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNearlyEqual(3, c.a, c.b, c.tolerance), c.nearlyEqual)
            << c.a[0] << " " << c.a[1] << " " << c.a[2] << " within " << c.tolerance;
}

TEST(VectorMath, PerpendicularPairsAreOrthonormal)
{
    const float vectors[][3] = {{1, 0, 0}, {0, -3, 0}, {0, 0, 2}, {1, 1, 1}, {0.3f, -0.9f, 0.2f}, {2, 2, 0}};
    for (const auto& v : vectors)
    {
        float tangent[3];
        float bitangent[3];
        PerpendicularPair(v, tangent, bitangent);
        EXPECT_NEAR(VectorLength(tangent), 1, 1e-6f);
        EXPECT_NEAR(VectorLength(bitangent), 1, 1e-6f);
        EXPECT_NEAR(DotVectors(tangent, v), 0, 1e-6f);
        EXPECT_NEAR(DotVectors(bitangent, v), 0, 1e-6f);
        EXPECT_NEAR(DotVectors(tangent, bitangent), 0, 1e-6f);
        float flipped[3];
        float same[3];
        PerpendicularPairFlipped(v, flipped, same);
        EXPECT_FLOAT_EQ(flipped[0], -tangent[0]);
        EXPECT_FLOAT_EQ(same[1], bitangent[1]);
    }
    // x wins ties with y: (1, 1, 1) with x zeroed gives (0, 1, 1) x (2, 2, 0) = (-2, 2, -2).
    const float tie[3] = {2, 2, 0};
    float tangent[3];
    float bitangent[3];
    PerpendicularPair(tie, tangent, bitangent);
    const float third = 1 / std::sqrt(3.0f);
    EXPECT_NEAR(tangent[0], -third, 1e-6f);
    EXPECT_NEAR(tangent[1], third, 1e-6f);
    // The sign of z is what shows the tie rule: zeroing y instead would give (1, 0, 1) x (2, 2, 0)
    // = (-2, 2, 2).
    EXPECT_NEAR(tangent[2], -third, 1e-6f);
}

TEST(VectorMath, PointBoxDistances)
{
    const float boxMin[3] = {0, 0, 0};
    const float boxMax[3] = {2, 4, 6};
    struct Case
    {
        float point[3];
        float outside;
        float farthest;
    };
    // Expected values are sums of squares per axis. For (-1, 5, 3) the point lies 1 outside in x
    // and in y, and the farther faces are 3, 5 and 3 away.
    const Case cases[] = {
        {{1, 1, 1}, 0, 1 + 9 + 25},
        {{-1, 5, 3}, 1 + 1, 9 + 25 + 9},
        {{3, 2, 7}, 1 + 1, 9 + 4 + 49},
    };
    for (const Case& c : cases)
    {
        const PointBoxDistance distances = PointBoxDistances(boxMin, boxMax, c.point);
        EXPECT_FLOAT_EQ(distances.outsideSquared, c.outside);
        EXPECT_FLOAT_EQ(distances.farthestFacesSquared, c.farthest);
    }
}
