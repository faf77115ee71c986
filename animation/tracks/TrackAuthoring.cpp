/*
 * Rewrites animation curves in place, either relative to a track's first knot or into another
 * basis. The basis change of a track group hands each non-identity curve to the routine for its
 * dimension, which checks it and then chooses between two paths. A signed axis permutation becomes
 * a scale, offset and swizzle applied to the encoded curve; any other map goes through
 * TransformDecodedControls, which decodes, transforms and encodes again. Removing an initial
 * transform uses that decoding path alone, after checking that all three curves can be rewritten.
 */
#include "animation/tracks/TrackAuthoring.h"

#include "animation/curves/CurveOperations.h"
#include "animation/math/BasisChange.h"
#include "animation/math/Matrix3Math.h"
#include "animation/math/QuaternionMath.h"
#include "animation/math/VectorMath.h"
#include "animation/motion/PeriodicLoop.h"
#include "animation/records/AnimationRecords.h"
#include "animation/tracks/TrackClassification.h"
#include "animation/transform/TransformComposition.h"
#include "animation/transform/TransformParts.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace anim
{
namespace
{
constexpr const char* TrackAuthoringSourceFile = "gr2_track_group";
// Nine zeros, so that one array serves as the offset for the widest curves, the scale-shears, as
// well as for orientations and positions.
constexpr float ZeroOffset[9] = {};
// The probe quaternions of the orientation encoding path: 0.8 on one axis, w 0.6; a transformed probe
// lands on the axis whose component exceeds the threshold.
constexpr float ProbeAxis = 0.8f;
// With 0.8 this makes a unit quaternion (0.64 + 0.36 = 1), and a w that is not zero shows whether
// a transformed probe came back negated.
constexpr float ProbeW = 0.6f;
// Lies a little under 0.8 to leave room for rounding, and far above the near-zero components of
// the axes the probe did not land on.
constexpr float ProbeThreshold = 0.75f;

void LogError(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::TrackGroup, TrackAuthoringSourceFile, line, "%s", message);
}

// The axis a row of a uniform signed permutation picks, with its signed entry.
struct PermutationRow
{
    std::int32_t column;
    float entry;
};

// True when L is a uniform signed axis permutation within the tolerance (and, when an inverse is given,
// L * Linv the identity within it); rows receives each row's column and entry.
bool IsSignedPermutation(const float* linear, const float* inverseLinear, float tolerance, PermutationRow* rows)
{
    const float squaredTolerance = tolerance * tolerance;
    // Positions pass through here with an inverse that may be null, as L * p + offset does not
    // need one; the product test is then skipped.
    if (inverseLinear != nullptr)
    {
        float product[9];
        Mat3Product(product, linear, inverseLinear);
        for (std::int32_t i = 0; i < 9; ++i)
        {
            const float difference = product[i] - CurveIdentityScaleShear[i];
            if (difference * difference > squaredTolerance)
                return false;
        }
    }
    bool columnTaken[3] = {};
    for (std::int32_t r = 0; r < 3; ++r)
    {
        const float* row = linear + 3 * r;
        std::int32_t column = 0;
        // The entry of largest magnitude names the row's column, the lower column on a tie. The
        // row (0, 0, -1) gives column 2 and entry -1, so the new component is the old z negated.
        for (std::int32_t c = 1; c < 3; ++c)
            if (std::fabs(row[c]) > std::fabs(row[column]))
                column = c;
        // Two rows picking one column would drop a source axis, so L is no permutation. An
        // all-zero matrix also ends here, as its second row picks column 0 again.
        if (columnTaken[column])
            return false;
        columnTaken[column] = true;
        for (std::int32_t c = 0; c < 3; ++c)
            if (c != column && row[c] * row[c] > squaredTolerance)
                return false;
        rows[r] = {column, row[column]};
    }
    // Uniform means equal magnitudes, not magnitude 1: diag(2, 2, -2) passes, while diag(1, 1, 2)
    // is left to the decoding path.
    for (std::int32_t a = 0; a < 3; ++a)
        for (std::int32_t b = a + 1; b < 3; ++b)
            if (std::fabs(std::fabs(rows[a].entry) - std::fabs(rows[b].entry)) > tolerance)
                return false;
    return true;
}

// A curve is transformed only when it is not the identity and has the dimension; orientations and
// scale-shears need the inverse too.
bool CanTransform(const curve2& curve, std::int32_t dimension, bool inverseGiven, std::int32_t line,
                  const char* dimensionMessage)
{
    // The line comes from the calling routine, so the log points at the operation that refused the
    // curve and not at this shared check.
    if (!inverseGiven)
    {
        LogParameterCheckFailed(LogOrigin::TrackGroup, TrackAuthoringSourceFile, line);
        return false;
    }
    if (CurveIsIdentity(curve))
    {
        LogError(line, "Curve is the identity value - can't transform it");
        return false;
    }
    if (CurveGetDimensionUnchecked(curve) != dimension)
    {
        LogError(line, dimensionMessage);
        return false;
    }
    return true;
}

// Every knot decoded, each control transformed in place, and the curve encoded again in its format.
template <typename TransformControl>
void TransformDecodedControls(curve2& curve, std::int32_t dimension, const float* identity, TransformControl transform)
{
    const std::int32_t knotCount = CurveGetKnotCount(curve);
    // A curve without knots has no controls to transform; encoding it again would report a mismatch of
    // dimensions for a curve that is sound.
    if (knotCount <= 0)
        return;
    // One block holds the knot times first and the controls after them: 10 knots of dimension 3
    // take 40 floats, times in 0 to 9 and controls in 10 to 39. The sizes are widened before
    // multiplying so the product is not formed in 32 bits.
    const auto values = static_cast<std::size_t>(knotCount) * static_cast<std::size_t>(dimension + 1);
    auto* knots = static_cast<float*>(
        RuntimeAllocate(TrackAuthoringSourceFile, __LINE__, alignof(float), values * sizeof(float), Gr2AllocationTemporary));
    // Nothing has been written to the curve yet, so a failed allocation leaves it as it was.
    if (knots == nullptr)
        return;
    // A keyframed curve never fills the knot times, yet the buffer is still passed to the encoder
    // below, so it has to hold defined values.
    std::memset(knots, 0, values * sizeof(float));
    float* controls = knots + knotCount;
    // A keyframed curve has no knot times to give: only the others fill the knot buffer.
    CurveExtractKnotValues(curve, 0, knotCount, CurveIsKeyframed(curve) ? nullptr : knots, controls, identity);
    for (std::int32_t k = 0; k < knotCount; ++k)
        transform(controls + k * dimension);
    CurveSetAllKnotValues(curve, knotCount, dimension, knots, controls);
    RuntimeFree(TrackAuthoringSourceFile, __LINE__, knots);
}

// Only uncompressed and identity curves can be rewritten; the first other curve is reported.
bool CurvesAreEditable(const transform_track& track)
{
    const struct
    {
        const curve2& curve;
        const char* message;
    } parts[] = {
        {track.PositionCurve, "Track contains compressed position curve type - can't remove initial transform"},
        {track.OrientationCurve, "Track contains compressed orientation curve type - can't remove initial transform"},
        {track.ScaleShearCurve, "Track contains compressed scale-shear curve type - can't remove initial transform"},
    };
    // All three curves are checked before the caller changes one, so a track is never left with
    // some parts relative to the initial transform and others not.
    for (const auto& part : parts)
    {
        if (!CurveIsIdentity(part.curve) && !CurveIsDaK32fC32f(part.curve))
        {
            LogError(__LINE__, part.message);
            return false;
        }
    }
    return true;
}

void TransformVectorByLinear(const float* linear, float* v)
{
    TransformByMatrix3x3(v, linear);
}

// The three directions are mapped and then made unit length again, with the stretch moved into the
// sizes: the length of the mapped BasisX scales Radius and that of the mapped Axis scales dZ.
// Under a uniform scale of 2, a radius of 3 becomes 6. No offset applies, because these are
// directions and not points.
void TransformLoop(periodic_loop& loop, const float* linear)
{
    TransformVectorByLinear(linear, loop.BasisX);
    TransformVectorByLinear(linear, loop.BasisY);
    TransformVectorByLinear(linear, loop.Axis);
    loop.Radius *= NormalizeVectorOrZero(loop.BasisX);
    NormalizeVectorOrZero(loop.BasisY);
    loop.dZ *= NormalizeVectorOrZero(loop.Axis);
}
} // namespace

