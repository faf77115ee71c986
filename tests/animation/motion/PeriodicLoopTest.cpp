#include "animation/motion/PeriodicLoop.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace anim;

namespace
{
const float HalfCircle = std::acos(-1.0f);

// A walk in a circle of radius 2 on the ground, turning about the up axis y (a quarter turn per second)
// and rising 0.5 per second.
const periodic_loop WalkLoop = {2.0f, HalfCircle / 2, 0.5f, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};

void ExpectVector(const float* actual, float x, float y, float z, float tolerance)
{
    EXPECT_NEAR(actual[0], x, tolerance);
    EXPECT_NEAR(actual[1], y, tolerance);
    EXPECT_NEAR(actual[2], z, tolerance);
}
} // namespace

TEST(PeriodicLoop, SweepsTheCircleWhileAdvancingAlongTheAxis)
{
    float moved[3], turned[3];
    ComputePeriodicLoopVector(WalkLoop, 1.0f, moved); // a quarter of the circle
    ExpectVector(moved, -2, 0.5f, 2, 1e-6f);
    ComputePeriodicLoopLog(WalkLoop, 1.0f, turned);
    ExpectVector(turned, 0, HalfCircle / 2, 0, 0);

    ComputePeriodicLoopVector(WalkLoop, 4.0f, moved); // the whole circle: only the advance is left
    ExpectVector(moved, 0, 2, 0, 1e-5f);

    ComputePeriodicLoopVector(WalkLoop, -1.0f, moved); // backwards: sine odd, cosine even
    ExpectVector(moved, -2, -0.5f, -2, 1e-6f);
    ComputePeriodicLoopLog(WalkLoop, -1.0f, turned);
    ExpectVector(turned, 0, -HalfCircle / 2, 0, 0);

    ComputePeriodicLoopVector(WalkLoop, 0.0f, moved);
    ExpectVector(moved, 0, 0, 0, 0);
}

TEST(PeriodicLoop, WithoutTurningItIsPureAdvance)
{
    periodic_loop straight = WalkLoop;
    straight.dAngle = 0;
    float moved[3], turned[3];
    ComputePeriodicLoopVector(straight, 3.0f, moved);
    ExpectVector(moved, 0, 1.5f, 0, 0);
    ComputePeriodicLoopLog(straight, 3.0f, turned);
    ExpectVector(turned, 0, 0, 0, 0);
}
