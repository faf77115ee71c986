/*
 * Checks what a control contributes: its blend weight times a fade factor, or nothing once it
 * stops playing. The factor comes from ease curves of four values, stored as packed bytes and
 * evaluated between a start and an end clock, for a fade in, a fade out, or both with a bridge
 * between them. FactorAt moves the control's clock for good, so later steps in a test build on
 * earlier ones.
 */
#include "animation/control/ControlClock.h"
#include "animation/control/ControlSettings.h"
#include "animation/control/ControlWeight.h"
#include "tests/animation/control/ControlPointer.h"

#include <gtest/gtest.h>

using namespace anim;

namespace
{
constexpr float WeightStart = 10.0f;
// Ease values go through bytes: 1/255 is the finest step.
constexpr float EaseTolerance = 1.0f / 255.0f;

float FactorAt(gr2_control& control, float clock)
{
    AdvanceControlTo(control, clock);
    return ControlFadeFactor(control);
}

TEST(ControlWeightTest, EaseCurvesAreBernsteinCubicsOverTheirClocks)
{
    const float rising[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float bumped[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    struct Case
    {
        const float* values;
        float start;
        float end;
        float t;
        float expected;
    };
    // For 0, 0, 1, 1 at three quarters of the way, 3 * 0.5625 * 0.25 + 0.421875 = 0.84375. Outside
    // its clocks a curve holds its end values. With equal clocks it becomes a step that already
    // has the last value at 5 itself.
    const Case cases[] = {
        {rising, 10.0f, 12.0f, 9.0f, 0.0f},   {rising, 10.0f, 12.0f, 11.0f, 0.5f},
        {rising, 10.0f, 12.0f, 11.5f, 0.84375f}, {rising, 10.0f, 12.0f, 13.0f, 1.0f},
        {bumped, 0.0f, 1.0f, 0.5f, 0.75f},    {rising, 5.0f, 5.0f, 4.0f, 0.0f},
        {rising, 5.0f, 5.0f, 5.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EvaluateEaseCurve(c.values, c.start, c.end, c.t), c.expected) << c.t;
}

TEST(ControlWeightTest, EaseValuesPackIntoOneByteEach)
{
    const float values[4] = {0.0f, 0.5f, 1.0f, 2.0f};
    const std::uint32_t packed = PackEaseCurve(values);
    // The first value takes the lowest byte, so from low to high the bytes are 00, 80, FF, FF.
    EXPECT_EQ(packed, 0xFFFF8000u) << "0.5 rounds to 128; a value above 1 is held at 255";
    float unpacked[4];
    UnpackEaseCurve(packed, unpacked);
    EXPECT_FLOAT_EQ(unpacked[1], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(unpacked[3], 1.0f);
}

TEST(ControlWeightTest, EaseInFromZeroReachesFullWeightAtItsEnd)
{
    ControlPointer control(MakeControl(WeightStart, 1.0f));
    control->BlendWeight = 0.5f;
    EXPECT_FLOAT_EQ(FadeControlIn(*control, 2.0f, false), 12.0f);
    EXPECT_TRUE(ControlHasFlag(*control, ControlFlag::FadingIn));
    const float clocks[] = {10.0f, 11.0f, 12.0f, 20.0f};
    const float factors[] = {0.0f, 0.5f, 1.0f, 1.0f};
    for (int index = 0; index < 4; ++index)
    {
        EXPECT_NEAR(FactorAt(*control, clocks[index]), factors[index], EaseTolerance) << clocks[index];
        // Blend weight and factor multiply: at clock 11 that is 0.5 * 0.5 = 0.25.
        EXPECT_NEAR(ControlContribution(*control), 0.5f * factors[index], EaseTolerance) << clocks[index];
    }
}

TEST(ControlWeightTest, FadingOutHalfwayThroughAnEaseInContinuesFromTheCurrentMultiplier)
{
    ControlPointer control(MakeControl(WeightStart, 1.0f));
    FadeControlIn(*control, 2.0f, false);
    const float halfway = FactorAt(*control, 11.0f);
    // Fading out clears FadingIn, so the new curve has to take over the multiplier reached at 11,
    // about 0.5; starting from 1 would make the weight jump. From there it falls to 0 at 12,
    // passing 0.25 at 11.5.
    EXPECT_FLOAT_EQ(FadeControlOut(*control, 1.0f), 12.0f);
    EXPECT_FALSE(ControlHasFlag(*control, ControlFlag::FadingIn));
    EXPECT_NEAR(ControlFadeFactor(*control), halfway, EaseTolerance) << "no jump to 1";
    EXPECT_NEAR(FactorAt(*control, 11.5f), halfway * 0.5f, EaseTolerance);
    EXPECT_NEAR(FactorAt(*control, 13.0f), 0.0f, EaseTolerance) << "an ease-out holds its last value";

    const float restart = FadeControlIn(*control, 2.0f, true);
    EXPECT_FLOAT_EQ(restart, 15.0f);
    EXPECT_NEAR(ControlFadeFactor(*control), 0.0f, EaseTolerance) << "from-current starts from the faded value";
}

TEST(ControlWeightTest, FadingOutThenInAgainBridgesTheGapInAStraightLine)
{
    ControlPointer control(MakeControl(WeightStart, 1.0f));
    const float out[4] = {1.0f, 1.0f, 0.2f, 0.2f};
    const float in[4] = {0.6f, 0.6f, 1.0f, 1.0f};
    SetControlFadeOutCurve(*control, 10.0f, 12.0f, out);
    SetControlFadeInCurve(*control, 14.0f, 16.0f, in);
    // Both flags are set by hand because FadeControlOut clears FadingIn, and the bridge needs the
    // two curves active together.
    SetControlFadingOut(*control, true);
    SetControlFadingIn(*control, true);
    EXPECT_NEAR(FactorAt(*control, 10.0f), 1.0f, EaseTolerance);
    EXPECT_NEAR(FactorAt(*control, 12.0f), 0.2f, EaseTolerance);
    EXPECT_NEAR(FactorAt(*control, 13.0f), 0.4f, EaseTolerance) << "halfway between 0.2 and 0.6";
    EXPECT_NEAR(FactorAt(*control, 16.0f), 1.0f, EaseTolerance);
    EXPECT_NEAR(FactorAt(*control, 30.0f), 1.0f, EaseTolerance);
}

TEST(ControlWeightTest, AStoppedControlContributesNothing)
{
    ControlPointer control(MakeControl(WeightStart, 1.0f));
    EXPECT_TRUE(ControlContributes(*control));
    control->BlendWeight = 0.0f;
    EXPECT_FALSE(ControlContributes(*control));
    // The weight is nonzero again, so the zero contribution below comes from the cleared Playing
    // flag.
    control->BlendWeight = 0.7f;
    control->Flags &= ~ControlFlag::Playing;
    EXPECT_FALSE(ControlEnabled(*control));
    EXPECT_FALSE(ControlContributes(*control));
    EXPECT_FLOAT_EQ(ControlContribution(*control), 0.0f);
}
} // namespace