void RemoveTrackInitialTransform(transform_track& track)
{
    if (!CurvesAreEditable(track))
        return;
    // The initial transform must be read before the first curve is rewritten, since afterwards
    // knot 0 no longer holds it.
    gr2_transform initial;
    GetTrackInitialTransform(track, initial);
    gr2_transform inverse;
    InvertTransform(inverse, initial);
    // Scale-shears become R^T * S * R * M with R and S the inverse's rotation and scale-shear.
    float rotation[9];
    QuatToRotationMatrix(rotation, inverse.Orientation);
    float left[9];
    Mat3TransposedProduct(left, rotation, inverse.ScaleShear);
    // The result overwrites an operand here and in the two product lambdas below, so the product
    // functions must allow their output to alias an input.
    Mat3Product(left, left, rotation);
    if (!CurveIsIdentity(track.PositionCurve))
        TransformDecodedControls(track.PositionCurve, 3, CurveIdentityPosition,
                                 [&](float* p) { TransformPoint(p, inverse); });
    if (!CurveIsIdentity(track.OrientationCurve))
        TransformDecodedControls(track.OrientationCurve, 4, CurveIdentityOrientation,
                                 [&](float* q) { QuatProduct(q, inverse.Orientation, q); });
    if (!CurveIsIdentity(track.ScaleShearCurve))
        TransformDecodedControls(track.ScaleShearCurve, 9, CurveIdentityScaleShear,
                                 [&](float* m) { Mat3Product(m, left, m); });
}

