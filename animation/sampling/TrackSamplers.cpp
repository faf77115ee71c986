#include "animation/sampling/TrackSamplers.h"

#include "animation/binding/AnimationBinding.h"
#include "animation/curves/CurveOperations.h"
#include "animation/pose/WorldMatrixBuilders.h"
#include "animation/records/AnimationRecords.h"
#include "animation/sampling/SampleContext.h"
#include "animation/sampling/TrackSampling.h"
#include "animation/spline/SplineWindow.h"
#include "animation/tracks/TrackClassification.h"
#include "animation/transform/TransformBlending.h"

namespace anim
{
namespace
{
constexpr std::int32_t PositionDimension = 3;
constexpr std::int32_t OrientationDimension = 4;
constexpr std::int32_t ScaleShearDimension = 9;
constexpr std::int32_t PositionWeight = 9;
constexpr std::int32_t TrackSamplersOrientationWeight = 3;

// An animated (spline) curve at the context's clock.
void SampleSpline(std::int32_t dimension, bool normalize, const curve2& curve, const sample_context& context,
                  float* result, const float* defaultValue)
{
    SampleBoundSplineAt(dimension, normalize, context.CanUnderflow != 0, curve, context.CanOverflow != 0,
                        context.LocalDuration, context.LocalClock, result, defaultValue);
}

void SamplePosition(const sample_context& context, const transform_track& track, float* position)
{
    SampleSpline(PositionDimension, false, track.PositionCurve, context, position, CurveIdentityPosition);
}

void SampleOrientation(const sample_context& context, const transform_track& track, float* orientation)
{
    SampleSpline(OrientationDimension, true, track.OrientationCurve, context, orientation, CurveIdentityOrientation);
}

void Rest(const sample_context&, const transform_track*, const bound_track&, const gr2_transform& rest,
          const float* parentWorld, float* world)
{
    BuildWorldMatrix(rest, parentWorld, world);
}

// A bone the animation has no track for (an unbound entry) has no curves to read: it stands at its rest
// transform, as the unbound sampler puts it, instead of reading curves through a null track. The root
// sampled without its motion is chosen for the root whether or not the root is bound, and the accessors
// and the blend hand these routines to any caller.
void Generic(const sample_context& context, const transform_track* track, const bound_track& entry,
             const gr2_transform& rest, const float* parentWorld, float* world)
{
    if (track == nullptr)
        return Rest(context, track, entry, rest, parentWorld, world);
    gr2_transform sampled;
    sampled.Flags = 0;
    SampleTrackTransform(context, *track, entry, sampled);
    BuildWorldMatrix(sampled, parentWorld, world);
}

// Index 0: identity curves only.
void Identity(const sample_context&, const transform_track*, const bound_track&, const gr2_transform&,
              const float* parentWorld, float* world)
{
    BuildIdentityWorldMatrix(parentWorld, world);
}

// Index 9: a constant position.
void ConstantPosition(const sample_context&, const transform_track*, const bound_track& entry, const gr2_transform&,
                      const float* parentWorld, float* world)
{
    BuildPositionWorldMatrix(entry.CachedTransform.Position, parentWorld, world);
}

// Index 12: constant position and orientation.
void ConstantPositionOrientation(const sample_context&, const transform_track*, const bound_track& entry,
                                 const gr2_transform&, const float* parentWorld, float* world)
{
    BuildPositionOrientationWorldMatrix(entry.CachedTransform.Position, entry.CachedTransform.Orientation, parentWorld,
                                        world);
}

// Index 15: constant position, animated orientation.
void ConstantPositionAnimatedOrientation(const sample_context& context, const transform_track* track,
                                         const bound_track& entry, const gr2_transform&, const float* parentWorld,
                                         float* world)
{
    float orientation[OrientationDimension];
    SampleOrientation(context, *track, orientation);
    BuildPositionOrientationWorldMatrix(entry.CachedTransform.Position, orientation, parentWorld, world);
}

// Index 18: an animated position.
void AnimatedPosition(const sample_context& context, const transform_track* track, const bound_track&,
                      const gr2_transform&, const float* parentWorld, float* world)
{
    float position[PositionDimension];
    SamplePosition(context, *track, position);
    BuildPositionWorldMatrix(position, parentWorld, world);
}

// Index 21: animated position, constant orientation.
void AnimatedPositionConstantOrientation(const sample_context& context, const transform_track* track,
                                         const bound_track& entry, const gr2_transform&, const float* parentWorld,
                                         float* world)
{
    float position[PositionDimension];
    SamplePosition(context, *track, position);
    BuildPositionOrientationWorldMatrix(position, entry.CachedTransform.Orientation, parentWorld, world);
}

// Index 24: animated position and orientation.
void AnimatedPositionOrientation(const sample_context& context, const transform_track* track, const bound_track&,
                                 const gr2_transform&, const float* parentWorld, float* world)
{
    float position[PositionDimension];
    float orientation[OrientationDimension];
    SamplePosition(context, *track, position);
    SampleOrientation(context, *track, orientation);
    BuildPositionOrientationWorldMatrix(position, orientation, parentWorld, world);
}

void RootWithoutMotion(const sample_context& context, const transform_track* track, const bound_track& entry,
                       const gr2_transform& rest, const float* parentWorld, float* world)
{
    // No track: the rest transform, as for the generic sampler.
    if (track == nullptr)
        return Rest(context, track, entry, rest, parentWorld, world);
    const std::uint8_t kind = CurveKindAt(entry.CurveKinds, ScaleShearKindShift);
    if (kind == IdentityCurveKind)
        return BuildIdentityWorldMatrix(parentWorld, world);
    float scaleShear[ScaleShearDimension];
    SampleCurveInContext(ScaleShearDimension, track->ScaleShearCurve, context, scaleShear, CurveIdentityScaleShear,
                         false);
    BuildFullWorldMatrix(CurveIdentityPosition, CurveIdentityOrientation, scaleShear, parentWorld, world);
}

void LODConstant(const sample_context&, const transform_track*, const bound_track& entry, const gr2_transform&,
                 const float* parentWorld, float* world)
{
    BuildWorldMatrix(entry.CachedTransform, parentWorld, world);
}

constexpr TrackSampler Family[TrackSamplerFamilySize] = {
    &Identity,         &Generic, &Generic, &Generic, &Generic, &Generic, &Generic, &Generic, &Generic,
    &ConstantPosition, &Generic, &Generic, &ConstantPositionOrientation, &Generic, &Generic,
    &ConstantPositionAnimatedOrientation, &Generic, &Generic, &AnimatedPosition, &Generic, &Generic,
    &AnimatedPositionConstantOrientation, &Generic, &Generic, &AnimatedPositionOrientation, &Generic, &Generic,
};
} // namespace

TrackSampler ChooseBuiltInTrackSampler(std::uint8_t curveKinds)
{
    const std::uint8_t position = CurveKindAt(curveKinds, PositionKindShift);
    const std::uint8_t orientation = CurveKindAt(curveKinds, OrientationKindShift);
    const std::uint8_t scaleShear = CurveKindAt(curveKinds, ScaleShearKindShift);
    if (position == KeyframedCurveKind || orientation == KeyframedCurveKind || scaleShear == KeyframedCurveKind)
        return &Generic;
    // The family's index is taken from the 2-bit kinds the binding classified from the track's validated
    // curves rather than from the curves themselves (ClassifyCurve): tracks come from model files, and a
    // damaged curve (one whose knots are not of its part's dimension, or whose arrays do not fit its format)
    // counts as identity there, where classifying the curve as stored would hand it a dedicated sampler that
    // reads its knots past their data.
    return Family[PositionWeight * SamplerCurveKind(position) +
                  TrackSamplersOrientationWeight * SamplerCurveKind(orientation) + SamplerCurveKind(scaleShear)];
}

TrackSampler TrackSamplerAt(std::int32_t index)
{
    return index >= 0 && index < TrackSamplerFamilySize ? Family[index] : nullptr;
}

TrackSampler GenericTrackSampler()
{
    return &Generic;
}

TrackSampler RestTrackSampler()
{
    return &Rest;
}

TrackSampler IdentityTrackSampler()
{
    return &Identity;
}

TrackSampler RootWithoutMotionTrackSampler()
{
    return &RootWithoutMotion;
}

TrackSampler LODConstantTrackSampler()
{
    return &LODConstant;
}

void SampleTrackLODBlend(const sample_context& context, const transform_track* track, const bound_track& entry,
                         const gr2_transform& rest, const float* parentWorld, float* world, float factor)
{
    // No track: the rest transform, as for the generic sampler.
    if (track == nullptr)
        return Rest(context, track, entry, rest, parentWorld, world);
    gr2_transform sampled;
    sampled.Flags = 0;
    SampleTrackTransform(context, *track, entry, sampled);
    gr2_transform blended;
    LinearBlendTransform(blended, sampled, factor, entry.CachedTransform);
    BuildWorldMatrix(blended, parentWorld, world);
}
} // namespace anim
