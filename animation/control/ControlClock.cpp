/*
 * Keeps a control's local clock and loop index in step with its control clock. Advancing only adds
 * to PendingClockDelta; reads that need local time call UpdateClipClock, which scales the sum by
 * the playback rate, adds it to ClipClock and wraps through NormalizeControlLoop. Such reads
 * therefore change the control, while functions that take it const see the state left by the last
 * update. Functions on a single control take no lock, so callers must keep other threads off it
 * themselves.
 */
#include "animation/control/ControlClock.h"

#include "animation/control/Control.h"
#include "animation/control/ControlLifetime.h"
#include "animation/runtime/AnimationRuntimeLock.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace anim
{
namespace
{
constexpr const char* ControlClockSourceFile = "gr2_control";

bool LoopCanContinueBackwards(const gr2_control& control)
{
    // A LoopTotal of 0 means endless. Otherwise loops run from 0 to LoopTotal - 1: with 3 loops,
    // loop 0 cannot go further back and loop 2 cannot go further on.
    return control.LoopTotal == 0 || control.CurrentLoop > 0;
}

bool LoopCanContinueForwards(const gr2_control& control)
{
    return control.LoopTotal == 0 || control.CurrentLoop < control.LoopTotal - 1;
}

// Folds the pending control-clock difference into the local clock.
void UpdateClipClock(gr2_control& control)
{
    if (control.PendingClockDelta == 0.0f)
        return;
    // The whole pending sum is scaled by the rate in force now, not by the rate at each advance: a
    // sum of 0.5 at rate 2 adds 1.0.
    control.ClipClock += control.PlaybackRate * control.PendingClockDelta;
    // A clock exactly at ClipLength already belongs to the next loop. When no loop is left in that
    // direction the clock is not wrapped and runs on past the clip's end.
    if ((control.ClipClock < 0.0f && LoopCanContinueBackwards(control)) ||
        (control.ClipClock >= control.ClipLength && LoopCanContinueForwards(control)))
        NormalizeControlLoop(control);
    // Cleared so that a second read without an advance in between adds nothing.
    control.PendingClockDelta = 0.0f;
}

// A stored control clock moved so that it keeps its local time under the new rate.
float RescaledClock(float controlClock, float clock, float oldRate, float newRate)
{
    // With a new rate of 0 the division is left out, and the offset becomes the local distance
    // itself.
    if (newRate == 0.0f)
        return controlClock + (clock - controlClock) * oldRate;
    // The local distance to the event stays the same. With the control clock at 10, an event at 14
    // and a rate going from 1 to 2, the event moves to 10 + 4 * 1 / 2 = 12, still 4 local seconds
    // away.
    return controlClock + (clock - controlClock) * oldRate / newRate;
}
} // namespace

void AdvanceControlTo(gr2_control& control, float clock)
{
    // The difference must be taken before ControlClock is overwritten. Advances add up, so going
    // from 1.0 to 1.25 to 1.5 leaves 0.5 pending; a clock set backwards gives a negative
    // difference.
    control.PendingClockDelta += clock - control.ControlClock;
    control.ControlClock = clock;
}

void MoveControlClockWithoutPlaying(gr2_control& control, float clock)
{
    control.ControlClock = clock;
}

void PlaceControlClipClock(gr2_control& control, float local)
{
    // Time advanced but not yet folded in is dropped, or the next read would add it on top of the
    // new position.
    control.PendingClockDelta = 0.0f;
    control.ClipClock = local;
}

void AlignControlClipClock(gr2_control& control, float clock, float referenceClock, float localAtReference,
                           std::int32_t loopIndex)
{
    control.PendingClockDelta = 0.0f;
    control.ControlClock = clock;
    control.CurrentLoop = loopIndex;
    // With clock 10, referenceClock 12, localAtReference 3 and rate 1 this gives 3 - 2 = 1, and
    // advancing to 12 brings it to 3. The result may lie outside the clip, so the wrap follows; it
    // counts from CurrentLoop, which must be set before it.
    control.ClipClock = localAtReference - (referenceClock - clock) * control.PlaybackRate;
    NormalizeControlLoop(control);
}

float ReadControlClipClock(gr2_control& control)
{
    UpdateClipClock(control);
    return control.ClipClock;
}

float ReadControlClipClockClamped(gr2_control& control)
{
    // Read before the length test, so the pending time is folded in even when the answer is 0.
    const float local = ReadControlClipClock(control);
    // A damaged clip length below 0 would hand std::clamp reversed bounds, which it leaves undefined, and a NaN
    // one would let any clock through unclamped; both read as an empty clip.
    if (!(control.ClipLength > 0.0f))
        return 0.0f;
    return std::clamp(local, 0.0f, control.ClipLength);
}

std::int32_t ReadControlCurrentLoop(gr2_control& control)
{
    UpdateClipClock(control);
    return control.CurrentLoop;
}

float ControlClipLength(const gr2_control& control)
{
    return control.ClipLength;
}

float ControlPlaybackRate(const gr2_control& control)
{
    return control.PlaybackRate;
}

float ReadControlCompletionClock(const gr2_control& control)
{
    return control.CompletionClock;
}

void SetControlLoopTotal(gr2_control& control, std::int32_t loopTotal)
{
    control.LoopTotal = loopTotal;
}

void SetControlCurrentLoop(gr2_control& control, std::int32_t loopIndex)
{
    control.CurrentLoop = loopIndex;
}

ControlLoopDirection ControlLoopDirections(const gr2_control& control)
{
    // The flag changes only this answer; UpdateClipClock does not look at it and still wraps.
    if (ControlHasFlag(control, ControlFlag::NoLoopWrap))
        return {false, false};
    return {LoopCanContinueBackwards(control), LoopCanContinueForwards(control)};
}

ControlLoopDirection ReadControlLoopDirections(gr2_control& control)
{
    UpdateClipClock(control);
    return ControlLoopDirections(control);
}

void NormalizeControlLoop(gr2_control& control)
{
    // A clip without length has no loops to wrap into (and nothing to divide by).
    if (!(control.ClipLength > 0.0f))
        return;
    const double loopsCrossed = std::trunc(static_cast<double>(control.ClipClock / control.ClipLength));
    // A clock gone infinite or NaN (a runaway rate) has no loop to move to; converting NaN to an integer
    // would be undefined.
    if (!std::isfinite(loopsCrossed))
        return;
    // Wide enough that no loop count of a stored clip overflows, narrow enough for the int32 result.
    constexpr double LoopReach = 1.0e9;
    std::int64_t loop = control.CurrentLoop + static_cast<std::int64_t>(std::clamp(loopsCrossed, -LoopReach, LoopReach));
    // Truncation goes towards zero, so a negative clock needs one more loop back. With length 2, a
    // clock of -0.5 truncates to 0 loops, steps to the previous loop and becomes 1.5.
    if (control.ClipClock < 0.0f)
        --loop;
    if (control.LoopTotal != 0)
        loop = std::clamp<std::int64_t>(loop, 0, control.LoopTotal - 1);
    // An endless control already near the int32 ends would otherwise wrap its loop index round.
    loop = std::clamp<std::int64_t>(loop, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
    if (loop == control.CurrentLoop)
        return;
    // The clock moves by the loops really taken after the clamps. With length 2, loop 1 of 3 and a
    // clock of 7, three loops were crossed but only one is left, so the loop becomes 2 and the
    // clock 5, still past the end.
    control.ClipClock -= static_cast<float>(loop - control.CurrentLoop) * control.ClipLength;
    control.CurrentLoop = static_cast<std::int32_t>(loop);
}

float ControlOneLoopSpan(const gr2_control& control)
{
    if (control.PlaybackRate == 0.0f)
        return InfiniteControlDuration;
    return control.ClipLength / std::fabs(control.PlaybackRate);
}

float ControlTotalSpan(const gr2_control& control)
{
    if (control.LoopTotal == 0 || control.PlaybackRate == 0.0f)
        return InfiniteControlDuration;
    return static_cast<float>(control.LoopTotal) * control.ClipLength / std::fabs(control.PlaybackRate);
}

float ControlRemainingSpan(gr2_control& control)
{
    UpdateClipClock(control);
    if (control.LoopTotal == 0 || control.PlaybackRate == 0.0f)
        return InfiniteControlDuration;
    if (control.PlaybackRate > 0.0f)
    {
        if (control.CurrentLoop >= control.LoopTotal)
            return 0.0f;
        const float rate = control.PlaybackRate;
        // The full loops after this one plus the rest of this one. With 3 loops of length 2, loop
        // 1, clock 0.5 and rate 2: 1 * 2 / 2 + 1.5 / 2 = 1.75.
        return static_cast<float>(control.LoopTotal - control.CurrentLoop - 1) * control.ClipLength / rate +
               (control.ClipLength - control.ClipClock) / rate;
    }
    if (control.CurrentLoop < 0)
        return 0.0f;
    const float speed = -control.PlaybackRate;
    // Played backwards, what is left is the loops below this one plus the part of it before the
    // clock: loop 2, length 2, clock 0.5 and rate -1 give 4.5.
    return static_cast<float>(control.CurrentLoop) * control.ClipLength / speed + control.ClipClock / speed;
}

void ChangeControlPlaybackRate(gr2_control& control, float rate)
{
    if (rate == 0.0f)
        Log(RuntimeLogType::Warning, LogOrigin::Control, ControlClockSourceFile, __LINE__,
            "Control speed of 0, cannot properly recompute local clock!\n");
    const float oldRate = control.PlaybackRate;
    const float now = control.ControlClock;
    const auto rescale = [&](float& clock) { clock = RescaledClock(now, clock, oldRate, rate); };
    if (ControlHasFlag(control, ControlFlag::HasCompletionClock) &&
        ControlHasFlag(control, ControlFlag::CompletionScalesWithRate))
        rescale(control.CompletionClock);
    if (ControlHasFlag(control, ControlFlag::FadeScalesWithRate))
    {
        // Only the clocks of a fade whose own flag is set are moved; the other curve keeps its
        // stored clocks.
        if (ControlHasFlag(control, ControlFlag::FadingIn))
        {
            rescale(control.FadeInStart);
            rescale(control.FadeInEnd);
        }
        if (ControlHasFlag(control, ControlFlag::FadingOut))
        {
            rescale(control.FadeOutStart);
            rescale(control.FadeOutEnd);
        }
    }
    control.PlaybackRate = rate;
}

// ClipClock and PendingClockDelta stay as they are, so the pose does not jump. Later calls to
// AdvanceControlTo must use the shifted time base, or the difference would be played as elapsed
// time.
void ShiftControlClocks(gr2_control& control, float difference)
{
    control.ControlClock += difference;
    control.CompletionClock += difference;
    control.FadeInStart += difference;
    control.FadeInEnd += difference;
    control.FadeOutStart += difference;
    control.FadeOutEnd += difference;
}

void ShiftAllControlClocks(float difference)
{
    // Held for the whole walk so that no control is made or freed under it. ControlListFirst and
    // ControlListSentinel take the same lock again, which works because the mutex is recursive.
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    for (gr2_control* control = ControlListFirst(); control != ControlListSentinel(); control = control->Next)
        ShiftControlClocks(*control, difference);
}
} // namespace anim
