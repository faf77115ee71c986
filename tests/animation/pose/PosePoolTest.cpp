/*
 * Exercises a pool of local poses: a pose is taken, sits on the in-use list, and goes back to a
 * free list from which a later take reuses it. The tests read the pool's own lists and capacity,
 * so they depend on its fields as well as its functions. They also cover growth, refused returns,
 * rest poses filled from a skeleton, and heap use once the pool is warm.
 */
#include "animation/pose/PosePool.h"

#include "animation/pose/LocalPoseTransforms.h"
#include "foundation/memory/Memory.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;
using namespace pose_testing;

namespace
{
// Some tests end with poses still handed out, so a pool may be destroyed while its in-use list is
// not empty.
struct CacheDeleter
{
    void operator()(gr2_pose_cache* cache) const { DestroyPosePool(cache); }
};
using CachePointer = std::unique_ptr<gr2_pose_cache, CacheDeleter>;

CachePointer MakeCache()
{
    return CachePointer(MakePosePool());
}

// Walks the Next links from FreeHead, so handed-out entries, which hang on InUseHead, are not
// counted. An empty list gives 0.
std::int32_t FreeEntryCount(const gr2_pose_cache& cache)
{
    std::int32_t count = 0;
    for (const pose_cache_entry* entry = cache.FreeHead; entry != nullptr; entry = entry->Next)
        ++count;
    return count;
}

// Covers the whole default heap rather than one pool, so the difference between two readings is
// what counts.
std::size_t DefaultHeapBytesInUse()
{
    HeapStatistics statistics{};
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &statistics);
    return statistics.used;
}
} // namespace

TEST(PoseCacheTest, AReturnedPoseIsHandedOutAgainWithTheBoneCountAskedFor)
{
    CachePointer cache = MakeCache();
    gr2_local_pose* first = TakePooledPose(cache.get(), 10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLocalPoseBoneCount(first), 10);
    ReturnPooledPose(cache.get(), first);
    EXPECT_EQ(GetLocalPoseBoneCount(first), 10);

    gr2_local_pose* second = TakePooledPose(cache.get(), 5);
    // Five bones fit the capacity of 10, so the same entry serves the request; the bone count
    // drops to 5 while the capacity and entry size stay at the 10-bone figures.
    EXPECT_EQ(second, first);
    EXPECT_EQ(GetLocalPoseBoneCount(second), 5);
    EXPECT_EQ(cache->Capacity, 10);
    EXPECT_EQ(cache->EntryPoseSize, GetLocalPoseSize(10));
    ReturnPooledPose(cache.get(), second);
}

// The pose lies 16-byte aligned behind its entry header and names the entry as its owner.
TEST(PoseCacheTest, APooledPoseLiesBehindItsEntry)
{
    EXPECT_EQ(PooledPoseOffset % LocalPoseAlignment, 0u);
    EXPECT_GE(PooledPoseOffset, sizeof(pose_cache_entry));
    CachePointer cache = MakeCache();
    gr2_local_pose* pose = TakePooledPose(cache.get(), 3);
    ASSERT_NE(pose, nullptr);
    // In a pooled pose, NextPose points back to the entry that holds it, which gets the tests from
    // a pose to its list node.
    pose_cache_entry* entry = pose->NextPose;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(pose), reinterpret_cast<unsigned char*>(entry) + PooledPoseOffset);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pose) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pose->Transforms) % 16, 0u);
    EXPECT_EQ(entry->Pose, pose);
    EXPECT_EQ(cache->InUseHead, entry);
}

// A larger request raises the capacity: pooled entries go at once, handed-out ones when they come back.
TEST(PoseCacheTest, GrowingFreesTheSmallerEntries)
{
    CachePointer cache = MakeCache();
    gr2_local_pose* pooled = TakePooledPose(cache.get(), 10);
    gr2_local_pose* held = TakePooledPose(cache.get(), 10);
    ReturnPooledPose(cache.get(), pooled);
    ASSERT_EQ(FreeEntryCount(*cache), 1);

    // 20 bones exceed the capacity of 10. The pooled entry is freed during this call, so the
    // pointer in pooled must not be used from here on; held stays usable but counts as stale.
    gr2_local_pose* large = TakePooledPose(cache.get(), 20);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(large, held);
    EXPECT_EQ(large->NextPose->Capacity, 20);
    EXPECT_EQ(cache->Capacity, 20);
    EXPECT_EQ(FreeEntryCount(*cache), 0);
    EXPECT_TRUE(PooledPoseIsStale(cache.get(), held));
    EXPECT_FALSE(PooledPoseIsStale(cache.get(), large));

    ReturnPooledPose(cache.get(), held);
    EXPECT_EQ(FreeEntryCount(*cache), 0);
    EXPECT_EQ(cache->InUseHead, large->NextPose);
    ReturnPooledPose(cache.get(), large);
    EXPECT_EQ(FreeEntryCount(*cache), 1);
    EXPECT_EQ(cache->InUseHead, nullptr);
}

