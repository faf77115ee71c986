#include "animation/sampling/TrackSampling.h"

#include "animation/binding/AnimationBinding.h"
#include "animation/curves/CurveOperations.h"
#include "animation/records/AnimationRecords.h"
#include "animation/sampling/SampleContext.h"
#include "animation/spline/SplineWindow.h"
#include "animation/tracks/TrackClassification.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace anim
{
namespace
{
constexpr const char* TrackSamplingSourceFile = "gr2_track_sampler";
constexpr std::int32_t TrackSamplingPositionDimension = 3;
constexpr std::int32_t TrackSamplingOrientationDimension = 4;
constexpr std::int32_t TrackSamplingScaleShearDimension = 9;

// A frame count as an index, saturated: converting a float beyond the int range is undefined behaviour.
std::int32_t FrameFromCount(float frames)
{
    constexpr float Limit = 2147483520.0f; // the largest float below 2^31
    if (!(frames == frames))
        return 0;
    return static_cast<std::int32_t>(std::clamp(frames, -Limit, Limit));
}

void CopyFloats(std::int32_t count, float* to, const float* from)
{
    std::memcpy(to, from, sizeof(float) * static_cast<std::size_t>(count));
}

// The keyframe at the context's frame index, held at the first and last keyframes: a clock past the clip
// or a clip whose time step disagrees with its keyframes would otherwise read past the curve's data. A
// curve of another dimension than the result is refused for the same reason; the part then takes its
// default, as for a curve without keyframes, so that a damaged model file never leaves a bone with
// whatever the caller's buffer held.
void ReadKeyframe(std::int32_t dimension, const curve2& curve, const sample_context& context, float* result,
                  const float* defaultValue)
{
    const std::int32_t count = CurveGetKnotCount(curve);
    const bool wrongDimension = CurveGetDimension(curve) != dimension;
    if (wrongDimension)
        LogParameterCheckFailed(LogOrigin::Animation, TrackSamplingSourceFile, __LINE__);
    if (wrongDimension || count <= 0)
    {
        CopyFloats(dimension, result, defaultValue);
        return;
    }
    CurveExtractKnotValue(curve, std::clamp(context.FrameIndex, 0, count - 1), result, defaultValue);
}

// One part of the transform by its 2-bit kind; answers whether the part is present.
bool SamplePart(std::uint8_t kind, std::int32_t dimension, const curve2& curve, const sample_context& context,
                const float* cached, const float* defaultValue, bool normalize, float* result)
{
    switch (kind)
    {
    case IdentityCurveKind:
        CopyFloats(dimension, result, defaultValue);
        return false;
    case ConstantCurveKind:
        CopyFloats(dimension, result, cached);
        return true;
    case KeyframedCurveKind:
        ReadKeyframe(dimension, curve, context, result, defaultValue);
        return true;
    default:
        SampleBoundSplineAt(dimension, normalize, context.CanUnderflow != 0, curve, context.CanOverflow != 0,
                            context.LocalDuration, context.LocalClock, result, defaultValue);
        return true;
    }
}
} // namespace

void ComputeSampleFrameIndex(sample_context& context, float clock, float duration, float timeStep)
{
    // A clip stored without a time step (or a damaged one) has a single frame; dividing by it would give an
    // infinite or meaningless index.
    if (!(timeStep > 0.0f))
    {
        context.FrameIndex = 0;
        return;
    }
    const float frames = clock / timeStep;
    context.FrameIndex = FrameFromCount(clock == duration ? std::nearbyint(frames) : std::trunc(frames));
}

void SampleCurveInContext(std::int32_t dimension, const curve2& curve, const sample_context& context, float* result,
                          const float* defaultValue, bool normalize)
{
    if (CurveIsIdentity(curve))
        CopyFloats(dimension, result, defaultValue);
    else if (CurveIsKeyframed(curve))
        ReadKeyframe(dimension, curve, context, result, defaultValue);
    else
        SampleCurveSplineAt(dimension, normalize, context.CanUnderflow != 0, curve, context.CanOverflow != 0,
                            context.LocalDuration, context.LocalClock, result, defaultValue);
}

void SampleTrackTransform(const sample_context& context, const transform_track& track, const bound_track& entry,
                          gr2_transform& result)
{
    const gr2_transform& cached = entry.CachedTransform;
    const std::uint8_t kinds = entry.CurveKinds;
    std::uint32_t flags = 0;
    if (SamplePart(CurveKindAt(kinds, PositionKindShift), TrackSamplingPositionDimension, track.PositionCurve, context, cached.Position,
                   CurveIdentityPosition, false, result.Position))
        flags |= HasPosition;
    if (SamplePart(CurveKindAt(kinds, OrientationKindShift), TrackSamplingOrientationDimension, track.OrientationCurve, context,
                   cached.Orientation, CurveIdentityOrientation, true, result.Orientation))
        flags |= HasOrientation;
    if (SamplePart(CurveKindAt(kinds, ScaleShearKindShift), TrackSamplingScaleShearDimension, track.ScaleShearCurve, context,
                   cached.ScaleShear, CurveIdentityScaleShear, false, result.ScaleShear))
        flags |= HasScaleShear;
    result.Flags |= flags;
}

void SampleTrackRootPositionAndOrientation(const sample_context& context, const transform_track& track,
                                           float* position, float* orientation)
{
    // The track is read as binding read it: a curve that fails validation counts as the identity.
    const TrackCurves curves = ValidatedTrackCurves(track);
    SampleCurveInContext(TrackSamplingPositionDimension, curves.position, context, position, CurveIdentityPosition, false);
    SampleCurveInContext(TrackSamplingOrientationDimension, curves.orientation, context, orientation, CurveIdentityOrientation,
                         true);
}
} // namespace anim
