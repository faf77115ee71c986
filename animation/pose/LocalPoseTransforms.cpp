#include "animation/pose/LocalPoseTransforms.h"

#include "animation/memory/AggregatePlan.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cstring>
#include <new>

namespace anim
{
namespace
{
constexpr const char* LocalPoseSourceFile = "gr2_local_pose";

struct PoseLayout
{
    std::size_t entriesOffset = 0;
    std::size_t size = 0;
    bool failed = true;
};

PoseLayout PlanPose(std::int32_t boneCount)
{
    AggregatePlan plan;
    plan.Add(1, sizeof(gr2_local_pose), LocalPoseAlignment);
    PoseLayout layout;
    layout.entriesOffset = plan.Add(boneCount, sizeof(local_pose_entry), LocalPoseAlignment);
    layout.size = plan.Size();
    layout.failed = plan.Failed();
    return layout;
}

bool LocalPoseIsAligned(const void* memory)
{
    return reinterpret_cast<std::uintptr_t>(memory) % LocalPoseAlignment == 0;
}
} // namespace

std::int32_t GetLocalPoseSize(std::int32_t boneCount)
{
    const PoseLayout layout = PlanPose(boneCount);
    return layout.failed ? 0 : static_cast<std::int32_t>(layout.size);
}

gr2_local_pose* NewLocalPoseInPlace(std::int32_t boneCount, void* memory)
{
    const PoseLayout layout = PlanPose(boneCount);
    // Besides the alignment, null memory and a bone count no layout fits (negative, or a size past 32
    // bits) are refused: laying the pose out there would write through null or past the block.
    if (memory == nullptr || !LocalPoseIsAligned(memory) || layout.failed)
    {
        LogParameterCheckFailed(LogOrigin::LocalPose, LocalPoseSourceFile, __LINE__);
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(memory);
    auto* entries = reinterpret_cast<local_pose_entry*>(block + layout.entriesOffset);
    std::memset(static_cast<void*>(entries), 0, sizeof(local_pose_entry) * static_cast<std::size_t>(boneCount));
    return new (block) gr2_local_pose{boneCount, entries, DefaultLocalPoseFillThreshold, 0, nullptr};
}

gr2_local_pose* NewLocalPose(std::int32_t boneCount)
{
    const std::int32_t size = GetLocalPoseSize(boneCount);
    // No size for the count (negative, or past 32 bits): nothing to allocate a pose in.
    if (size == 0)
    {
        LogParameterCheckFailed(LogOrigin::LocalPose, LocalPoseSourceFile, __LINE__);
        return nullptr;
    }
    void* block = RuntimeAllocate(LocalPoseSourceFile, __LINE__, LocalPoseAlignment, static_cast<std::size_t>(size),
                                  Gr2AllocationInstance);
    if (block == nullptr)
        return nullptr;
    gr2_local_pose* pose = NewLocalPoseInPlace(boneCount, block);
    if (pose == nullptr)
        RuntimeFree(LocalPoseSourceFile, __LINE__, block);
    return pose;
}

void FreeLocalPose(gr2_local_pose* pose)
{
    RuntimeFree(LocalPoseSourceFile, __LINE__, pose);
}

std::int32_t GetLocalPoseBoneCount(const gr2_local_pose* pose)
{
    return pose->TransformCount;
}

gr2_transform* GetLocalPoseTransform(const gr2_local_pose* pose, std::int32_t boneIndex)
{
    if (boneIndex < 0 || boneIndex >= pose->TransformCount)
    {
        LogParameterCheckFailed(LogOrigin::LocalPose, LocalPoseSourceFile, __LINE__);
        return nullptr;
    }
    return &pose->Transforms[boneIndex].Transform;
}

float GetLocalPoseFillThreshold(const gr2_local_pose* pose)
{
    return pose->FillThreshold;
}

void BuildRestLocalPose(const skeleton& rig, std::int32_t first, std::int32_t count, gr2_local_pose& pose)
{
    // The range is checked against the skeleton as well as the pose: the rest transforms are read from
    // the skeleton's bones, and a pose with more entries than the skeleton has bones would otherwise be
    // filled from past the end of its bone array.
    if (first < 0 || first >= pose.TransformCount || count < 0 || count > pose.TransformCount - first ||
        count > rig.BoneCount - first)
    {
        LogParameterCheckFailed(LogOrigin::LocalPose, LocalPoseSourceFile, __LINE__);
        return;
    }
    for (std::int32_t i = first; i < first + count; ++i)
    {
        local_pose_entry& entry = pose.Transforms[i];
        entry.Weight = 1.0f;
        entry.Count = 1;
        entry.TraversalID = pose.TraversalID;
        entry.Transform = RestTransform(rig, i);
    }
}

gr2_transform RestTransform(const skeleton& rig, std::int32_t boneIndex)
{
    return rig.Bones[boneIndex].Transform;
}
} // namespace anim
