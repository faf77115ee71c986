/*
 * Checks the sorting of a group's tracks by remapped key and the upkeep of its LOD error array.
 * KeyedGroup plants a key and an original position in each track, and Keys, Origins and Errors
 * read back what the resort made of them. The scratch allocator's counters and the duplicate check
 * are shared by the whole process, so tests reset or restore them. The last test follows cleared
 * errors from the group into a binding.
 */
#include "animation/tracks/TrackGroupPreparation.h"

#include "animation/records/AnimationRecords.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/animation/binding/BindingTestSupport.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{
// A group whose tracks hold the keys in their name slots (as string remapping leaves them), each track
// told apart by its flags (its position in the list).
track_group* KeyedGroup(AnimationRecordFixture& records, const std::vector<std::uint32_t>& keys,
                        const std::vector<float>& errors = {})
{
    // The tracks carry no curves, since the resort is judged only by keys, flags and errors.
    std::vector<TrackSpec> tracks;
    for (std::size_t t = 0; t < keys.size(); ++t)
        tracks.push_back({"track", nullptr, nullptr, nullptr, static_cast<std::int32_t>(t)});
    track_group* group = records.Group("Keyed", tracks, 0, errors);
    // The keys go in after the group has been built with ordinary text names. Widening through
    // uintptr_t keeps the upper bits zero, so 0xFFFFFFFF stays the same unsigned number. From here
    // on Name is a number and must not be read as a string.
    for (std::size_t t = 0; t < keys.size(); ++t)
        group->TransformTracks[t].Name = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(keys[t]));
    return group;
}

// Lists the keys in the group's present order, read back from the name slots.
std::vector<std::uint32_t> Keys(const track_group& group)
{
    std::vector<std::uint32_t> keys;
    for (std::int32_t t = 0; t < group.TransformTrackCount; ++t)
        keys.push_back(RemappedTrackKey(group.TransformTracks[t]));
    return keys;
}

// Tells where each track stood before the resort: {1, 2, 0} means that the track now in first
// place was second in the list given to KeyedGroup.
std::vector<std::int32_t> Origins(const track_group& group)
{
    std::vector<std::int32_t> origins;
    for (std::int32_t t = 0; t < group.TransformTrackCount; ++t)
        origins.push_back(group.TransformTracks[t].Flags);
    return origins;
}

// Takes its length from the stored error count and not from the track count, because a group may
// hold fewer errors than tracks.
std::vector<float> Errors(const track_group& group)
{
    return {group.TransformLODErrors, group.TransformLODErrors + group.TransformLODErrorCount};
}

// The caller's allocator for the resort's scratch: counts the blocks it hands out and takes back, and
// refuses every request while refusing is set.
struct Scratch
{
    // Static because the allocator is a pair of plain functions with nowhere to keep state. The
    // counts therefore run on from test to test until they are set back to zero.
    static inline std::int32_t allocated = 0;
    static inline std::int32_t freed = 0;
    static inline bool refusing = false;

    static void* Allocate(const char* file, std::int32_t line, std::size_t alignment, std::size_t size, std::int32_t purpose)
    {
        // A refused request returns before the counter, so allocated counts only requests that
        // were passed on.
        if (refusing)
            return nullptr;
        ++allocated;
        // Forwarded to the runtime's own allocator, so that Free can hand the block back with the
        // matching RuntimeFree.
        return RuntimeAllocate(file, line, alignment, size, purpose);
    }
    static void Free(const char* file, std::int32_t line, void* memory)
    {
        ++freed;
        RuntimeFree(file, line, memory);
    }
    static RuntimeAllocator Allocator() { return {&Allocate, &Free}; }
};

// Switches the duplicate check for one test.
class DuplicateCheck
{
public:
    // The member initialiser runs before the constructor body, so the old setting is saved before
    // the new one replaces it.
    explicit DuplicateCheck(bool enabled) : m_previous(TrackDuplicateCheckEnabled()) { SetTrackDuplicateCheck(enabled); }
    // Restoring in the destructor also covers a test that a failed ASSERT leaves early.
    ~DuplicateCheck() { SetTrackDuplicateCheck(m_previous); }
    // A copy would restore the setting a second time, perhaps after another test had changed it.
    DuplicateCheck(const DuplicateCheck&) = delete;
    DuplicateCheck& operator=(const DuplicateCheck&) = delete;

private:
    bool m_previous;
};
} // namespace