// Poses the cache did not hand out are refused and nothing changes.
TEST(PoseCacheTest, ForeignPosesAreRefused)
{
    CachePointer cache = MakeCache();
    CachePointer other = MakeCache();
    gr2_local_pose* held = TakePooledPose(cache.get(), 4);
    gr2_local_pose* returned = TakePooledPose(cache.get(), 4);
    ReturnPooledPose(cache.get(), returned);
    gr2_local_pose* elsewhere = TakePooledPose(other.get(), 4);
    PosePointer own = MakePose(4);

    CapturedRuntimeLog log;
    // In order: a pose made outside the pools, one already returned to this pool, and one handed
    // out by another pool. Each return must log one error.
    for (gr2_local_pose* pose : {own.get(), returned, elsewhere})
        ReturnPooledPose(cache.get(), pose);
    ASSERT_EQ(log.Entries().size(), 3u);
    for (const CapturedRuntimeLog::Entry& entry : log.Entries())
    {
        EXPECT_EQ(entry.type, RuntimeLogType::Error);
        EXPECT_EQ(entry.message, ParameterCheckFailedMessage);
    }
    EXPECT_EQ(cache->InUseHead, held->NextPose);
    EXPECT_EQ(held->NextPose->Next, nullptr);
    EXPECT_EQ(FreeEntryCount(*cache), 1);
    EXPECT_EQ(other->InUseHead, elsewhere->NextPose);
    EXPECT_TRUE(PooledPoseIsStale(cache.get(), own.get()));

    log.Clear();
    ReturnPooledPose(cache.get(), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(PoseCacheTest, ReturningAllPoolsEveryHandedOutPose)
{
    CachePointer cache = MakeCache();
    // The largest request comes first, so 2 and 3 fit the capacity of 4 and no entry turns stale.
    // A smaller pose taken first could be outgrown and then freed on return instead of pooled.
    for (std::int32_t bones : {4, 2, 3})
        ASSERT_NE(TakePooledPose(cache.get(), bones), nullptr);
    ReturnAllPooledPoses(cache.get());

    EXPECT_EQ(cache->InUseHead, nullptr);
    EXPECT_EQ(FreeEntryCount(*cache), 3);
    // The poses were taken with 4, 2 and 3 bones, yet each reports 4 once pooled: returning sets
    // the bone count back to the entry's capacity.
    for (const pose_cache_entry* entry = cache->FreeHead; entry != nullptr; entry = entry->Next)
        EXPECT_EQ(GetLocalPoseBoneCount(entry->Pose), 4);
}

TEST(PoseCacheTest, ARestPoseHoldsTheSkeletonsRestTransforms)
{
    AnimationRecordFixture records;
    const skeleton* rig = records.Skeleton(FiveBones());
    CachePointer cache = MakeCache();

    gr2_local_pose* pose = TakePooledRestPose(cache.get(), records.Model(rig));
    ASSERT_NE(pose, nullptr);
    ASSERT_EQ(GetLocalPoseBoneCount(pose), 5);
    for (std::int32_t b = 0; b < 5; ++b)
    {
        EXPECT_EQ(pose->Transforms[b].Weight, 1.0f);
        EXPECT_EQ(pose->Transforms[b].Count, 1);
        EXPECT_EQ(pose->Transforms[b].TraversalID, pose->TraversalID);
        ExpectTransformNear(pose->Transforms[b].Transform, RestTransform(*rig, b));
    }

    // Capturing starts before the empty skeleton is tried, so the two messages expected below must
    // come from the null skeleton and the null model.
    CapturedRuntimeLog log;
    // A skeleton without bones is no error: its rest pose is empty.
    gr2_local_pose* empty = TakePooledRestPose(cache.get(), records.Model(records.Skeleton({})));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetLocalPoseBoneCount(empty), 0);
    EXPECT_EQ(TakePooledRestPose(cache.get(), records.Model(nullptr)), nullptr);
    EXPECT_EQ(TakePooledRestPose(cache.get(), nullptr), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, ParameterCheckFailedMessage));
}

// Once the pool holds enough entries, taking and returning poses takes no memory.
TEST(PoseCacheTest, AWarmPoolAllocatesNothing)
{
    constexpr std::int32_t Held = 4;
    CachePointer cache = MakeCache();
    std::array<gr2_local_pose*, Held> poses{};
    // Holding four poses at once forces four separate entries; returning each before the next take
    // would reuse a single one.
    for (gr2_local_pose*& pose : poses)
        pose = TakePooledPose(cache.get(), 200);
    ReturnAllPooledPoses(cache.get());

    std::array<std::size_t, 3> used{};
    used[0] = DefaultHeapBytesInUse();
    // Asks for 50, 100, 150 and 200 bones, all within the pooled capacity of 200.
    for (std::int32_t i = 0; i < Held; ++i)
        poses[i] = TakePooledPose(cache.get(), 50 + 50 * i);
    used[1] = DefaultHeapBytesInUse();
    for (gr2_local_pose* pose : poses)
        ReturnPooledPose(cache.get(), pose);
    used[2] = DefaultHeapBytesInUse();

    EXPECT_EQ(used[1], used[0]);
    EXPECT_EQ(used[2], used[0]);
    EXPECT_EQ(FreeEntryCount(*cache), Held);
}
