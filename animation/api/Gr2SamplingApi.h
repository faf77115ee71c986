#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
class curve2;
struct animation;
struct animation_plan;
struct bound_track;
struct controlled_animation;
struct gr2_control;
struct gr2_mirror_specification;
struct gr2_local_pose;
struct gr2_model_instance;
struct sample_context;
struct skeleton;
struct track_group;
struct track_mask;
struct transform_track;
} // namespace anim

// The flat entries through which the engine's AnimationControl builds controls and the state graph's
// animation sources sample track groups themselves: the controlled-animation builder, accumulation of a
// bound track group into a local pose, its root motion, the sampling context's frame and a curve's
// spline. Each forwards unchanged to the operation its comment names; results and failures are that
// operation's.
//
//   animation_plan* plan = Gr2Api::BeginControlledAnimation(0.0f, clip);
//   Gr2Api::SetTrackGroupTarget(plan, group, instance);
//   gr2_control* control = Gr2Api::EndControlledAnimation(plan);
namespace Gr2Api
{
using namespace anim;

// The builder (AnimationPlan.h): OpenAnimationPlan, PlanTargetInstance, PlanTrackMask, PlanBoneMask,
// PlanMirror (the target first) and ClosePlanToControl, which frees the plan.
animation_plan* BeginControlledAnimation(float startClock, const animation* clip);
void SetTrackGroupTarget(animation_plan* plan, std::int32_t trackGroupIndex, gr2_model_instance* instance);
void SetTrackGroupTrackMask(animation_plan* plan, std::int32_t trackGroupIndex, track_mask* mask);
// A separate entry from the track mask because the engine's masks weight the target's bones in skeleton
// order, not the group's tracks (the track order of one animation need not follow the skeleton).
void SetTrackGroupBoneMask(animation_plan* plan, std::int32_t trackGroupIndex, track_mask* mask);
void SetTrackGroupMirrorSpecification(animation_plan* plan, std::int32_t trackGroupIndex,
                                      const gr2_mirror_specification* mirror);
gr2_control* EndControlledAnimation(animation_plan* plan);

// RootMotionModeOfTrackGroup: 1 when the accumulation flags have bit 0, else 2 with bit 2, else 0.
std::int32_t GetTrackGroupAccumulationMode(const track_group* group);
// AccumulateTrackGroupSamples.
void AccumulateBindingIntoPose(const controlled_animation* part, const sample_context* context, float weight,
                               const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount, gr2_local_pose* pose,
                               float allowedError, const std::int32_t* sparseBones);
// AccumulateRootMotionInterval.
void AccumulateTrackGroupMotion(const controlled_animation* part, float start, float end, float duration, float weight,
                                bool inverse, const bound_track* rootEntry, const transform_track* rootTrack,
                                float* totalWeight, float* translation, float* rotation);
// ComputeSampleFrameIndex.
void SetContextFrameIndex(sample_context* context, float clock, float duration, float timeStep);
// SampleCurveSplineAt.
void SampleBSpline(std::int32_t dimension, bool normalize, bool loopBefore, const curve2* curve, bool loopAfter,
                   float duration, float t, float* result, const float* defaultValue);
} // namespace Gr2Api
