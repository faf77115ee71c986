#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

namespace anim
{
class curve2;
struct bound_track;
struct sample_context;
struct transform_track;

// Sampling the curves of a transform track at a control's clock: one curve at a time (identity curves
// give the default, constants their single value, keyframe-only curves their keyframe at the frame index,
// splines their value at the local clock, continued across the loop seam where the context loops), or a
// whole bone transform by the bound track's curve kinds. A track's constant transform (its value at the
// first knot) is ComputeTrackConstantTransform of TrackClassification.h.
//
//   ComputeSampleFrameIndex(context, clock, clip.Duration, clip.TimeStep);
//   gr2_transform local{};
//   SampleTrackTransform(context, track, entry, local);

// The context's frame index: clock / timeStep truncated toward zero, rounded to the nearest integer when
// the clock equals the duration exactly (so that the last frame is not lost to rounding). A time step of 0
// or less gives frame 0.
void ComputeSampleFrameIndex(sample_context& context, float clock, float duration, float timeStep);

// The curve's value at the context's local clock into result (dimension floats; the curve must be of
// that dimension, else a parameter-check failure). normalize: the value is brought to unit length (and a
// 4-dimensional window that had to be padded is first made hemisphere-consistent). Keyframe-only curves
// give the keyframe at the frame index, clamped to their keyframes.
void SampleCurveInContext(std::int32_t dimension, const curve2& curve, const sample_context& context, float* result,
                          const float* defaultValue, bool normalize);

// The bone transform by the entry's curve kinds: each identity part the identity with its flag left as it
// is, each constant part from the entry's CachedTransform, each keyframed part the keyframe at the frame
// index, each animated part sampled at the local clock (orientations normalised), with its flag ORed in.
// The caller clears the result's flags first.
void SampleTrackTransform(const sample_context& context, const transform_track& track, const bound_track& entry,
                          gr2_transform& result);

// The root track's position (zero for an identity curve) and unit orientation (the identity for an
// identity curve) at the context's clock, for root motion.
void SampleTrackRootPositionAndOrientation(const sample_context& context, const transform_track& track,
                                           float* position, float* orientation);
} // namespace anim
