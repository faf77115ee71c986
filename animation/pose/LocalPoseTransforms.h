#pragma once

#include "animation/AnimNamespace.h"
#include "modelfile/types/TransformRecord.h"

#include <cstddef>
#include <cstdint>

namespace anim
{
struct pose_cache_entry;
struct skeleton;

// A local pose: one bone transform per bone, each relative to the bone's parent, with the weight and count
// an accumulation pass gathers for it (PoseAccumulation.h). A pose is one 16-byte aligned block, the
// record followed by its entries; NewLocalPose's caller frees it with FreeLocalPose, while a pose laid into
// caller memory (the pose cache's) belongs to that memory's owner. A pose is used by one thread at a time.
//
//   gr2_local_pose* pose = NewLocalPose(rig->BoneCount);
//   BuildRestLocalPose(*rig, 0, rig->BoneCount, *pose);
//   gr2_transform* head = GetLocalPoseTransform(pose, headIndex);
//   FreeLocalPose(pose);

struct local_pose_entry
{
    // The weights accumulated into the bone in the pass, and how many contributions they were.
    float Weight;
    std::int32_t Count;
    // The bone's local transform (a weighted sum while the pass is open).
    gr2_transform Transform;
    // The pass that last wrote the entry: equal to the pose's TraversalID means touched in this pass.
    std::int32_t TraversalID;
};

static_assert(sizeof(local_pose_entry) == 80, "a pose entry is 80 bytes");
static_assert(offsetof(local_pose_entry, Transform) == 8 && offsetof(local_pose_entry, TraversalID) == 76,
              "pose entries keep their documented layout");

// 32 bytes on this 64-bit host, where the pointers take 8 bytes each (the format's 20 are for 4-byte ones).
struct gr2_local_pose
{
    std::int32_t TransformCount;
    // 16-byte aligned, TransformCount entries in skeleton order.
    local_pose_entry* Transforms;
    // Accumulated weight below which the end of a pass tops a bone up with its rest transform.
    float FillThreshold;
    // The number of the current accumulation pass.
    std::int32_t TraversalID;
    // The pose cache's word, named as the pose's data type names it: the cache keeps there the entry the
    // pose lies in (PoseCache.h), by which it recognises its own poses; null for a pose of its own.
    pose_cache_entry* NextPose;
};

inline constexpr float DefaultLocalPoseFillThreshold = 0.2f;
inline constexpr std::size_t LocalPoseAlignment = 16;

// Bytes of a pose of that many bones, entries included (0 for a negative count).
std::int32_t GetLocalPoseSize(std::int32_t boneCount);
// Lays a pose into memory of GetLocalPoseSize bytes: fill threshold 0.2, pass 0, every entry zeroed,
// NextPose null. Memory that is not 16-byte aligned, or a negative count, is a parameter-check failure and null.
gr2_local_pose* NewLocalPoseInPlace(std::int32_t boneCount, void* memory);
// Null when the count is negative or memory runs out.
gr2_local_pose* NewLocalPose(std::int32_t boneCount);
// Null is ignored.
void FreeLocalPose(gr2_local_pose* pose);

std::int32_t GetLocalPoseBoneCount(const gr2_local_pose* pose);
// The entry's transform; an index outside [0, bone count) is a parameter-check failure and null.
gr2_transform* GetLocalPoseTransform(const gr2_local_pose* pose, std::int32_t boneIndex);
float GetLocalPoseFillThreshold(const gr2_local_pose* pose);

// Entries [first, first + count) become the skeleton's rest transforms, touched in the current pass with
// weight 1 and count 1. A range outside the pose or the skeleton is a parameter-check failure and nothing
// changes.
void BuildRestLocalPose(const skeleton& rig, std::int32_t first, std::int32_t count, gr2_local_pose& pose);

// The rest transform of bone b (bones are packed file records). Called directly, not through Gr2Api: it
// reads the project's own bone record layout and is not an operation of the runtime.
gr2_transform RestTransform(const skeleton& rig, std::int32_t boneIndex);
} // namespace anim