TEST(TrackGroupPreparationTest, ResortingOrdersTracksByKeyWithTheirErrors)
{
    AnimationRecordFixture records;
    track_group* group = KeyedGroup(records, {3, 1, 2}, {0.3f, 0.1f, 0.2f});
    // An unrelated bit set beforehand shows that the resort adds its sorted flag and leaves the
    // others alone.
    group->AccumulationFlags = 1;

    EXPECT_TRUE(ResortTrackGroup(Scratch::Allocator(), *group));
    EXPECT_EQ(Keys(*group), (std::vector<std::uint32_t>{1, 2, 3}));
    // Key 1 came from place 1, key 2 from place 2 and key 3 from place 0, and the errors below
    // have moved in the same way.
    EXPECT_EQ(Origins(*group), (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_EQ(Errors(*group), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(group->AccumulationFlags, 1 | TrackGroupTracksSorted);
}

// A group that stores fewer errors than tracks: each stored error moves with its track, and a place whose
// track brought none is never replaced by its constant rather than taking another track's error.
TEST(TrackGroupPreparationTest, ResortingAShortErrorArrayPairsNoTrackWithAnothersError)
{
    AnimationRecordFixture records;
    track_group* group = KeyedGroup(records, {3, 1, 2}, {0.3f, 0.1f});
    EXPECT_TRUE(ResortTrackGroup(Scratch::Allocator(), *group));
    EXPECT_EQ(Keys(*group), (std::vector<std::uint32_t>{1, 2, 3}));
    // Key 1 brings 0.1 to place 0. Key 2 had no stored error, so place 1 gets the infinite one.
    // Key 3 moves to place 2, beyond the two stored errors, and its 0.3 is dropped.
    EXPECT_EQ(Errors(*group), (std::vector<float>{0.1f, InfiniteTrackLODError}));
}

// Keys compare unsigned; without errors only the tracks move.
TEST(TrackGroupPreparationTest, ResortingComparesKeysUnsigned)
{
    AnimationRecordFixture records;
    // Compared as signed numbers, 0x80000000 and 0xFFFFFFFF would be negative and come before 0
    // and 7.
    track_group* group = KeyedGroup(records, {0x80000000u, 7, 0xFFFFFFFFu, 0});
    EXPECT_TRUE(ResortTrackGroup(Scratch::Allocator(), *group));
    EXPECT_EQ(Keys(*group), (std::vector<std::uint32_t>{0, 7, 0x80000000u, 0xFFFFFFFFu}));
    EXPECT_EQ(group->TransformLODErrors, nullptr);
}

TEST(TrackGroupPreparationTest, DuplicateKeysStayAdjacentAndAreReportedWhenAsked)
{
    for (const bool check : {false, true})
    {
        // Lives for one round of the loop, so the former setting is back before the next round
        // begins.
        const DuplicateCheck switched(check);
        AnimationRecordFixture records;
        track_group* group = KeyedGroup(records, {5, 0xA, 5, 1, 0xA});
        CapturedRuntimeLog log;
        EXPECT_TRUE(ResortTrackGroup(Scratch::Allocator(), *group));
        EXPECT_EQ(Keys(*group), (std::vector<std::uint32_t>{1, 5, 5, 0xA, 0xA}));
        // Key 5 came from places 0 and 2 and key 0xA from places 1 and 4, so equal keys keep their
        // earlier order.
        EXPECT_EQ(Origins(*group), (std::vector<std::int32_t>{3, 0, 2, 1, 4}));
        if (!check)
        {
            EXPECT_TRUE(log.Entries().empty());
            continue;
        }
        // The entries are indexed next, so a wrong count has to end the test here. Each repeated
        // key gives one warning, with the key as eight hexadecimal digits.
        ASSERT_EQ(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[0].type, RuntimeLogType::Warning);
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{"ResortTrackGroup: found duplicate remapped track value - 0x00000005",
                                                            "ResortTrackGroup: found duplicate remapped track value - 0x0000000a"}));
    }
}

TEST(TrackGroupPreparationTest, ResortingTakesItsScratchFromTheCallersAllocator)
{
    AnimationRecordFixture records;
    track_group* group = KeyedGroup(records, {2, 1}, {0.2f, 0.1f});
    // Resorts in other tests use the same counters, so they start from zero here.
    Scratch::allocated = Scratch::freed = 0;
    EXPECT_TRUE(ResortTrackGroup(Scratch::Allocator(), *group));
    // A single block serves the whole sort, even though both tracks and errors are moved.
    EXPECT_EQ(Scratch::allocated, 1);
    EXPECT_EQ(Scratch::freed, 1);

    // Without memory nothing moves and the group is not marked sorted.
    track_group* unsorted = KeyedGroup(records, {2, 1}, {0.2f, 0.1f});
    Scratch::refusing = true;
    CapturedRuntimeLog log;
    EXPECT_FALSE(ResortTrackGroup(Scratch::Allocator(), *unsorted));
    // Switched back straight after the call, since the flag is static and would make the resorts
    // of later tests fail too.
    Scratch::refusing = false;
    EXPECT_EQ(Keys(*unsorted), (std::vector<std::uint32_t>{2, 1}));
    EXPECT_EQ(Errors(*unsorted), (std::vector<float>{0.2f, 0.1f}));
    EXPECT_EQ(unsorted->AccumulationFlags & TrackGroupTracksSorted, 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"ResortTrackGroup: unable to allocate the sort of 2 tracks"});
}

