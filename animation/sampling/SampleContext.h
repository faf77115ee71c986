#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

// What the track samplers need to know of the control that plays a track group: where its clock stands
// within the clip and whether the clip goes on before its start or after its end (looping), so that
// splines near the ends are continued across the loop seam instead of clamped. Keyframe-only curves are
// read at FrameIndex (ComputeSampleFrameIndex in TrackSampling.h).
//
//   sample_context context{clock, duration, loopsBefore, loopsAfter, 0};
//   ComputeSampleFrameIndex(context, clock, clip.Duration, clip.TimeStep);

namespace anim
{
struct sample_context
{
    // The control's clamped local clock and the clip's local duration (seconds).
    float LocalClock;
    float LocalDuration;
    // Non-zero when the clip plays on before its start / after its end.
    std::int32_t CanUnderflow;
    std::int32_t CanOverflow;
    // The keyframe at the local clock.
    std::int32_t FrameIndex;
};
} // namespace anim
