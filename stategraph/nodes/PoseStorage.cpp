#include "stategraph/nodes/PoseStorage.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/records/ModelRecords.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/BoundSkeleton.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/RootMotion.h"
#include "stategraph/runtime/StateGraphMemory.h"

#include <cstddef>
#include <cstring>

namespace stategraph
{
namespace
{

factory_entry s_poseStorageEntry = MakeFactoryEntry<pose_storage>();
FactoryRegistration s_poseStorageRegistration(s_poseStorageEntry);

static_assert(sizeof(stored_pose_entry) == sizeof(local_pose_entry) &&
                  offsetof(stored_pose_entry, Transform) == offsetof(local_pose_entry, Transform) &&
                  offsetof(stored_pose_entry, TraversalID) == offsetof(local_pose_entry, TraversalID),
              "a stored pose entry is laid out as a pose entry");

// The stored entries that can be read: none for a missing pose or a count without its entries.
std::int32_t StoredCount(const stored_local_pose* stored)
{
    return stored != nullptr && stored->Transforms != nullptr && stored->TransformCount > 0 ? stored->TransformCount : 0;
}

// A copy of the stored pose (record and entries) in memory of the node's own; null for none. It is not a
// pose made with NewLocalPose: the copy stands in the token's Pose slot, which the token's type and PoseAt
// read in the packed record layout of the file, and a runtime pose is laid out apart from it on this
// 64-bit build (its entry pointer at offset 8, its entries 16-byte aligned), so it would be misread.
stored_local_pose* CopyStoredPose(const stored_local_pose* stored)
{
    if (stored == nullptr)
        return nullptr;
    auto* copy = static_cast<stored_local_pose*>(Duplicate(pose_storage::SourceFile, __LINE__, stored, sizeof(stored_local_pose)));
    if (copy == nullptr)
        return nullptr;
    copy->TransformCount = StoredCount(stored);
    copy->Transforms = static_cast<stored_pose_entry*>(Duplicate(
        pose_storage::SourceFile, __LINE__, stored->Transforms, sizeof(stored_pose_entry) * static_cast<std::size_t>(copy->TransformCount)));
    if (copy->Transforms == nullptr)
        copy->TransformCount = 0;
    copy->NextPose = nullptr;
    return copy;
}

void FreeStoredPose(stored_local_pose* stored)
{
    if (stored == nullptr)
        return;
    Free(pose_storage::SourceFile, __LINE__, stored->Transforms);
    Free(pose_storage::SourceFile, __LINE__, stored);
}
} // namespace

pose_storage::pose_storage(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (!ownsToken)
        return;
    AppendInputEdge(PoseEdge, "PoseCapture");
    AppendOutputEdge(PoseEdge, "Pose");
}

pose_storage::~pose_storage()
{
    if (m_part.Owned())
        FreeStoredPose(m_part.Edit().Pose);
}

void pose_storage::OwnPartData(pose_storage_part& part)
{
    part.Pose = CopyStoredPose(part.Pose);
}

gr2_local_pose* pose_storage::PoseAt(std::int32_t, float, float, gr2_pose_cache* cache)
{
    const skeleton* rig = BoundSkeleton(GetInstance());
    if (rig == nullptr)
        return nullptr;
    gr2_local_pose* pose = Gr2Api::AcquireCachedLocalPose(cache, rig->BoneCount);
    if (pose == nullptr)
        return nullptr;
    // A pose of the cache may hold an earlier query's bones: those the stored pose does not reach (a pose
    // stored for a smaller skeleton) take their rest transforms rather than whatever was left there.
    Gr2Api::BuildRestLocalPose(rig, 0, rig->BoneCount, pose);
    const stored_local_pose* stored = m_part->Pose;
    if (StoredCount(stored) == 0)
        return pose;
    // A pose stored for a bigger skeleton gives its first bones: refusing the copy would hand out the rest
    // pose as if it were the stored one. Entries are copied whole (the file's entries share the pose's
    // layout but not its alignment, so byte by byte), each stamped with the stored pose's pass.
    const std::int32_t count = StoredCount(stored) < rig->BoneCount ? StoredCount(stored) : rig->BoneCount;
    std::memcpy(pose->Transforms, stored->Transforms, sizeof(local_pose_entry) * static_cast<std::size_t>(count));
    pose->FillThreshold = stored->FillThreshold;
    pose->TraversalID = stored->TraversalID;
    // As a local pose copy does: the copied bones carry the stamps of the pass they were stored in and the
    // rest bones those of the cache's earlier use, and the subtree walk takes a bone stamped with its next
    // pass number as already visited. Stamped with the pose's own pass, no bone can hold that number.
    for (std::int32_t bone = 0; bone < rig->BoneCount; ++bone)
        pose->Transforms[bone].TraversalID = pose->TraversalID;
    return pose;
}

bool pose_storage::RootMotionOver(std::int32_t, float, float dt, float* translation, float* rotation, bool)
{
    return StartRootMotion(dt, translation, rotation);
}
} // namespace stategraph
