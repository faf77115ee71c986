/*
 * Answers questions about a binding that is already built: how far its first bone travels over the
 * clip, and whether an entry's stored curve kinds still match its track. Both go through
 * ValidatedTrackCurves rather than reading the track's curves directly, as binding construction
 * does, so the results are comparable.
 */
#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingCache.h"
#include "animation/curves/CurveOperations.h"
#include "animation/math/QuaternionMath.h"
#include "animation/records/AnimationRecords.h"
#include "animation/tracks/TrackClassification.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>

namespace anim
{
namespace
{
constexpr const char* BindingQueriesSourceFile = "gr2_animation_binding";

// The curve's controls at its first and last knot.
void FirstAndLastKnots(const curve2& curve, const float* identity, float* first, float* last)
{
    CurveExtractKnotValue(curve, 0, first, identity);
    CurveExtractKnotValue(curve, CurveGetKnotCount(curve) - 1, last, identity);
}
} // namespace

void GetRootMotionDeltas(const animation_binding* binding, float* positionDelta, float* rotationVector)
{
    if (binding == nullptr || positionDelta == nullptr || rotationVector == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Animation, BindingQueriesSourceFile, __LINE__);
        return;
    }
    // Zeroed before any early return, so an unbound first bone or a curve that does not change
    // reports no motion. Only the parameter failure above leaves the outputs untouched.
    std::fill(positionDelta, positionDelta + 3, 0.0f);
    std::fill(rotationVector, rotationVector + 3, 0.0f);
    if (binding->BoundTrackCount == 0 || binding->BoundTracks[0].Track == nullptr)
        return;
    const TrackCurves curves = ValidatedTrackCurves(*binding->BoundTracks[0].Track);
    if (!CurveIsConstantOrIdentity(curves.position))
    {
        float first[3];
        float last[3];
        FirstAndLastKnots(curves.position, CurveIdentityPosition, first, last);
        // A first knot of (1, 0, 0) and a last of (4, 0, 2) give a delta of (3, 0, 2); knots in
        // between do not count.
        for (int i = 0; i < 3; ++i)
            positionDelta[i] = last[i] - first[i];
    }
    if (!CurveIsConstantOrIdentity(curves.orientation))
    {
        float first[4];
        float last[4];
        FirstAndLastKnots(curves.orientation, CurveIdentityOrientation, first, last);
        RotationVectorFromTo(rotationVector, first, last);
    }
}

bool BoundTrackClassificationIsCurrent(const bound_track& entry)
{
    // The null test must come first, as it guards the dereference; an entry without a track counts
    // as current whatever its CurveKinds holds.
    return entry.Track == nullptr || ClassifyTrackCurveKinds(ValidatedTrackCurves(*entry.Track)) == entry.CurveKinds;
}
} // namespace anim
