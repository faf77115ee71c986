#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

// The clocks of a control. Setting the control clock records a pending difference; every read of the
// local clock first folds it in (times the playback rate) and wraps into the neighbouring loop when
// looping can continue that way. When looping is exhausted the local clock runs on past the clip's ends
// and the clamped read pins it to them. Spans in control seconds answer InfiniteControlDuration when they
// never end.
//
//   AdvanceControlTo(control, now);
//   const float local = ReadControlClipClockClamped(control);

namespace anim
{
struct gr2_control;

// PendingClockDelta += clock - ControlClock; ControlClock = clock.
void AdvanceControlTo(gr2_control& control, float clock);
// ControlClock = clock; the local clock does not move.
void MoveControlClockWithoutPlaying(gr2_control& control, float clock);
// Starts the clip at a local offset: no pending difference, ClipClock = local.
void PlaceControlClipClock(gr2_control& control, float local);
// Sets the clocks so that the local clock was localAtReference at referenceClock, in the given loop.
void AlignControlClipClock(gr2_control& control, float clock, float referenceClock, float localAtReference,
                           std::int32_t loopIndex);

// Brings the local clock up to date and answers it.
float ReadControlClipClock(gr2_control& control);
// The same, clamped to 0..ClipLength (0 for a clip of no length). Samplers read this one. It is the
// only clamped read: a second entry point with the same body would differ in nothing but its name.
float ReadControlClipClockClamped(gr2_control& control);
// Brings the local clock up to date and answers the current loop.
std::int32_t ReadControlCurrentLoop(gr2_control& control);

float ControlClipLength(const gr2_control& control);
float ControlPlaybackRate(const gr2_control& control);
float ReadControlCompletionClock(const gr2_control& control);
void SetControlLoopTotal(gr2_control& control, std::int32_t loopTotal);
void SetControlCurrentLoop(gr2_control& control, std::int32_t loopIndex);

// Whether the local clock may wrap into an earlier or a later loop (root-motion extraction wraps only
// then). NoLoopWrap answers no for both; an endless control yes for both.
struct ControlLoopDirection
{
    bool canUnderflow;
    bool canOverflow;
};
ControlLoopDirection ControlLoopDirections(const gr2_control& control);
// The same after bringing the local clock up to date.
ControlLoopDirection ReadControlLoopDirections(gr2_control& control);

// Wraps the local clock into the loop it has reached, within 0..LoopTotal - 1 unless endless. A clip of
// no length is left as it is.
void NormalizeControlLoop(gr2_control& control);

// Control seconds of one loop, of all loops, and left until the last loop ends.
float ControlOneLoopSpan(const gr2_control& control);
float ControlTotalSpan(const gr2_control& control);
float ControlRemainingSpan(gr2_control& control);

// Changes the playback rate while events kept in control clocks (completion, ease curves, when their
// scaling flags are set) stay at the same local time. A rate of 0 logs a warning and still applies.
void ChangeControlPlaybackRate(gr2_control& control, float rate);

// Adds the difference to the control clock, the completion clock and the four ease clocks, keeping clock
// values small over long sessions.
void ShiftControlClocks(gr2_control& control, float difference);
// The same for every control in the process-wide list.
void ShiftAllControlClocks(float difference);
} // namespace anim
