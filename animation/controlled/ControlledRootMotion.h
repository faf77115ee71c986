#pragma once

#include "animation/AnimNamespace.h"

namespace anim
{
struct bound_track;
struct controlled_animation;
struct transform_track;

// The root motion of a controlled animation over an interval of its local clock, as the loop-transform
// callback and the state graph's animation sources add it up: the track group's fixed loop motion, or the
// root track's sampled change (with whole loops added for every loop seam crossed, and the change turned
// into the frame of the interval's start).
//
//   AccumulateRootMotionInterval(part, start, end, duration, weight, false, root, track, total, moved, turned);

// start <= end, both already limited to where the clock may loop. Adds weight times the motion (negated
// when inverse) to the sums and the weight to totalWeight; a part without root motion adds nothing.
void AccumulateRootMotionInterval(const controlled_animation& part, float start, float end, float duration,
                                  float weight, bool inverse, const bound_track& rootEntry,
                                  const transform_track& rootTrack, float& totalWeight, float* translation,
                                  float* rotation);
} // namespace anim
