/*
 * Exercises the two clocks of a control: the control clock, set from outside, and the local clip
 * clock derived from it. Advancing stores the difference as pending; the next read multiplies it
 * by the playback rate, adds it to the clip clock, wraps at loop seams where looping can go on in
 * that direction, and clears the pending amount. Placing, aligning, shifting and moving without
 * playing change clocks outside that path. Spans in control seconds and the effect of a rate
 * change on fades and completion are covered as well.
 */
#include "animation/control/ControlClock.h"
#include "animation/control/ControlSettings.h"
#include "animation/control/ControlWeight.h"
#include "tests/animation/control/ControlPointer.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace anim;
using namespace modelfile;

namespace
{
constexpr float Start = 10.0f;

std::uint32_t ClockBits(float value)
{
    // Copying the bytes is the well-defined way to see a float's bits; reading it through a cast
    // pointer would break the aliasing rules.
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(ControlClockTest, ClockSettingsBeforeAReadAddUpTimesTheRate)
{
    ControlPointer control(MakeControl(Start, 10.0f));
    control->PlaybackRate = 0.5f;
    // The pending differences are 1 and 2 seconds, so the read gives (1 + 2) * 0.5 = 1.5.
    AdvanceControlTo(*control, Start + 1.0f);
    AdvanceControlTo(*control, Start + 3.0f);
    EXPECT_FLOAT_EQ(control->ClipClock, 0.0f) << "setting the clock alone must not move the local clock";
    EXPECT_FLOAT_EQ(ReadControlClipClock(*control), 1.5f);
    EXPECT_FLOAT_EQ(control->PendingClockDelta, 0.0f);

    // Jumps from 13 to 17 without a pending difference, so the second that follows adds just 0.5
    // and gives 2.0.
    MoveControlClockWithoutPlaying(*control, Start + 7.0f);
    EXPECT_FLOAT_EQ(ReadControlClipClock(*control), 1.5f);
    AdvanceControlTo(*control, Start + 8.0f);
    EXPECT_FLOAT_EQ(ReadControlClipClock(*control), 2.0f);
}

// The local clock moves by delta from 0 in loop `loop` of `total` (0 loops for ever); reading wraps it
// only when looping can continue in that direction.
struct LoopCase
{
    const char* name;
    float delta;
    float rate;
    float length;
    std::int32_t loop;
    std::int32_t total;
    std::int32_t loopAfter;
    float clockAfter;
    float clampedAfter;
};

// Going back takes one loop more than the whole loops passed: -1.0 in a clip of 1.0 goes from loop
// 3 to loop 1 and ends at 1.0, not 0. Going forwards stops at the last loop: 5.5 from loop 0 of 3
// can cross two seams and leaves 3.5, which the clamped read holds at the length.
const LoopCase LoopCases[] = {
    {"back into the previous loop", -0.25f, 1.0f, 1.0f, 2, 4, 1, 0.75f, 0.75f},
    {"before the first loop stays put", -0.25f, 1.0f, 1.0f, 0, 4, 0, -0.25f, 0.0f},
    {"exactly one loop back, endless", -1.0f, 1.0f, 1.0f, 3, 0, 1, 1.0f, 1.0f},
    {"forwards over two seams, endless", 2.5f, 1.0f, 1.0f, 0, 0, 2, 0.5f, 0.5f},
    {"forwards past the last loop", 5.5f, 1.0f, 1.0f, 0, 3, 2, 3.5f, 1.0f},
    {"within the last loop stays put", 1.5f, 1.0f, 1.0f, 2, 3, 2, 1.5f, 1.0f},
    {"backwards play wraps down", 0.5f, -1.0f, 2.0f, 1, 2, 0, 1.5f, 1.5f},
    {"exactly at the end wraps", 2.0f, 1.0f, 2.0f, 0, 2, 1, 0.0f, 0.0f},
    {"clip without length is not wrapped", 0.5f, 1.0f, 0.0f, 0, 0, 0, 0.5f, 0.0f},
    {"clip of negative length is not wrapped", -0.5f, 1.0f, -1.0f, 1, 0, 1, -0.5f, 0.0f},
};

TEST(ControlClockTest, ReadsWrapIntoTheLoopTheClockReached)
{
    for (const LoopCase& c : LoopCases)
    {
        SCOPED_TRACE(c.name);
        ControlPointer control(MakeControl(Start, c.length));
        control->PlaybackRate = c.rate;
        SetControlCurrentLoop(*control, c.loop);
        SetControlLoopTotal(*control, c.total);
        AdvanceControlTo(*control, Start + c.delta);
        // This first read applies the pending difference and wraps, so the two reads after it see
        // a settled control.
        EXPECT_FLOAT_EQ(ReadControlClipClock(*control), c.clockAfter);
        EXPECT_EQ(ReadControlCurrentLoop(*control), c.loopAfter);
        EXPECT_FLOAT_EQ(ReadControlClipClockClamped(*control), c.clampedAfter);
    }
}

TEST(ControlClockTest, NormalisingOnDemandClampsToTheLoopsThereAre)
{
    ControlPointer control(MakeControl(Start, 1.0f));
    SetControlLoopTotal(*control, 4);
    PlaceControlClipClock(*control, -0.25f);
    NormalizeControlLoop(*control);
    EXPECT_EQ(control->CurrentLoop, 0) << "no loop before the first";
    EXPECT_FLOAT_EQ(control->ClipClock, -0.25f);

    // At a length of 1 this is 1e30 loops, far more than a 32-bit loop count can hold, so the
    // check is on the sign and not on a number.
    PlaceControlClipClock(*control, 1.0e30f);
    SetControlLoopTotal(*control, 0);
    NormalizeControlLoop(*control);
    EXPECT_GT(control->CurrentLoop, 0) << "a huge clock must not overflow the loop count";
}

TEST(ControlClockTest, AligningPutsTheClipClockWhereTheReferenceSays)
{
    ControlPointer control(MakeControl(Start, 1.0f));
    control->PlaybackRate = 2.0f;
    SetControlLoopTotal(*control, 0);
    // Leaves 5 seconds pending. Aligning must discard them, or the last read would add 5 * 2 = 10
    // more local seconds.
    AdvanceControlTo(*control, Start + 5.0f);
    AlignControlClipClock(*control, 20.0f, 21.0f, 0.25f, 4);
    // 0.25 - (21 - 20) * 2 = -1.75: two loops back from loop 4.
    EXPECT_EQ(control->CurrentLoop, 2);
    // -1.75 plus two loops of 1.0 gives 0.25. That equals the value passed in because one second
    // at rate 2 is exactly two loops.
    EXPECT_FLOAT_EQ(control->ClipClock, 0.25f);
    EXPECT_FLOAT_EQ(control->ControlClock, 20.0f);
    EXPECT_FLOAT_EQ(ReadControlClipClock(*control), 0.25f) << "the earlier pending difference is dropped";
}

TEST(ControlClockTest, LoopDirectionsFollowTheLoopAndTheNoWrapFlag)
{
    ControlPointer control(MakeControl(Start, 1.0f));
    SetControlLoopTotal(*control, 3);
    struct Case
    {
        std::int32_t loop;
        std::int32_t total;
        bool noWrap;
        bool underflow;
        bool overflow;
    };
    // Going back needs a loop before the current one and going on needs one after it, so loop 2 of
    // 3 allows the first but not the second. A total of 0 is endless and allows both at loop 5.
    // The no-wrap flag switches both off.
    const Case cases[] = {
        {0, 3, false, false, true}, {1, 3, false, true, true}, {2, 3, false, true, false},
        {0, 1, false, false, false}, {5, 0, false, true, true}, {1, 3, true, false, false},
    };
    for (const Case& c : cases)
    {
        SetControlCurrentLoop(*control, c.loop);
        SetControlLoopTotal(*control, c.total);
        SetControlNoLoopWrap(*control, c.noWrap);
        const ControlLoopDirection directions = ControlLoopDirections(*control);
        EXPECT_EQ(directions.canUnderflow, c.underflow) << c.loop << " of " << c.total;
        EXPECT_EQ(directions.canOverflow, c.overflow) << c.loop << " of " << c.total;
    }

    // The last case left the flag on and the total at 3. With the flag off, 1.5 seconds cross one
    // seam, from loop 0 into loop 1, which has a loop before it.
    SetControlNoLoopWrap(*control, false);
    SetControlCurrentLoop(*control, 0);
    AdvanceControlTo(*control, Start + 1.5f);
    EXPECT_TRUE(ReadControlLoopDirections(*control).canUnderflow) << "the read moved the control into loop 1";
}

TEST(ControlClockTest, SpansInControlSeconds)
{
    struct Case
    {
        const char* name;
        float rate;
        std::int32_t loop;
        std::int32_t total;
        float clipClock;
        float oneLoop;
        float totalSpan;
        float remaining;
    };
    const float infinite = InfiniteControlDuration;
    // The clip is 4.0 long. Forwards at rate 2 from 1.0 in loop 1 of 3, 3 remain in this loop and
    // 4 in the next, so 7 / 2 = 3.5. Backwards it is 1 + 4 = 5, so 2.5. A position beyond the end
    // it plays towards gives 0 and not a negative span.
    const Case cases[] = {
        {"forwards", 2.0f, 1, 3, 1.0f, 2.0f, 6.0f, 3.5f},
        {"backwards", -2.0f, 1, 3, 1.0f, 2.0f, 6.0f, 2.5f},
        {"beyond the last loop", 1.0f, 3, 3, 1.0f, 4.0f, 12.0f, 0.0f},
        {"before the first loop backwards", -1.0f, -1, 3, 1.0f, 4.0f, 12.0f, 0.0f},
        {"endless", 1.0f, 0, 0, 1.0f, 4.0f, infinite, infinite},
        {"standing still", 0.0f, 0, 3, 1.0f, infinite, infinite, infinite},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ControlPointer control(MakeControl(Start, 4.0f));
        control->PlaybackRate = c.rate;
        SetControlCurrentLoop(*control, c.loop);
        SetControlLoopTotal(*control, c.total);
        PlaceControlClipClock(*control, c.clipClock);
        EXPECT_FLOAT_EQ(ControlOneLoopSpan(*control), c.oneLoop);
        EXPECT_FLOAT_EQ(ControlTotalSpan(*control), c.totalSpan);
        EXPECT_FLOAT_EQ(ControlRemainingSpan(*control), c.remaining);
    }
    // The constant is a large finite float and not the IEEE infinity, so isinf does not recognise
    // it.
    EXPECT_EQ(ClockBits(InfiniteControlDuration), 0x7F0FFFFFu);
}

TEST(ControlClockTest, RateChangesKeepScaledEventsAtTheirLocalTime)
{
    struct Case
    {
        const char* name;
        bool fadeScales;
        bool completionScales;
        float fadeInEnd;
        float completion;
    };
    // The rate changes at clock 10. The fade end is 4 seconds away and at rate 2 comes after 2,
    // giving 12; the completion is 10 away and comes after 5, giving 15.
    const Case cases[] = {
        {"fades scale", true, false, 12.0f, 20.0f},
        {"nothing scales", false, false, 14.0f, 20.0f},
        {"completion scales", false, true, 14.0f, 15.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ControlPointer control(MakeControl(Start, 1.0f));
        FadeControlIn(*control, 4.0f, false);
        SetControlCompletion(*control, 20.0f);
        SetControlFadeScalesWithRate(*control, c.fadeScales);
        SetControlCompletionScalesWithRate(*control, c.completionScales);
        ChangeControlPlaybackRate(*control, 2.0f);
        EXPECT_FLOAT_EQ(control->FadeInStart, 10.0f);
        EXPECT_FLOAT_EQ(control->FadeInEnd, c.fadeInEnd);
        EXPECT_FLOAT_EQ(control->CompletionClock, c.completion);
        EXPECT_FLOAT_EQ(ControlPlaybackRate(*control), 2.0f);
    }
}

TEST(ControlClockTest, RateOfZeroWarnsAndStillApplies)
{
    CapturedRuntimeLog log;
    ControlPointer control(MakeControl(Start, 1.0f));
    // Written directly, so nothing is rescaled yet. With an old rate of 1 the multiplication would
    // not show and the completion would stay at 14.
    control->PlaybackRate = 2.0f;
    SetControlCompletion(*control, 14.0f);
    SetControlCompletionScalesWithRate(*control, true);
    ChangeControlPlaybackRate(*control, 0.0f);
    EXPECT_FLOAT_EQ(control->PlaybackRate, 0.0f);
    EXPECT_FLOAT_EQ(ReadControlCompletionClock(*control), 18.0f) << "10 + (14 - 10) * 2, no division";
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, RuntimeLogType::Warning);
    EXPECT_EQ(log.Entries()[0].origin, LogOrigin::Control);
    EXPECT_EQ(log.Entries()[0].message, "Control speed of 0, cannot properly recompute local clock!\n");
}

TEST(ControlClockTest, ShiftingMovesEveryStoredClock)
{
    ControlPointer first(MakeControl(Start, 1.0f));
    ControlPointer second(MakeControl(100.0f, 1.0f));
    FadeControlIn(*first, 2.0f, false);
    FadeControlOut(*first, 3.0f);
    SetControlCompletion(*first, 13.0f);
    // Takes no control as argument and moves both, adding -10 to their absolute clocks; the clip
    // clock is a local time and stays put.
    ShiftAllControlClocks(-10.0f);
    EXPECT_FLOAT_EQ(first->ControlClock, 0.0f);
    EXPECT_FLOAT_EQ(first->CompletionClock, 3.0f);
    EXPECT_FLOAT_EQ(first->FadeInStart, 0.0f);
    EXPECT_FLOAT_EQ(first->FadeInEnd, 2.0f);
    EXPECT_FLOAT_EQ(first->FadeOutStart, 0.0f);
    EXPECT_FLOAT_EQ(first->FadeOutEnd, 3.0f);
    EXPECT_FLOAT_EQ(second->ControlClock, 90.0f);
    EXPECT_FLOAT_EQ(ReadControlClipClock(*second), 0.0f) << "shifting is not playing";
}
} // namespace
