/*
 * Reads what a transform track's three curves are and what they hold at their first knots.
 * FirstKnotValue supplies the parts for both the initial and the cached transform, which differ in
 * how flags are set and in whether the orientation is normalised. ClassifyCurveKind is the base of
 * the classification: ClassifyCurve folds its result for choosing a sampler, and
 * ClassifyTrackCurveKinds packs three results into a byte. ComputeTrackConstantTransform passes
 * the track through ValidatedTrackCurves first, whereas the other track-level functions read the
 * curves as stored.
 */
#include "animation/tracks/TrackClassification.h"

#include "animation/curves/CurveOperations.h"
#include "animation/curves/CurveValidation.h"
#include "animation/math/QuaternionMath.h"
#include "animation/records/AnimationRecords.h"
#include "animation/transform/TransformMatrices.h"
#include "animation/transform/TransformParts.h"

#include <algorithm>

namespace anim
{
namespace
{
constexpr std::int32_t TrackClassificationPositionDimension = 3;
constexpr std::int32_t TrackClassificationOrientationDimension = 4;
constexpr std::int32_t TrackClassificationScaleShearDimension = 9;

// The curve's value at its first knot, or the identity value for an identity curve; true for the former.
template <std::size_t Dimension>
bool FirstKnotValue(const curve2& curve, const float (&identity)[Dimension], float* out)
{
    // The dimension is deduced from the identity array, and out must have room for that many
    // floats.
    if (CurveIsIdentity(curve))
    {
        std::copy(identity, identity + Dimension, out);
        return false;
    }
    CurveExtractKnotValue(curve, 0, out, identity);
    return true;
}
} // namespace

TrackCurves ValidatedTrackCurves(const transform_track& track)
{
    // The result holds references and not copies, so the track must outlive it.
    return {CurveOrIdentityOfDimension(track.PositionCurve, TrackClassificationPositionDimension),
            CurveOrIdentityOfDimension(track.OrientationCurve, TrackClassificationOrientationDimension),
            CurveOrIdentityOfDimension(track.ScaleShearCurve, TrackClassificationScaleShearDimension)};
}

bool TransformTrackHasKeyframedCurves(const transform_track& track)
{
    return CurveIsKeyframed(track.PositionCurve) || CurveIsKeyframed(track.OrientationCurve) ||
           CurveIsKeyframed(track.ScaleShearCurve);
}

bool TransformTrackIsAnimated(const transform_track& track)
{
    // Keyframed curves count as animated here, as only constant and identity curves are excluded.
    return !(CurveIsConstantOrIdentity(track.PositionCurve) && CurveIsConstantOrIdentity(track.OrientationCurve) &&
             CurveIsConstantOrIdentity(track.ScaleShearCurve));
}

bool TransformTrackIsIdentity(const transform_track& track)
{
    return CurveIsIdentity(track.PositionCurve) && CurveIsIdentity(track.OrientationCurve) &&
           CurveIsIdentity(track.ScaleShearCurve);
}

void GetTrackInitialTransform(const transform_track& track, gr2_transform& out)
{
    float position[3];
    float orientation[4];
    float scaleShear[9];
    FirstKnotValue(track.PositionCurve, CurveIdentityPosition, position);
    FirstKnotValue(track.OrientationCurve, CurveIdentityOrientation, orientation);
    FirstKnotValue(track.ScaleShearCurve, CurveIdentityScaleShear, scaleShear);
    // The orientation is passed on as stored, without the normalising that FillCachedTransform
    // does.
    SetTransform(out, position, orientation, scaleShear);
}

void GetTrackGroupInitialPlacement4x4(const track_group& group, float* out)
{
    const gr2_transform placement = group.InitialPlacement;
    BuildTransformMatrix(placement, out);
}

void FillCachedTransform(const TrackCurves& curves, gr2_transform& out)
{
    out.Flags = 0;
    // The flag records that the part has a curve, not that its value differs from the identity: a
    // constant position of (0, 0, 0) still sets HasPosition.
    if (FirstKnotValue(curves.position, CurveIdentityPosition, out.Position))
        out.Flags |= HasPosition;
    if (FirstKnotValue(curves.orientation, CurveIdentityOrientation, out.Orientation))
    {
        // Only an orientation read from a curve needs this, since the identity quaternion already
        // has unit length.
        NormalizeQuaternionByReciprocal(out.Orientation);
        out.Flags |= HasOrientation;
    }
    if (FirstKnotValue(curves.scaleShear, CurveIdentityScaleShear, out.ScaleShear))
        out.Flags |= HasScaleShear;
}

// The track comes from a model file: a curve whose knots are not of its part's dimension would have its
// first knot read past its data, so it counts as identity. A first orientation of length zero (damaged
// data) becomes the identity rather than NaN, which every pose sampled from the cache would carry on.
void ComputeTrackConstantTransform(const transform_track& track, gr2_transform& out)
{
    FillCachedTransform(ValidatedTrackCurves(track), out);
}

std::uint8_t ClassifyCurveKind(const curve2& curve)
{
    // Identity must be tested first, because the constant test below is also true for identity
    // curves and would report them as constant.
    if (CurveIsIdentity(curve))
        return IdentityCurveKind;
    if (CurveIsConstantOrIdentity(curve))
        return ConstantCurveKind;
    return CurveIsKeyframed(curve) ? KeyframedCurveKind : AnimatedCurveKind;
}

std::int32_t ClassifyCurve(const curve2& curve)
{
    // Going through the 2-bit kind keeps both classifications in step; keyframed (2) and animated
    // (3) both come out as 2.
    return SamplerCurveKind(ClassifyCurveKind(curve));
}

std::uint8_t ClassifyTrackCurveKinds(const TrackCurves& curves)
{
    // A constant position (1), an animated orientation (3) and an identity scale-shear (0) pack to
    // 1 | 3 << 2 | 0 << 4 = 13. Each kind fits in two bits, so the fields do not overlap and
    // CurveKindAt can take them apart again.
    return static_cast<std::uint8_t>(ClassifyCurveKind(curves.position) << PositionKindShift |
                                     ClassifyCurveKind(curves.orientation) << OrientationKindShift |
                                     ClassifyCurveKind(curves.scaleShear) << ScaleShearKindShift);
}
} // namespace anim
