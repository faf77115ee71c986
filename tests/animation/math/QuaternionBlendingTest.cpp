/*
 * Checks an arc cosine, a weighted spherical blend of two quaternions and a pass that gives
 * neighbouring quaternions matching signs. Quaternions are stored x, y, z, w, and since q and -q
 * are the same rotation, much of the checking is about which sign comes out.
 */
#include "animation/math/QuaternionBlending.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace anim;

namespace
{
const float Pi = std::acos(-1.0f);

std::vector<float> AboutZ(float angle)
{
    return {0, 0, std::sin(angle / 2), std::cos(angle / 2)};
}

TEST(QuaternionBlending, ArcCosCoversTheWholeRange)
{
    EXPECT_EQ(ArcCos(0), 1.5707964f);
    EXPECT_EQ(ArcCos(1), 0.0f);
    EXPECT_FLOAT_EQ(ArcCos(-1), Pi);
    EXPECT_FLOAT_EQ(ArcCos(0.5f), Pi / 3);
}

TEST(QuaternionBlending, WeightedSlerpFollowsTheShorterArc)
{
    struct Case
    {
        const char* name;
        std::vector<float> a;
        std::vector<float> b;
        float t;
        std::vector<float> expected;
    };
    const std::vector<float> identity = {0, 0, 0, 1};
    const std::vector<float> quarter = AboutZ(Pi / 2);
    const std::vector<float> negatedQuarter = {-quarter[0], -quarter[1], -quarter[2], -quarter[3]};
    // For the negated quarter turn the dot product with the identity is negative. The blend takes
    // the shorter arc and keeps b's sign, so the result is the negated eighth turn. In the last
    // case half of sin(0.0005) is 0.00025.
    const Case cases[] = {
        {"halfway along a quarter turn", identity, quarter, 0.5f, AboutZ(Pi / 4)},
        {"start", identity, quarter, 0.0f, identity},
        {"end", identity, quarter, 1.0f, quarter},
        {"b in the other hemisphere", identity, negatedQuarter, 0.5f, {0, 0, -std::sin(Pi / 8), -std::cos(Pi / 8)}},
        {"nearly equal blends linearly", identity, AboutZ(0.001f), 0.5f, {0, 0, 0.00025f, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float out[4];
        WeightedSlerp(out, 1 - c.t, c.a.data(), c.t, c.b.data());
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << i;
    }
}

TEST(QuaternionBlending, AligningFlipsQuaternionsIntoTheirPredecessorsHemisphere)
{
    struct Case
    {
        std::vector<float> input;
        std::vector<float> expected;
    };
    // The first quaternion is never changed, even with w = -1. A later one flips only on a
    // negative dot product, so the last case, with dot product 0, stays as it is.
    const Case cases[] = {
        {{0, 0, 0, 1, 0, 0, 0, -1}, {0, 0, 0, 1, 0, 0, 0, 1}},
        {{0, 0, 0, -1, 0, 0, 0, -1}, {0, 0, 0, -1, 0, 0, 0, -1}},
        // Each compares with its already flipped predecessor.
        {{0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {{1, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        std::vector<float> q = c.input;
        AlignQuatHemispheres(static_cast<std::int32_t>(q.size() / 4), q.data());
        EXPECT_EQ(q, c.expected);
    }
}
} // namespace