TEST(TrackGroupPreparationTest, ErrorArraysAreMadeSetAndFreed)
{
    AnimationRecordFixture records;
    track_group* group = KeyedGroup(records, {1, 2, 3});
    ASSERT_TRUE(EnsureTrackLODErrors(*group));
    // The group was made without errors, so the array is new, with a zero for each of its three
    // tracks.
    EXPECT_EQ(Errors(*group), (std::vector<float>{0, 0, 0}));
    float* made = group->TransformLODErrors;
    EXPECT_TRUE(EnsureTrackLODErrors(*group));
    // A second call keeps the existing array, so errors already set are not lost.
    EXPECT_EQ(group->TransformLODErrors, made);

    SetAllTrackLODErrors(*group, 0.25f);
    EXPECT_EQ(Errors(*group), (std::vector<float>{0.25f, 0.25f, 0.25f}));
    ClearTrackLODErrors(*group);
    EXPECT_EQ(Errors(*group), std::vector<float>(3, InfiniteTrackLODError));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &group->TransformLODErrors[0], sizeof(bits));
    // The infinite error is a large finite float, about 1.9e38, and not the IEEE infinity, whose
    // bits are 0x7F800000. The bits are copied out with memcpy because reading a float through an
    // integer pointer is undefined.
    EXPECT_EQ(bits, 0x7F0FFFFFu);

    FreeTrackLODErrors(*group);
    EXPECT_EQ(group->TransformLODErrors, nullptr);
    EXPECT_EQ(group->TransformLODErrorCount, 0);
    // The array is already gone, so this call and the next show that freeing and clearing both
    // accept a group without one.
    FreeTrackLODErrors(*group);
    ClearTrackLODErrors(*group);
}

// Cleared errors reach every binding of the group: no bound track is ever replaced by its constant.
TEST_F(BindingCacheTest, ClearedErrorsKeepEveryBoundTrackSampled)
{
    const skeleton* rig = records.Skeleton({{"Root", -1}, {"Arm", 0}});
    const model* target = records.Model(rig);
    track_group* group = records.Group("Model", {{"Root", records.Position({0, 1}, {0, 0, 0, 1, 2, 3})},
                                                 {"Arm", records.Position({0, 1}, {0, 0, 0, 3, 2, 1})}},
                                       0, {0.0f, 0.0f});
    const animation* clip = records.Animation("Wave", {group});
    animation_binding* binding = AcquireAnimationBinding(KeyFor(clip, target));
    ASSERT_NE(binding, nullptr);
    ASSERT_EQ(binding->BoundTrackCount, 2);

    // Setting the scale fills in the LODError of each bound track; errors of zero stay zero at a
    // scale of 1.
    SetBindingLODErrorScale(binding, 1.0f);
    EXPECT_EQ(binding->BoundTracks[1].LODError, 0.0f);
    ClearTrackLODErrors(*group);
    // The scale is set again after the clearing, so that the bound tracks take up the group's new
    // errors.
    SetBindingLODErrorScale(binding, 1.0f);
    for (std::int32_t b = 0; b < 2; ++b)
        EXPECT_GE(binding->BoundTracks[b].LODError, InfiniteTrackLODError) << b;
    // Gives back the binding acquired above; the checks before it still read its bound tracks.
    ReleaseAnimationBinding(binding);
}
