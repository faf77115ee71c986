#include "animation/pose/PosePool.h"

#include "animation/pose/LocalPoseTransforms.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <new>

namespace anim
{
static_assert(PooledPoseOffset % LocalPoseAlignment == 0 && PooledPoseOffset >= sizeof(pose_cache_entry),
              "a pooled pose lies aligned behind its entry header");

namespace
{
constexpr const char* PoseCacheSourceFile = "gr2_pose_cache";

void ReportParameterCheck(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::PoseCache, PoseCacheSourceFile, line);
}

// A new entry of capacity bones, its pose laid out and owned by it; null when memory runs out.
pose_cache_entry* MakeEntry(std::int32_t capacity)
{
    const std::int32_t poseSize = GetLocalPoseSize(capacity);
    void* block = RuntimeAllocate(PoseCacheSourceFile, __LINE__, LocalPoseAlignment,
                                  PooledPoseOffset + static_cast<std::size_t>(poseSize), Gr2AllocationInstance);
    if (block == nullptr)
    {
        Log(RuntimeLogType::Error, LogOrigin::PoseCache, PoseCacheSourceFile, __LINE__,
            "Failed to allocate a new pose cache entry");
        return nullptr;
    }
    auto* entry = new (block) pose_cache_entry{nullptr, nullptr, capacity, nullptr, nullptr};
    entry->Pose = NewLocalPoseInPlace(capacity, static_cast<unsigned char*>(block) + PooledPoseOffset);
    entry->Pose->NextPose = entry;
    return entry;
}

void FreeEntry(pose_cache_entry* entry)
{
    RuntimeFree(PoseCacheSourceFile, __LINE__, entry);
}

void FreeChain(pose_cache_entry* entry)
{
    while (entry != nullptr)
    {
        pose_cache_entry* next = entry->Next;
        FreeEntry(entry);
        entry = next;
    }
}

void PushInUse(gr2_pose_cache& cache, pose_cache_entry& entry)
{
    entry.Previous = nullptr;
    entry.Next = cache.InUseHead;
    if (cache.InUseHead != nullptr)
        cache.InUseHead->Previous = &entry;
    cache.InUseHead = &entry;
    entry.Holder = &cache;
}

void UnlinkInUse(gr2_pose_cache& cache, pose_cache_entry& entry)
{
    if (entry.Previous != nullptr)
        entry.Previous->Next = entry.Next;
    else
        cache.InUseHead = entry.Next;
    if (entry.Next != nullptr)
        entry.Next->Previous = entry.Previous;
    entry.Holder = nullptr;
}

// The entry to hand out next for the cache's current capacity, growing the capacity to boneCount first.
pose_cache_entry* EntryFor(gr2_pose_cache& cache, std::int32_t boneCount)
{
    if (boneCount > cache.Capacity)
    {
        // The larger entry is made before the free list is dropped, so a failed allocation leaves the
        // cache's capacity and its free entries as they were.
        pose_cache_entry* entry = MakeEntry(boneCount);
        if (entry == nullptr)
            return nullptr;
        FreeChain(cache.FreeHead);
        cache.FreeHead = nullptr;
        cache.Capacity = boneCount;
        cache.EntryPoseSize = GetLocalPoseSize(boneCount);
        return entry;
    }
    if (cache.FreeHead == nullptr)
        return MakeEntry(cache.Capacity);
    pose_cache_entry* entry = cache.FreeHead;
    cache.FreeHead = entry->Next;
    return entry;
}

// The entry of a pose this cache handed out, else null. The entry also names its cache and is cleared on
// return: a pose of another cache, or one returned twice, would otherwise be linked into this free list
// again and handed out to two owners.
pose_cache_entry* HeldEntry(const gr2_pose_cache& cache, const gr2_local_pose& pose)
{
    pose_cache_entry* entry = pose.NextPose;
    return entry != nullptr && entry->Pose == &pose && entry->Holder == &cache ? entry : nullptr;
}
} // namespace

gr2_pose_cache* MakePosePool()
{
    void* block = RuntimeAllocate(PoseCacheSourceFile, __LINE__, alignof(gr2_pose_cache), sizeof(gr2_pose_cache), Gr2AllocationInstance);
    if (block == nullptr)
    {
        ReportParameterCheck(__LINE__);
        return nullptr;
    }
    return new (block) gr2_pose_cache{0, 0, nullptr, nullptr};
}

void DestroyPosePool(gr2_pose_cache* cache)
{
    if (cache == nullptr)
        return;
    FreeChain(cache->FreeHead);
    FreeChain(cache->InUseHead);
    RuntimeFree(PoseCacheSourceFile, __LINE__, cache);
}

gr2_local_pose* TakePooledPose(gr2_pose_cache* cache, std::int32_t boneCount)
{
    // Without a cache there is nothing to take from but null to read through; a negative bone count
    // stored as the pose's count would reach every user of the pose as a size past its transforms.
    // Both are callers' faults, reported as every other refused argument of this runtime is.
    if (cache == nullptr || boneCount < 0)
    {
        ReportParameterCheck(__LINE__);
        return nullptr;
    }
    pose_cache_entry* entry = EntryFor(*cache, boneCount);
    if (entry == nullptr)
        return nullptr;
    PushInUse(*cache, *entry);
    entry->Pose->TransformCount = boneCount;
    return entry->Pose;
}

gr2_local_pose* TakePooledRestPose(gr2_pose_cache* cache, const model* owner)
{
    const skeleton* rig = owner != nullptr ? owner->Skeleton : nullptr;
    if (rig == nullptr)
    {
        ReportParameterCheck(__LINE__);
        return nullptr;
    }
    gr2_local_pose* pose = TakePooledPose(cache, rig->BoneCount);
    // A skeleton without bones has nothing to fill, and the fill refuses an empty range as an error.
    if (pose != nullptr && rig->BoneCount > 0)
        BuildRestLocalPose(*rig, 0, rig->BoneCount, *pose);
    return pose;
}

void ReturnPooledPose(gr2_pose_cache* cache, gr2_local_pose* pose)
{
    if (pose == nullptr)
        return;
    pose_cache_entry* entry = cache != nullptr ? HeldEntry(*cache, *pose) : nullptr;
    if (entry == nullptr)
    {
        ReportParameterCheck(__LINE__);
        return;
    }
    UnlinkInUse(*cache, *entry);
    if (entry->Capacity < cache->Capacity)
    {
        FreeEntry(entry);
        return;
    }
    entry->Next = cache->FreeHead;
    entry->Previous = nullptr;
    cache->FreeHead = entry;
    pose->TransformCount = entry->Capacity;
}

void ReturnAllPooledPoses(gr2_pose_cache* cache)
{
    // A null cache would be read through; refused and reported like any other refused argument.
    if (cache == nullptr)
    {
        ReportParameterCheck(__LINE__);
        return;
    }
    while (cache->InUseHead != nullptr)
        ReturnPooledPose(cache, cache->InUseHead->Pose);
}

bool PooledPoseIsStale(const gr2_pose_cache* cache, const gr2_local_pose* pose)
{
    const pose_cache_entry* entry = pose != nullptr ? pose->NextPose : nullptr;
    // A null cache is refused with the same answer as a pose that is no entry: its capacity would be read
    // through null.
    if (cache == nullptr || entry == nullptr || entry->Pose != pose)
    {
        ReportParameterCheck(__LINE__);
        return true;
    }
    return entry->Capacity < cache->Capacity;
}
} // namespace anim
