#pragma once

#include "stategraph/StateGraphNamespace.h"

// The local clock of a node that plays an animation of duration D: local time is t * speed + offset, and
// the three readings below turn it into animation time. A clamped clock plays once and holds its ends; a
// looping one wraps into [0, D). A duration of 0 or less has no cycles: its phase is 0.
//
//   const source_clock clock{speed, offset, clamped};
//   const float animationTime = PhaseAt(clock, t, duration);

namespace stategraph
{
struct source_clock
{
    float Speed;
    float Offset;
    // Non-zero: play once and hold the ends.
    bool Clamped;
};

// t * speed + offset, nothing else.
float UnclampedLocalTime(const source_clock& clock, float t);
// The local time; a clamped clock limited to [0, D].
float ClampedLocalTime(const source_clock& clock, float t, float duration);
// Animation time in [0, D]: clamped, or the local time wrapped into [0, D) for a looping clock.
float PhaseAt(const source_clock& clock, float t, float duration);
// Whether the clock passed more cycle starts at t than at t - dt (counted towards zero), i.e. a step
// forward over at least one loop seam; false without cycles or while the clock runs backwards.
bool LoopedWithin(const source_clock& clock, float t, float dt, float duration);
} // namespace stategraph
