#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
class curve2;

// Sampling one curve as a B-spline: finding the segment of a time, gathering the knots and controls
// around it into a window (pointing straight into curves that store plain floats, copied out of every
// other format), continued across the loop seam where the curve has a neighbour on that side (the curve
// before or after, shifted by whole durations) and clamped at its ends where it has none; then
// evaluating (SplineEvaluation.h).
//
//   SampleCurveSplineAt(4, true, looping, orientationCurve, looping, duration, clock, result, identity);

// The largest window: 2 * MaximumSplineDegree knots, plus room to spare.
inline constexpr std::int32_t MaximumSplineWindowKnots = 8;
// The largest dimension a window is gathered for (larger curves are refused).
inline constexpr std::int32_t MaximumSplineWindowDimension = 16;

struct SplineWindow
{
    // The first knot after the time, and its control.
    const float* knotCentre;
    const float* controlCentre;
    // The window was continued across an end (wrapped or clamped).
    bool padded;
};

// The window of the curve's degree around segment (the index its knot search gave): knots from segment -
// degree, 2 * degree of them (1 for degree 0). Where they run past the start, the curve before gives its
// knots from its end backwards (its last knot skipped when it has more than one, as it repeats the loop's
// first), each shifted by -shiftBefore once more every time the walk wraps; an identity curve before gives
// the default value at times stepping back by shiftBefore; without a curve before the first knot repeats.
// Past the end likewise forwards with the curve after (from its first knot, shifted by shiftAfterStart and
// by shiftAfterStep more per wrap; the curve's own last knot is then left out as the loop's repetition of
// its first). The buffers hold MaximumSplineWindowKnots knots and as many controls of the dimension.
SplineWindow AssembleSplineWindow(std::int32_t dimension, const curve2* before, const curve2& curve,
                                  const curve2* after, float shiftBefore, float shiftAfterStart, float shiftAfterStep,
                                  std::int32_t segment, float* knotBuffer, float* controlBuffer,
                                  const float* defaultValue);

// The curve's value at t into result (dimension floats): the default for an identity curve, the single
// value of a constant, otherwise the spline on the segment (the curve is its own neighbour before / after
// when the loop flags say so, one duration apart), with the quaternions of a padded 4-dimensional window
// made hemisphere-consistent when normalising. Past the last knot the value is held at the last knot's.
// A keyframe-only curve, or a curve of another dimension, is a parameter-check failure (result untouched).
void SampleCurveSpline(std::int32_t dimension, bool normalize, bool loopBefore, const curve2& curve, bool loopAfter,
                       float duration, std::int32_t segment, float t, float* result, const float* defaultValue);
// The same, finding the segment with the curve's knot search.
void SampleCurveSplineAt(std::int32_t dimension, bool normalize, bool loopBefore, const curve2& curve, bool loopAfter,
                         float duration, float t, float* result, const float* defaultValue);
// SampleCurveSplineAt for a curve known to be a spline of the dimension (a bound track's animated curve,
// classified when it was bound): only its degree is checked.
void SampleBoundSplineAt(std::int32_t dimension, bool normalize, bool loopBefore, const curve2& curve, bool loopAfter,
                         float duration, float t, float* result, const float* defaultValue);
} // namespace anim
