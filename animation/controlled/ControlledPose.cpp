#include "animation/controlled/ControlledPose.h"

#include "animation/control/Control.h"
#include "animation/control/ControlLifetime.h"
#include "animation/control/ControlWeight.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PoseAccumulation.h"
#include "animation/pose/WorldMatrixBuilders.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <new>

namespace anim
{
namespace
{
constexpr const char* ControlledPoseSourceFile = "gr2_controlled_pose";
// Weights at or below this contribute nothing.
constexpr float NoContribution = 0.001f;
// The kind marker of controlled poses.
constexpr std::uintptr_t ControlledPoseKindMarker = 0;
constexpr std::int32_t ControlledPosePartWord = KindMarkerWord + 1;
constexpr std::uintptr_t MatrixAlignment = 16;
static_assert(sizeof(controlled_pose) <= sizeof(std::uintptr_t) * (ModelControlBindingKindWords - ControlledPosePartWord),
              "a controlled pose fits the binding's kind data");

controlled_pose* ControlledPosePart(gr2_model_control_binding& binding)
{
    return std::launder(reinterpret_cast<controlled_pose*>(&binding.KindData[ControlledPosePartWord]));
}

void* GetControlledPose(gr2_model_control_binding& binding)
{
    return ControlledPosePart(binding);
}

// A binding without a pose to play is refused: sampling it would read the pose through null.
bool ControlledPoseInitialize(gr2_model_control_binding& binding, void* argument)
{
    const auto& source = *static_cast<const controlled_pose*>(argument);
    if (source.Pose == nullptr)
        return false;
    new (&binding.KindData[ControlledPosePartWord]) controlled_pose{source};
    binding.KindData[KindMarkerWord] = ControlledPoseKindMarker;
    return true;
}

// Entry i of the pass takes the pose's bone b (sparse[i], or i): bones the pose does not have add nothing.
void Accumulate(gr2_model_control_binding& binding, std::int32_t firstBone, std::int32_t boneCount, gr2_local_pose& result,
                float, const std::int32_t* sparseBones)
{
    const controlled_pose& part = *ControlledPosePart(binding);
    const float controlWeight = ControlContribution(*binding.ControlLinks.Control);
    const std::int32_t poseBones = part.Pose->TransformCount;
    if (controlWeight <= NoContribution || firstBone >= poseBones)
        return;
    const skeleton& rig = *GetSourceSkeleton(binding.ModelInstance);
    const std::int32_t end = std::min(poseBones, firstBone + boneCount);
    for (std::int32_t entry = firstBone; entry < end; ++entry)
    {
        const std::int32_t bone = sparseBones != nullptr ? sparseBones[entry] : entry;
        // The sparse array is the caller's: a bone it names outside the pose would be read outside it.
        if (bone < 0 || bone >= poseBones)
            continue;
        float weight = controlWeight;
        if (part.BoneMask != nullptr)
            weight *= GetTrackMaskBoneWeight(part.BoneMask, bone);
        if (weight > NoContribution)
            AccumulateLocalTransform(result, entry, bone, weight, rig, QuaternionModeRestNeighbourhood,
                                     part.Pose->Transforms[bone].Transform);
    }
}
bool IsMatrixAligned(const float* matrix)
{
    return reinterpret_cast<std::uintptr_t>(matrix) % MatrixAlignment == 0;
}

// The world matrices of the pose's first bones straight from its transforms, each under its parent's (the
// offset for roots), then their composites; the bone mask does not apply here.
void BuildWorldPoseDirect(gr2_model_control_binding& binding, std::int32_t boneCount, const float* offset,
                          gr2_world_pose& world, float)
{
    if (offset == nullptr || !IsMatrixAligned(offset) || boneCount < 0 || !IsMatrixAligned(WorldMatrixArray(&world)))
    {
        LogParameterCheckFailed(LogOrigin::Control, ControlledPoseSourceFile, __LINE__);
        return;
    }
    const controlled_pose& part = *ControlledPosePart(binding);
    const skeleton& rig = *GetSourceSkeleton(binding.ModelInstance);
    // The world pose and the skeleton may hold fewer bones than the pose: beyond them matrices would be
    // written and bones read outside them. A parent at or after its bone (a damaged skeleton) has no matrix
    // built yet, so such a bone hangs from the offset like a root.
    const std::int32_t count = std::min({boneCount, part.Pose->TransformCount, world.BoneCount, rig.BoneCount});
    for (std::int32_t b = 0; b < count; ++b)
    {
        const std::int32_t parent = rig.Bones[b].ParentIndex;
        const float* parentMatrix = parent >= 0 && parent < b ? WorldMatrixOfBone(&world, parent) : offset;
        BuildWorldMatrix(part.Pose->Transforms[b].Transform, parentMatrix, WorldMatrixOfBone(&world, b));
    }
    if (world.CompositeTransforms != nullptr)
        ComputeCompositeMatrices(rig, 0, count, world);
}
} // namespace

const model_control_binding_callbacks ControlledPoseCallbacks = {
    nullptr, &GetControlledPose, nullptr, &ControlledPoseInitialize, &Accumulate, &BuildWorldPoseDirect,
    nullptr, nullptr,        nullptr, nullptr,
};

gr2_control* PlayPoseOnInstance(float startClock, float duration, const gr2_local_pose* pose, gr2_model_instance* instance,
                                track_mask* boneMask)
{
    gr2_control* control = MakeControl(startClock, duration);
    if (control == nullptr)
    {
        Log(RuntimeLogType::Error, LogOrigin::Control, ControlledPoseSourceFile, __LINE__, "Unable to create control");
        return nullptr;
    }
    controlled_pose source{pose, boneMask};
    if (CreateModelControlBinding(&ControlledPoseCallbacks, control, instance, ControlContributes(*control), &source) ==
        nullptr)
    {
        DestroyControl(control);
        Log(RuntimeLogType::Error, LogOrigin::Control, ControlledPoseSourceFile, __LINE__, "Unable to bind track group");
        return nullptr;
    }
    return control;
}

controlled_pose* ControlledPoseOf(const gr2_model_control_binding& binding)
{
    if (binding.Callbacks == nullptr || binding.Callbacks->GetControlledPose == nullptr)
        return nullptr;
    return static_cast<controlled_pose*>(binding.Callbacks->GetControlledPose(const_cast<gr2_model_control_binding&>(binding)));
}

void* ThirdKindOf(const gr2_model_control_binding& binding)
{
    if (binding.Callbacks == nullptr || binding.Callbacks->GetThirdKind == nullptr)
        return nullptr;
    return binding.Callbacks->GetThirdKind(const_cast<gr2_model_control_binding&>(binding));
}
} // namespace anim
