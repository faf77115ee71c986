#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

namespace anim
{
struct animation;
struct bound_track;
struct controlled_animation;
struct gr2_control;
struct gr2_local_pose;
struct sample_context;
struct skeleton;

// Sampling a controlled animation's track group into an open local-pose pass, as its binding does each
// frame and as the state graph's animation sources do with their own clock: per bone the weight (the
// control's, times the track mask at the bone's track, times the bone mask at the bone), level of detail
// (a track whose error lies at or below the fade start of the allowed error is replaced by its constant
// transform, one within the fade band is blended toward it), the sampled-root-delta rule (bone 0 stays
// in place) and retargeting.
//
//   AccumulateTrackGroupSamples(part, context, weight, rig, 0, rig.BoneCount, *pose, allowedError, nullptr);

// The context of the control's clamped local clock (brought up to date) and loop state for the animation's
// frames; frame 0 when there is no animation (a hand-made binding may have none).
sample_context ControlSampleContext(gr2_control& control, const animation* clip);

// The bone's weight under the part's masks, starting from weight.
float MaskedBoneWeight(const controlled_animation& part, const bound_track& entry, std::int32_t bone, float weight);

// The bone's local transform at the context's clock under level of detail (before the root rule and
// retargeting).
void SampleBoundTrackWithLOD(const sample_context& context, const bound_track& entry, float allowedError,
                             gr2_transform& result);

// Adds bones [firstBone, firstBone + boneCount) (entry i standing for bone sparseBones[i] when given) with
// the part's weights into the pose. A range outside the skeleton is a parameter-check failure.
void AccumulateTrackGroupSamples(const controlled_animation& part, const sample_context& context, float weight,
                                 const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                                 gr2_local_pose& pose, float allowedError, const std::int32_t* sparseBones);
} // namespace anim
