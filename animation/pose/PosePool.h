#pragma once

#include "animation/AnimNamespace.h"

#include <cstddef>
#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct model;
struct gr2_pose_cache;

// A pool of local poses for evaluations that need many short-lived poses per frame (one per blend input
// of a state graph). Every pooled pose is built for the cache's capacity, the largest bone count asked
// for so far, and handed out with the bone count asked for; returned poses are reused last returned,
// first taken, so once warmed up taking and returning allocate nothing. When the capacity grows, the
// smaller poses are freed: the pooled ones at once, the ones handed out when they come back. A cache is
// used by one thread at a time.
//
//   gr2_pose_cache* cache = MakePosePool();
//   gr2_local_pose* scratch = TakePooledPose(cache, rig.BoneCount);
//   ... sample into scratch ...
//   ReturnPooledPose(cache, scratch);
//   DestroyPosePool(cache);

// One pooled pose: a single 16-byte aligned block holding this header and, behind it, the local pose,
// whose owner is the entry.
struct pose_cache_entry
{
    pose_cache_entry* Next;
    pose_cache_entry* Previous;
    // The bone count the pose was built for.
    std::int32_t Capacity;
    gr2_local_pose* Pose;
    // The cache that handed the pose out; null while the entry is pooled.
    gr2_pose_cache* Holder;
};

struct gr2_pose_cache
{
    // The bone count every new entry is built for; only grows.
    std::int32_t Capacity;
    // Bytes of a local pose of Capacity bones.
    std::int32_t EntryPoseSize;
    // Pooled entries, used as a stack (singly linked).
    pose_cache_entry* FreeHead;
    // Entries handed out (doubly linked).
    pose_cache_entry* InUseHead;
};

// Where the local pose lies in an entry's block: behind the header, at the next boundary of the strictest
// fundamental alignment (16 bytes here, what local poses need).
inline constexpr std::size_t PooledPoseOffset =
    (sizeof(pose_cache_entry) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

// An empty cache; null (with the parameter-check error) when it cannot be allocated.
gr2_pose_cache* MakePosePool();
// Frees every entry, handed out or pooled, and the cache; null is ignored.
void DestroyPosePool(gr2_pose_cache* cache);

// A pose of boneCount bones (its entries as the last user left them); null when no entry can be
// allocated ("Failed to allocate a new pose cache entry"), or for a null cache or a negative count (the
// parameter-check error).
gr2_local_pose* TakePooledPose(gr2_pose_cache* cache, std::int32_t boneCount);
// A pose for the model's skeleton with every bone at its rest transform; a model without a skeleton is
// the parameter-check error and null.
gr2_local_pose* TakePooledRestPose(gr2_pose_cache* cache, const model* owner);

// Gives a handed-out pose back; null is ignored. A pose this cache did not hand out (a pose of its own,
// one of another cache, or one already returned) is the parameter-check error and nothing changes.
void ReturnPooledPose(gr2_pose_cache* cache, gr2_local_pose* pose);
void ReturnAllPooledPoses(gr2_pose_cache* cache);

// True when the pose's entry was built for fewer bones than the cache's capacity (it will be freed when
// it comes back). A null pose or one that is no cache entry is the parameter-check error and true.
bool PooledPoseIsStale(const gr2_pose_cache* cache, const gr2_local_pose* pose);
} // namespace anim
