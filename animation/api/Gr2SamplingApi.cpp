/*
 * Exposes animation building and sampling as free functions that hold no state and do no checking
 * of their own. A control is built by opening a plan, passing that same plan to the setters and
 * closing it; the remaining entries work directly on records the caller owns. Pointers that the
 * underlying operation takes by reference are dereferenced here, so those must not be null, while
 * the others are handed on as they are.
 */
#include "animation/api/Gr2SamplingApi.h"

#include "animation/controlled/AnimationPlan.h"
#include "animation/controlled/ControlledAnimation.h"
#include "animation/controlled/ControlledAnimationSampling.h"
#include "animation/controlled/ControlledRootMotion.h"
#include "animation/sampling/TrackSampling.h"
#include "animation/spline/SplineWindow.h"

namespace Gr2Api
{
using namespace anim;

animation_plan* BeginControlledAnimation(float startClock, const animation* clip)
{
    return OpenAnimationPlan(startClock, clip);
}

void SetTrackGroupTarget(animation_plan* plan, std::int32_t trackGroupIndex, gr2_model_instance* instance)
{
    PlanTargetInstance(plan, trackGroupIndex, instance);
}

void SetTrackGroupTrackMask(animation_plan* plan, std::int32_t trackGroupIndex, track_mask* mask)
{
    PlanTrackMask(plan, trackGroupIndex, mask);
}

void SetTrackGroupBoneMask(animation_plan* plan, std::int32_t trackGroupIndex, track_mask* mask)
{
    PlanBoneMask(plan, trackGroupIndex, mask);
}

void SetTrackGroupMirrorSpecification(animation_plan* plan, std::int32_t trackGroupIndex,
                                      const gr2_mirror_specification* mirror)
{
    PlanMirror(plan, trackGroupIndex, mirror);
}

gr2_control* EndControlledAnimation(animation_plan* plan)
{
    // The plan is freed by this call, so no setter may be given the pointer afterwards.
    return ClosePlanToControl(plan);
}

std::int32_t GetTrackGroupAccumulationMode(const track_group* group)
{
    return RootMotionModeOfTrackGroup(*group);
}

void AccumulateBindingIntoPose(const controlled_animation* part, const sample_context* context, float weight,
                               const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount, gr2_local_pose* pose,
                               float allowedError, const std::int32_t* sparseBones)
{
    // Only part, context, rig and pose are dereferenced; sparseBones reaches the operation as a
    // pointer, null included.
    AccumulateTrackGroupSamples(*part, *context, weight, *rig, firstBone, boneCount, *pose, allowedError, sparseBones);
}

void AccumulateTrackGroupMotion(const controlled_animation* part, float start, float end, float duration, float weight,
                                bool inverse, const bound_track* rootEntry, const transform_track* rootTrack,
                                float* totalWeight, float* translation, float* rotation)
{
    // totalWeight goes by reference, so the operation works on the caller's own running value,
    // alongside the translation and rotation arrays.
    AccumulateRootMotionInterval(*part, start, end, duration, weight, inverse, *rootEntry, *rootTrack, *totalWeight,
                                 translation, rotation);
}

void SetContextFrameIndex(sample_context* context, float clock, float duration, float timeStep)
{
    // Nothing is returned and the other arguments go by value, so the result can only reach the
    // caller through context.
    ComputeSampleFrameIndex(*context, clock, duration, timeStep);
}

void SampleBSpline(std::int32_t dimension, bool normalize, bool loopBefore, const curve2* curve, bool loopAfter,
                   float duration, float t, float* result, const float* defaultValue)
{
    SampleCurveSplineAt(dimension, normalize, loopBefore, *curve, loopAfter, duration, t, result, defaultValue);
}
} // namespace Gr2Api
