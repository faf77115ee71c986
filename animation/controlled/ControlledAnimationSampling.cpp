#include "animation/controlled/ControlledAnimationSampling.h"

#include "animation/binding/AnimationBinding.h"
#include "animation/control/Control.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlWeight.h"
#include "animation/controlled/ControlledAnimation.h"
#include "animation/controlled/ControlledAnimationSlots.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "animation/lod/LodFade.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/mirror/MirrorSetup.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PoseAccumulation.h"
#include "animation/records/AnimationRecords.h"
#include "animation/retarget/Retargeter.h"
#include "animation/sampling/SampleContext.h"
#include "animation/sampling/TrackSampling.h"
#include "animation/transform/TransformBlending.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace anim
{
namespace
{
constexpr const char* ControlledAnimationSamplingSourceFile = "gr2_controlled_animation";
constexpr float WeightFloor = 0.001f;

// The range must name bones of the skeleton and entries of the pose: the bone count alone would let a
// pose made for a smaller model be written past its last entry.
bool RangeFits(const skeleton& rig, const gr2_local_pose& pose, std::int32_t first, std::int32_t count)
{
    return first >= 0 && first < rig.BoneCount && count >= 0 && count <= rig.BoneCount - first &&
           count <= pose.TransformCount - first;
}

// Bone i of the range (through the sparse array), or -1 when that names no bone of both the binding and
// the skeleton (an explicit binding may have been made for another model).
std::int32_t BoneOfEntry(const animation_binding& binding, const skeleton& rig, std::int32_t i,
                         const std::int32_t* sparseBones)
{
    const std::int32_t b = sparseBones != nullptr ? sparseBones[i] : i;
    // The sparse array is the caller's, and an explicit binding may have been made for another model: a bone
    // past the bound tracks or the skeleton would be read outside them.
    return b >= 0 && b < binding.BoundTrackCount && b < rig.BoneCount ? b : -1;
}

// Sampled-root-delta animations leave their motion to the root-motion callback: the root stays put.
void KeepRootInPlace(const controlled_animation& part, std::int32_t bone, gr2_transform& transform)
{
    if (part.AccumulationMode != RootMotionMode::SampledRootDelta || bone != 0)
        return;
    transform.Position[0] = transform.Position[1] = transform.Position[2] = 0;
    transform.Orientation[0] = transform.Orientation[1] = transform.Orientation[2] = 0;
    transform.Orientation[3] = 1;
}

void Retarget(const animation_binding& binding, std::int32_t bone, gr2_transform& transform)
{
    const gr2_retargeter* retargeter = binding.Rebasing;
    // A retargeter built for a smaller skeleton has no offset for the bone: reading one would run past its arrays.
    if (retargeter == nullptr || bone >= retargeter->BoneCount)
        return;
    if (retargeter->BoneMap[bone] < 0)
        transform = retargeter->Offsets[bone];
    else
        RetargetBoneTransform(transform, transform, retargeter->Offsets[bone]);
}

// The mirrored path: every bone of the skeleton is sampled (or rested) into the instance's scratch
// buffer and mirrored as a whole, since a bone's mirror image is its partner's transform in model space.
void AccumulateMirrored(const controlled_animation& part, const sample_context& context, float weight,
                        gr2_model_instance& instance, std::int32_t first, std::int32_t count, gr2_local_pose& pose,
                        float allowedError, const std::int32_t* sparseBones)
{
    const skeleton& rig = *GetSourceSkeleton(&instance);
    const animation_binding& binding = *part.Binding;
    gr2_transform* scratch = instance.MirrorTransformCache;
    if (scratch == nullptr || !RangeFits(rig, pose, first, count))
        return LogParameterCheckFailed(LogOrigin::ControlledAnimation, ControlledAnimationSamplingSourceFile, __LINE__);
    for (std::int32_t b = 0; b < rig.BoneCount; ++b)
    {
        scratch[b] = RestTransform(rig, b);
        // An explicit binding made for a smaller model has no entry here: the bone keeps its rest transform.
        if (b >= binding.BoundTrackCount)
            continue;
        const bound_track& entry = binding.BoundTracks[b];
        if (entry.Track == nullptr || MaskedBoneWeight(part, entry, b, weight) <= WeightFloor)
            continue;
        SampleBoundTrackWithLOD(context, entry, allowedError, scratch[b]);
        KeepRootInPlace(part, b, scratch[b]);
    }
    ReflectTransformSet(part.Mirror, sizeof(gr2_transform), scratch, sizeof(bone), FirstBoneParentIndex(rig.Bones),
                        rig.BoneCount, part.BoneMask);
    for (std::int32_t i = first; i < first + count; ++i)
    {
        const std::int32_t b = BoneOfEntry(binding, rig, i, sparseBones);
        if (b < 0)
            continue;
        const float w = MaskedBoneWeight(part, binding.BoundTracks[b], b, weight);
        if (w <= WeightFloor)
            continue;
        gr2_transform transform = scratch[b];
        Retarget(binding, b, transform);
        AccumulateLocalTransform(pose, i, b, w, rig, QuaternionModeRestNeighbourhood, transform);
    }
}
} // namespace

sample_context ControlSampleContext(gr2_control& control, const animation* clip)
{
    sample_context context{};
    context.LocalClock = ReadControlClipClockClamped(control);
    context.LocalDuration = ControlClipLength(control);
    const ControlLoopDirection loops = ControlLoopDirections(control);
    context.CanUnderflow = loops.canUnderflow ? 1 : 0;
    context.CanOverflow = loops.canOverflow ? 1 : 0;
    if (clip != nullptr)
        ComputeSampleFrameIndex(context, context.LocalClock, clip->Duration, clip->TimeStep);
    return context;
}

float MaskedBoneWeight(const controlled_animation& part, const bound_track& entry, std::int32_t bone, float weight)
{
    if (part.TrackMask != nullptr)
        weight *= GetTrackMaskBoneWeight(part.TrackMask, entry.SourceTrackIndex);
    if (part.BoneMask != nullptr)
        weight *= GetTrackMaskBoneWeight(part.BoneMask, bone);
    return weight;
}

void SampleBoundTrackWithLOD(const sample_context& context, const bound_track& entry, float allowedError,
                             gr2_transform& result)
{
    const LodFade fade = LODBlendRange(allowedError);
    if (entry.LODError <= fade.start)
    {
        result = entry.CachedTransform;
        return;
    }
    // Cleared before every sample, in the fade band too: the sampling adds the flags of the parts it
    // writes, and flags left from the caller's transform would claim parts the sample does not hold.
    result.Flags = 0;
    SampleTrackTransform(context, *entry.Track, entry, result);
    if (entry.LODError <= allowedError)
    {
        const gr2_transform sampled = result;
        LinearBlendTransform(result, sampled, (allowedError - entry.LODError) * fade.scale, entry.CachedTransform);
    }
}

void AccumulateTrackGroupSamples(const controlled_animation& part, const sample_context& context, float weight,
                                 const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                                 gr2_local_pose& pose, float allowedError, const std::int32_t* sparseBones)
{
    // A part without a binding has no track entries to read: sampling it would read through null.
    if (part.Binding == nullptr || !RangeFits(rig, pose, firstBone, boneCount))
        return LogParameterCheckFailed(LogOrigin::ControlledAnimation, ControlledAnimationSamplingSourceFile, __LINE__);
    const animation_binding& binding = *part.Binding;
    for (std::int32_t i = firstBone; i < firstBone + boneCount; ++i)
    {
        const std::int32_t b = BoneOfEntry(binding, rig, i, sparseBones);
        if (b < 0 || binding.BoundTracks[b].Track == nullptr)
            continue;
        const bound_track& entry = binding.BoundTracks[b];
        const float w = MaskedBoneWeight(part, entry, b, weight);
        if (w <= WeightFloor)
            continue;
        gr2_transform transform;
        SampleBoundTrackWithLOD(context, entry, allowedError, transform);
        KeepRootInPlace(part, b, transform);
        Retarget(binding, b, transform);
        AccumulateLocalTransform(pose, i, b, w, rig, entry.OrientationMode, transform);
    }
}

void AccumulateControlledAnimation(gr2_model_control_binding& binding, std::int32_t firstBone, std::int32_t boneCount,
                                   gr2_local_pose& pose, float allowedError, const std::int32_t* sparseBones)
{
    const controlled_animation& part = *ControlledAnimationOf(binding);
    gr2_control& control = *binding.ControlLinks.Control;
    const float weight = ControlContribution(control);
    if (weight <= WeightFloor)
        return;
    const sample_context context = ControlSampleContext(control, part.Binding->Key.Animation);
    if (part.Mirror != nullptr)
        return AccumulateMirrored(part, context, weight, *binding.ModelInstance, firstBone, boneCount, pose,
                                  allowedError, sparseBones);
    AccumulateTrackGroupSamples(part, context, weight, *GetSourceSkeleton(binding.ModelInstance), firstBone, boneCount,
                                pose, allowedError, sparseBones);
}
} // namespace anim
