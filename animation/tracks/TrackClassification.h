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
struct track_group;
struct transform_track;

// What a transform track's three curves are, and the transforms read from their first knots: the
// classification binding and sampling choose routines by, and the track's initial and cached transforms.
// The track-level tests trust the curves; binding reads its tracks through ValidatedTrackCurves, where a
// curve that fails validation counts as identity (logged once per reading).
//
//   const TrackCurves curves = ValidatedTrackCurves(track);
//   FillCachedTransform(curves, entry.CachedTransform);

// A track's curves as they are to be read.
struct TrackCurves
{
    const curve2& position;
    const curve2& orientation;
    const curve2& scaleShear;
};

// The track's curves, each replaced by an identity curve when it fails validation or does not hold knots
// of its part's dimension (3, 4 and 9).
TrackCurves ValidatedTrackCurves(const transform_track& track);

// Any of the three curves keyframed.
bool TransformTrackHasKeyframedCurves(const transform_track& track);
// False only when all three curves are constant or identity.
bool TransformTrackIsAnimated(const transform_track& track);
// All three curves identity.
bool TransformTrackIsIdentity(const transform_track& track);

// The curves' values at knot 0 (the identity parts for identity curves) with flags recomputed from them.
void GetTrackInitialTransform(const transform_track& track, gr2_transform& out);
// The 4x4 composite matrix (row vectors) of the group's initial placement.
void GetTrackGroupInitialPlacement4x4(const track_group& group, float* out);

// The cached transform of a bound track: flags cleared, then each part that is not an identity curve
// taken from its curve's first knot with its flag set (the orientation normalised), each other part the
// identity.
void FillCachedTransform(const TrackCurves& curves, gr2_transform& out);
// The same value read from a whole track. Binding's cached transform and the samplers' constant transform
// are one value, so the one track-level operation carries the samplers' name; there is no separate
// FillCachedTrackTransform to keep in step with it.
void ComputeTrackConstantTransform(const transform_track& track, gr2_transform& out);

// The curve's 2-bit kind in a bound track's CurveKinds: 0 identity, 1 constant, 2 keyframed, 3 animated.
constexpr std::uint8_t IdentityCurveKind = 0;
constexpr std::uint8_t ConstantCurveKind = 1;
constexpr std::uint8_t KeyframedCurveKind = 2;
constexpr std::uint8_t AnimatedCurveKind = 3;
constexpr std::uint8_t CurveKindMask = 3;
constexpr std::int32_t PositionKindShift = 0;
constexpr std::int32_t OrientationKindShift = 2;
constexpr std::int32_t ScaleShearKindShift = 4;
std::uint8_t ClassifyCurveKind(const curve2& curve);
// The three kinds packed: bits 0-1 position, 2-3 orientation, 4-5 scale-shear.
std::uint8_t ClassifyTrackCurveKinds(const TrackCurves& curves);
// One curve's kind out of the packed three (shift: PositionKindShift, OrientationKindShift or ScaleShearKindShift).
constexpr std::uint8_t CurveKindAt(std::uint8_t curveKinds, std::int32_t shift)
{
    return static_cast<std::uint8_t>((curveKinds >> shift) & CurveKindMask);
}

// A curve's kind for choosing its sampler: 0 identity, 1 constant, 2 anything else (keyframed or spline),
// folded from its 2-bit kind.
constexpr std::int32_t VaryingSamplerCurveKind = 2;
constexpr std::int32_t SamplerCurveKind(std::uint8_t curveKind)
{
    return curveKind == IdentityCurveKind || curveKind == ConstantCurveKind ? curveKind : VaryingSamplerCurveKind;
}
// The sampler kind (0, 1 or 2) of the curve as stored.
std::int32_t ClassifyCurve(const curve2& curve);
} // namespace anim
