#pragma once

#include "animation/AnimNamespace.h"

// Creating and freeing controls, and the process-wide list of all controls. Controls come from a pool;
// the pool and the list are guarded by the animation-runtime lock, so controls may be made on a loader
// thread while another thread animates. A control lives until DestroyControl, until its last binding goes
// while AutoDestroyWhenUnbound is set, or until DestroyControlIfCompleted finds it complete; freeing a
// control frees its bindings first.
//
//   gr2_control* control = MakeControl(startClock, clipLength);   // null when the pool is exhausted
//   DestroyControlWhenUnbound(control);

namespace anim
{
struct gr2_control;

// Playing, one loop, rate 1, weight 1, local clock 0 at the given clock; linked at the list's head.
gr2_control* MakeControl(float startClock, float clipLength);
// Null is ignored.
void DestroyControl(gr2_control* control);
// Sets AutoDestroyWhenUnbound; frees the control at once when no binding uses it.
void DestroyControlWhenUnbound(gr2_control* control);
// Frees the control and answers true when AutoDestroyWhenUnbound is set and no binding uses it. The
// binding code calls it whenever a binding goes.
bool DestroyControlIfUnbound(gr2_control* control);
// True when HasCompletionClock is set and CompletionClock <= ControlClock.
bool ControlReachedCompletion(const gr2_control& control);
// Frees the control and answers true when it is complete; null answers false.
bool DestroyControlIfCompleted(gr2_control* control);
bool ControlIsUnbound(const gr2_control& control);

// The list of all controls, newest first. ControlListNext answers the sentinel after the last control
// and null for null. A walk that may meet other threads making or freeing controls holds the
// animation-runtime lock throughout.
gr2_control* ControlListFirst();
gr2_control* ControlListNext(gr2_control* control);
gr2_control* ControlListSentinel();
} // namespace anim