void TransformCurve3(const float* linear, const float* inverseLinear, const float* offset,
                     const CurveTransformTolerances& tolerances, curve2& curve)
{
    if (!CanTransform(curve, 3, true, __LINE__, "Curve does not have dimension=3"))
        return;
    PermutationRow rows[3];
    if (IsSignedPermutation(linear, inverseLinear, tolerances.linear, rows))
    {
        std::int32_t swizzles[3];
        float scales[3];
        for (std::int32_t r = 0; r < 3; ++r)
        {
            // Row r of L has one significant entry, so component r of L * p is that entry times
            // one source component, and the small entries within the tolerance are dropped. The
            // offset is indexed by the new component, as it is added after the swizzle.
            swizzles[r] = rows[r].column;
            scales[r] = rows[r].entry;
        }
        CurveScaleOffsetSwizzle(curve, 3, scales, offset, swizzles);
        return;
    }
    TransformDecodedControls(curve, 3, CurveIdentityPosition, [&](float* p) { TransformAffinePoint(offset, linear, p); });
}

void TransformCurve4(const float* linear, const float* inverseLinear, const CurveTransformTolerances& tolerances,
                     curve2& curve)
{
    if (!CanTransform(curve, 4, inverseLinear != nullptr, __LINE__, "Curve does not have dimension=4"))
        return;
    PermutationRow rows[3];
    if (IsSignedPermutation(linear, inverseLinear, tolerances.linear, rows))
    {
        std::int32_t swizzles[4] = {0, 1, 2, 3};
        float scales[4] = {1, 1, 1, 1};
        // The rows serve only as the test here, because a quaternion does not follow L's signs
        // directly: conjugating by the mirror diag(-1, 1, 1) keeps turns about x and reverses
        // those about y and z, giving (x, -y, -z, w). Sending a probe through the full transform
        // for each axis finds the right signs. For a quarter turn about z, the x probe lands on y
        // and the y probe on -x, giving (-y, x, z, w).
        for (std::int32_t axis = 0; axis < 3; ++axis)
        {
            float probe[4] = {0, 0, 0, ProbeW};
            probe[axis] = ProbeAxis;
            TransformQuaternionByBasis(linear, inverseLinear, probe);
            // A quaternion and its negation are the same rotation. The scale of w stays 1, so a
            // probe returned with negative w has its sign taken out before the axis sign is read.
            const float sign = probe[3] < 0 ? -1.0f : 1.0f;
            for (std::int32_t component = 0; component < 3; ++component)
            {
                if (std::fabs(probe[component]) > ProbeThreshold)
                {
                    swizzles[component] = axis;
                    scales[component] = probe[component] * sign < 0 ? -1.0f : 1.0f;
                }
            }
        }
        CurveScaleOffsetSwizzle(curve, 4, scales, ZeroOffset, swizzles);
        return;
    }
    TransformDecodedControls(curve, 4, CurveIdentityOrientation,
                             [&](float* q) { TransformQuaternionByBasis(linear, inverseLinear, q); });
}

