#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_control;

// The flat entries through which the engine's AnimationControl drives a control. Each forwards to one
// control operation (Control*.h); a null control reports the parameter check (origin Control) and
// answers 0 or null, except FreeControl, which ignores it.
//
//   Gr2Api::SetControlClock(control, now);
//   const float local = Gr2Api::GetControlClampedLocalClock(control);
} // namespace anim

namespace Gr2Api
{
using namespace anim;

// DestroyControl: the control and all its bindings.
void FreeControl(gr2_control* control);
float GetControlClock(const gr2_control* control);
// AdvanceControlTo: the local clock moves by the difference times the speed when next read.
void SetControlClock(gr2_control* control, float clock);
float GetControlWeight(const gr2_control* control);
// SetControlBlendWeight: every change of weight relinks the control's bindings.
void SetControlWeight(gr2_control* control, float weight);
// Loops in total, 0 for ever.
std::int32_t GetControlLoopCount(const gr2_control* control);
void SetControlLoopCount(gr2_control* control, std::int32_t loopCount);
// The current loop after bringing the local clock up to date.
std::int32_t GetControlLoopIndex(gr2_control* control);
void SetControlLoopIndex(gr2_control* control, std::int32_t loopIndex);
// Wraps the local clock into the loop it has reached.
void NormalizeControlLoop(gr2_control* control);
float GetControlSpeed(const gr2_control* control);
// ChangeControlPlaybackRate: the ease (and completion) clocks that scale with the speed are re-timed.
void SetControlSpeed(gr2_control* control, float speed);
// ControlTotalSpan: 1.9140881e38 when endless or standing still.
float GetControlTotalDuration(const gr2_control* control);
// ControlRemainingSpan: control seconds until the last loop ends, 1.9140881e38 when that never comes.
float GetControlRemainingDuration(gr2_control* control);
float GetControlClampedLocalClock(gr2_control* control);
// One loop's local length.
float GetControlDuration(const gr2_control* control);
// ControlContribution: the weight times the ease multiplier, 0 when stopped.
float GetControlEffectiveWeight(const gr2_control* control);
float GetControlRawLocalClock(gr2_control* control);
// PlaceControlClipClock: the local clock, dropping any pending time.
void SetControlRawLocalClock(gr2_control* control, float local);
// The control's four application slots.
void** GetControlUserData(gr2_control* control);
} // namespace Gr2Api
