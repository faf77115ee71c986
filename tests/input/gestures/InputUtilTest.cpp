/*
 * Checks the part of InputUtil that needs no drawing: its clock, the sample history of each
 * controller and two vector helpers. Samples carry their own number as position, so a value read
 * back tells which sample was returned after the ring has wrapped. Sums and averages walk back
 * from the newest sample.
 */
#include "input/gestures/InputUtil.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
// The velocity is twice the number and lies on another axis, so position and velocity can't be
// mistaken for each other.
MotionSample SampleAt(float x)
{
    MotionSample sample;
    sample.valid = true;
    sample.position = {x, 0.0f, 0.0f};
    sample.velocity = {0.0f, 2.0f * x, 0.0f};
    return sample;
}
} // namespace

TEST(InputUtilTest, TimeRunsFromTheLastReset)
{
    InputUtil util;
    EXPECT_FALSE(util.IsActive());
    util.Update(0.25f);
    util.Update(0.5f);
    // The frames' time alone does not make the utility active.
    EXPECT_FALSE(util.IsActive());
    // 0.25 and 0.5 add up without rounding, so an exact comparison is possible.
    EXPECT_EQ(util.GetTime(), 0.75f);
    util.Reset();
    EXPECT_FALSE(util.IsActive());
    EXPECT_EQ(util.GetTime(), 0.0f);
}

TEST(InputUtilTest, HistoryIsARingAddressedByAge)
{
    InputUtil util;
    // Three samples more than fit: numbers 1 to 3 are overwritten, leaving 4 to 515.
    for (int index = 1; index <= InputUtil::HISTORY_LENGTH + 3; ++index)
        util.AddSample(1, SampleAt(static_cast<float>(index)));

    EXPECT_EQ(util.GetSampleCount(1), InputUtil::HISTORY_LENGTH);
    EXPECT_EQ(util.GetSample(1, 0).position.x, 515.0f);
    EXPECT_EQ(util.GetSample(1, 2).position.x, 513.0f);
    EXPECT_EQ(util.GetSample(1, InputUtil::HISTORY_LENGTH).position.x, 515.0f) << "an age of a whole ring comes round";
    EXPECT_EQ(util.GetSampleAhead(1, 0).position.x, 4.0f) << "the oldest sample";
    EXPECT_FALSE(util.GetSample(0, 0).valid) << "each controller has its own history";
    EXPECT_FALSE(util.GetSample(4, 0).valid) << "no fifth controller";
    // A negative controller must be ignored; the sums below still see the history of controller 1
    // unchanged.
    util.AddSample(-1, SampleAt(1.0f));

    EXPECT_EQ(util.SumOfLast(1, 3, InputUtil::SampleVector::Position).x, 515.0f + 514.0f + 513.0f);
    // The velocities are 1030 and 1028, which average 1029.
    EXPECT_EQ(util.AverageOfLast(1, 2, InputUtil::SampleVector::Velocity).y, 1029.0f);
    EXPECT_EQ(util.AverageOfLast(2, 5, InputUtil::SampleVector::Position).x, 0.0f) << "no samples";
    util.AddSample(3, SampleAt(8.0f));
    // One sample of 8 divided by 4 gives 2, so samples that are missing count as zero.
    EXPECT_EQ(util.AverageOfLast(3, 4, InputUtil::SampleVector::Position).x, 2.0f) << "divided by the count asked for";
}

TEST(InputUtilTest, AnglesAndFrameComponents)
{
    struct AngleCase
    {
        Vector2 direction;
        float angle;
    };
    // Angles are measured from the positive y axis and grow towards positive x, which is why (2,
    // 0) gives a quarter turn. The zero vector has no direction and gives 0.
    const AngleCase cases[] = {
        {{0.0f, 3.0f}, 0.0f},
        {{2.0f, 0.0f}, std::numbers::pi_v<float> / 2.0f},
        {{-2.0f, 0.0f}, -std::numbers::pi_v<float> / 2.0f},
        {{-1.0f, -1.0f}, -3.0f * std::numbers::pi_v<float> / 4.0f},
        {{0.0f, 0.0f}, 0.0f},
    };
    for (const AngleCase& row : cases)
        EXPECT_NEAR(InputUtil::SignedAngle(row.direction), row.angle, 1e-6f) << row.direction.x << "," << row.direction.y;

    // The reference has length 5 but is normalised first, so the component along it is 3 and not
    // 15. The other two axes aren't fixed by the reference, so only the total length is checked: 1
    // + 4 + 9 = 14.
    const Vector3 components = InputUtil::ComponentsInFrame({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(components.z, 3.0f, 1e-6f) << "w is the reference direction";
    EXPECT_NEAR(components.LengthSquared(), 14.0f, 1e-5f) << "the frame is orthonormal";
}