void TransformCurve3x3(const float* linear, const float* inverseLinear, const CurveTransformTolerances& tolerances,
                       curve2& curve)
{
    if (!CanTransform(curve, 9, inverseLinear != nullptr, __LINE__, "Curve does not have dimension=9"))
        return;
    PermutationRow rows[3];
    if (IsSignedPermutation(linear, inverseLinear, tolerances.linear, rows))
    {
        // (L M Linv)[a][b] = L[a][ca] * M[ca][cb] * Linv[cb][b].
        std::int32_t swizzles[9];
        float scales[9];
        for (std::int32_t a = 0; a < 3; ++a)
            for (std::int32_t b = 0; b < 3; ++b)
            {
                // With L a quarter turn about z, row 0 is (0, -1, 0) and row 1 is (1, 0, 0). For a
                // = 0, b = 1 the source is 3 * 1 + 0 = 3 and the scale is -1 * Linv[0][1] = -1, so
                // element 1 becomes element 3 negated. A uniform scale in L cancels against its
                // inverse in the same product.
                swizzles[3 * a + b] = 3 * rows[a].column + rows[b].column;
                scales[3 * a + b] = rows[a].entry * inverseLinear[3 * rows[b].column + b];
            }
        CurveScaleOffsetSwizzle(curve, 9, scales, ZeroOffset, swizzles);
        return;
    }
    TransformDecodedControls(curve, 9, CurveIdentityScaleShear,
                             [&](float* m) { TransformMatrixByBasis(linear, inverseLinear, m); });
}

void TransformTrackGroup(track_group& group, const float* offset, const float* linear, const float* inverseLinear,
                         const CurveTransformTolerances& tolerances)
{
    for (std::int32_t t = 0; t < group.TransformTrackCount; ++t)
    {
        transform_track& track = group.TransformTracks[t];
        // Identity curves are skipped here because the curve routines would log an error for each
        // of them.
        if (!CurveIsIdentity(track.PositionCurve))
            TransformCurve3(linear, inverseLinear, ZeroOffset, tolerances, track.PositionCurve);
        if (!CurveIsIdentity(track.OrientationCurve))
            TransformCurve4(linear, inverseLinear, tolerances, track.OrientationCurve);
        if (!CurveIsIdentity(track.ScaleShearCurve))
            TransformCurve3x3(linear, inverseLinear, tolerances, track.ScaleShearCurve);
    }
    // The loop translation is a displacement, so it takes the linear part without the offset.
    float loopTranslation[3] = {group.LoopTranslation[0], group.LoopTranslation[1], group.LoopTranslation[2]};
    TransformVectorByLinear(linear, loopTranslation);
    for (std::int32_t i = 0; i < 3; ++i)
        group.LoopTranslation[i] = loopTranslation[i];
    if (group.PeriodicLoop != nullptr)
        TransformLoop(*group.PeriodicLoop, linear);
    gr2_transform placement = group.InitialPlacement;
    TransformComponentsByAffine(offset, linear, inverseLinear, placement.Position, placement.Orientation,
                                placement.ScaleShear);
    // The flags have to be recomputed from the new parts before storing, as the offset can give a
    // placement a position it did not have.
    UpdateTransformFlags(placement);
    group.InitialPlacement = placement;
}
} // namespace anim
