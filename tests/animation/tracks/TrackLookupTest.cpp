/*
 * Checks how track groups and tracks are found by name, rule or key, and what the index holds
 * after a miss. Groups flagged as sorted are bisected and others are searched in order, so
 * unsorted tracks under that flag show which path was taken. A name index has to agree with the
 * plain lookup under each comparison tried. The installed comparison is global, so tests that
 * change it set it back to null. The parameterised test repeats the main lookups on groups loaded
 * from files.
 */
#include "animation/tracks/NameComparison.h"
#include "animation/tracks/TrackLookup.h"
#include "animation/tracks/TrackNameIndex.h"
#include "modelfile/checksum/Crc32.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{
// Hashes the text in one go, without its terminating zero, as an independent answer for keys that
// the lookup code builds from a chain of bones.
std::uint32_t Crc32Of(const std::string& text)
{
    std::uint32_t crc;
    BeginCRC32(crc);
    UpdateCRC32(crc, static_cast<std::int64_t>(text.size()), text.data());
    EndCRC32(crc);
    return crc;
}

// Turns the order round but leaves equality as it was: a linear search finds the same tracks,
// while a bisection goes the other way.
int CompareBackwards(const char* a, const char* b)
{
    return -std::strcmp(a, b);
}

// Supplies only the file format, so each test body runs once for every format listed at the end.
class TrackLookupFiles : public testing::TestWithParam<AnimationFileFormat>
{
};
} // namespace

TEST(TrackLookup, FindsTrackGroupsIgnoringCase)
{
    AnimationRecordFixture records;
    const animation* clip = records.Animation("Walk", {records.Group("Body", {}), records.Group("Tamo", {})});
    // Starts at a value no lookup returns, so the checks show that the index is really written.
    std::int32_t index = -5;
    EXPECT_TRUE(FindTrackGroupByName(clip, "TAMO", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(FindTrackGroupByName(clip, "Tam", index));
    // A missed group lookup leaves the number of groups in the index, here 2, and not -1 as the
    // track lookups do. Callers must go by the returned bool.
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(FindTrackGroupByName(records.Animation("Empty", {}), "Tamo", index));
    EXPECT_EQ(index, 0);
    index = -5;
    EXPECT_FALSE(FindTrackGroupByName(nullptr, "Tamo", index));
    // A null animation counts as one without groups, so the index is 0.
    EXPECT_EQ(index, 0);
}

TEST(TrackLookup, FindsTransformTracksExactlyAndBisectsSortedGroups)
{
    AnimationRecordFixture records;
    const std::vector<TrackSpec> unsorted = {{"Hip"}, {"Head"}, {"Arm"}};
    const track_group* linear = records.Group("Linear", unsorted);
    // Has the same order as the linear group. Only the flag differs, and it alone decides that the
    // tracks are bisected.
    const track_group* flagged = records.Group("Flagged", unsorted, TrackGroupTracksSorted);
    const track_group* sorted = records.Group("Sorted", {{"Arm"}, {"Head"}, {"Hip"}, {"Leg"}}, TrackGroupTracksSorted);
    // An index of -1 stands for a miss, and the expected return value is derived from it.
    struct Case
    {
        const track_group* group;
        const char* name;
        std::int32_t index;
    } cases[] = {
        {linear, "Hip", 0},   {linear, "Arm", 2},    {linear, "arm", -1}, {linear, "Leg", -1},
        {flagged, "Head", 1}, // the middle is where bisection starts
        {flagged, "Hip", -1}, // "Hip" > "Head": bisection looks right of the middle only
        {flagged, "Arm", -1}, // "Arm" < "Head": bisection looks left, where "Hip" stands
        {sorted, "Arm", 0},   {sorted, "Head", 1}, {sorted, "Hip", 2}, {sorted, "Leg", 3}, {sorted, "Knee", -1},
        {nullptr, "Hip", -1},
    };
    for (const Case& c : cases)
    {
        // Reset for each case, so that a -1 left by an earlier miss cannot pass for the answer of
        // this one.
        std::int32_t index = 99;
        EXPECT_EQ(FindTrackByName(c.group, c.name, index), c.index >= 0) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

// Binding looks up every bone of a skeleton through a name index, which must answer as the lookup does:
// the first of equal names in an unsorted group, bisection where the group is flagged sorted, and whatever
// an installed comparison decides.
TEST(TrackLookup, ANameIndexAnswersAsTheLookup)
{
    AnimationRecordFixture records;
    // The linear group holds "Hip" at 0 and again at 3, where the answer must be 0. The flagged
    // one is out of order, so the index has to repeat the misses of the bisection as well.
    const track_group* groups[] = {
        records.Group("Linear", {{"Hip"}, {"Head"}, {"Arm"}, {"Hip"}, {"Bip01 L Hand"}, {"Bip01 R Hand"}}),
        records.Group("Flagged", {{"Hip"}, {"Head"}, {"Arm"}}, TrackGroupTracksSorted),
        records.Group("Sorted", {{"Arm"}, {"Head"}, {"Hip"}, {"Leg"}}, TrackGroupTracksSorted),
        records.Group("Empty", {}),
    };
    const char* names[] = {"Hip", "Head", "Arm", "arm", "Leg", "Knee", "", "Bip01 L Hand", "Bip01 R Hand", "Bip01"};
    // Three comparisons are tried: the built-in one, a reversed one, and one that calls all names
    // equal, under which even an unknown name matches.
    for (const auto comparison : {NameCompareCallback{nullptr}, NameCompareCallback{&CompareBackwards},
                                  NameCompareCallback{[](const char*, const char*) { return 0; }}})
    {
        // Installed before the indexes are built, and each round builds new ones, so an index is
        // never asked under a comparison other than the one it was made with.
        SetNameCompareCallback(comparison);
        for (const track_group* group : groups)
        {
            const TrackNameIndex index(*group);
            for (const char* name : names)
            {
                std::int32_t expected = 99;
                std::int32_t found = 99;
                // The plain lookup serves as the reference, so both the return value and the index
                // below must agree with it, for hits and misses alike.
                EXPECT_EQ(index.Find(name, found), FindTrackByName(group, name, expected)) << group->Name << " " << name;
                EXPECT_EQ(found, expected) << group->Name << " " << name;
            }
        }
    }
    // Back to the built-in comparison, which the other tests in the process rely on.
    SetNameCompareCallback(nullptr);
}

TEST(TrackLookup, AnInstalledComparisonDecidesEveryNameLookup)
{
    AnimationRecordFixture records;
    const track_group* group = records.Group("Linear", {{"Hip"}, {"Head"}});
    // Calls any two non-null names equal, so the search below stops at the first track whatever
    // name it is given.
    SetNameCompareCallback([](const char* a, const char* b) { return a == nullptr || b == nullptr ? 1 : 0; });
    std::int32_t index = -1;
    EXPECT_TRUE(FindTrackByName(group, "anything", index));
    EXPECT_EQ(index, 0);
    SetNameCompareCallback(&CompareBackwards);
    EXPECT_EQ(CompareNames("a", "b"), 1);
    SetNameCompareCallback(nullptr);
    // With the callback removed the same name is no longer found, so the hit above was due to the
    // callback alone.
    EXPECT_FALSE(FindTrackByName(group, "anything", index));
}

TEST(TrackLookup, FindsTracksByRuleVectorTracksByKeyAndTextTracksIgnoringCase)
{
    AnimationRecordFixture records;
    track_group* group = records.Group("Body", {{"Anim Hip"}, {"Anim Head"}, {"Other Head"}});
    records.VectorTracks(group, {{"Blink", 7}, {"Blink", 9}, {"Mouth", 9}});
    records.TextTracks(group, {"Sounds", "Events"});
    std::int32_t index = 99;
    // The star in the rule stands for the name looked for: "Head" becomes "Anim Head", which is
    // track 1, and "Other Head" is passed over.
    EXPECT_TRUE(FindTrackByRule(group, "Head", "Anim *", index));
    EXPECT_EQ(index, 1);
    // Without a rule the name is compared as it is.
    EXPECT_TRUE(FindTrackByRule(group, "Other Head", nullptr, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(FindTrackByRule(group, "Arm", "Anim *", index));
    EXPECT_EQ(index, -1);

    // Name and key must both match. The first "Blink" has key 7, so the search goes on to the
    // second.
    EXPECT_TRUE(FindVectorTrackByName(group, "Blink", 9, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(FindVectorTrackByName(group, "blink", 9, index));
    EXPECT_EQ(index, -1);
    // Both the name and the key occur in the group, but not on the same track.
    EXPECT_FALSE(FindVectorTrackByName(group, "Mouth", 7, index));

    EXPECT_TRUE(FindTextTrackByName(group, "EVENTS", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(FindTextTrackByName(group, nullptr, index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(FindTextTrackByName(nullptr, "Events", index));
}

TEST(TrackLookup, TrackGroupFlagsKeepASignedValueInTheHighHalf)
{
    AnimationRecordFixture records;
    track_group* group = records.Group("Body", {});
    // The flags take the low 16 bits and the value the high 16. As 16 bits -3 is 0xFFFD, so the
    // stored word is 0xFFFD0005, and reading it back must restore the sign.
    SetTrackGroupFlags(*group, 0x5, -3);
    std::uint32_t flags = 0;
    std::int32_t value = 0;
    GetTrackGroupFlags(*group, flags, value);
    EXPECT_EQ(flags, 0x5u);
    EXPECT_EQ(value, -3);
    EXPECT_EQ(static_cast<std::uint32_t>(group->AccumulationFlags), 0xFFFD0005u);
}

TEST(TrackLookup, VectorTrackKeysHashTheBoneChainThenTheTrackName)
{
    AnimationRecordFixture records;
    const skeleton* rig = records.Skeleton({{"Root", -1}, {"Neck", 0}, {"Head", 1}});
    // The chain runs from the bone up to the root, with no separators, and the track name comes
    // last: Head, Neck, Root, Blink.
    EXPECT_EQ(VectorTrackKeyForBone(rig, 2, "Blink"), Crc32Of("HeadNeckRootBlink"));
    EXPECT_EQ(VectorTrackKeyForBone(rig, 0, "Blink"), Crc32Of("RootBlink"));

    // Declared after the valid calls, so it holds only the reports of the three calls below.
    CapturedRuntimeLog log;
    // The rig has three bones, so 3 is the first index past the end. A key of 0 is the answer to a
    // rejected argument, and each rejection logs one message.
    EXPECT_EQ(VectorTrackKeyForBone(rig, 3, "Blink"), 0u);
    EXPECT_EQ(VectorTrackKeyForBone(rig, -1, "Blink"), 0u);
    EXPECT_EQ(VectorTrackKeyForBone(rig, 0, nullptr), 0u);
    EXPECT_EQ(log.Messages(), std::vector<std::string>(3, ParameterCheckFailedMessage));
}

// Track groups read from a file find their tracks by the names, keys and flags the file holds: a group
// flagged as sorted whose tracks are not finds only what bisection reaches, and a vector track's key is
// the one the loaded skeleton's bone chain gives.
TEST_P(TrackLookupFiles, LoadedGroupsFindTheirTracks)
{
    AnimationRecordFixture records;
    const skeleton* rig = records.Skeleton({{"Root", -1}, {"Neck", 0}, {"Head", 1}});
    // Worked out from the text alone, so the key computed from the loaded skeleton can be checked
    // against it.
    const std::uint32_t blinkKey = Crc32Of("HeadNeckRootBlink");
    track_group* body = records.Group("Body", {{"Hip"}, {"Head"}, {"Arm"}});
    // Marks the unsorted tracks as sorted and stores a negative value beside the flag, so both
    // halves of the word must survive the file.
    SetTrackGroupFlags(*body, TrackGroupTracksSorted, -3);
    // The first "Blink" has another key, so finding index 1 later shows that the key is compared
    // and not just the name.
    records.VectorTracks(body, {{"Blink", 7}, {"Blink", blinkKey}});
    records.TextTracks(body, {"Sounds", "Events"});
    track_group* tamo = records.Group("Tamo", {{"Anim Hip"}, {"Anim Head"}});
    const animation* walk = records.Animation("Walk", {body, tamo});
    LoadedAnimationFile file(WriteAnimationFile(GetParam(), records.FileRoot({rig}, {}, {walk})));
    ASSERT_TRUE(file.Loaded());
    const animation* clip = file.Animation(0);

    std::int32_t index = -1;
    EXPECT_TRUE(FindTrackGroupByName(clip, "TAMO", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(FindTrackGroupByName(clip, "Tam", index));
    EXPECT_EQ(index, 2);
    const track_group* group = ReferenceAt(clip->TrackGroups, 0);
    std::uint32_t flags = 0;
    std::int32_t value = 0;
    GetTrackGroupFlags(*group, flags, value);
    EXPECT_EQ(flags, static_cast<std::uint32_t>(TrackGroupTracksSorted));
    EXPECT_EQ(value, -3);
    // Bisection of three tracks starts at index 1, "Head". "Hip" is then sought to the right and
    // "Arm" to the left, each on the side where it does not stand.
    const std::pair<const char*, std::int32_t> bisected[] = {{"Head", 1}, {"Hip", -1}, {"Arm", -1}};
    for (const auto& [name, expected] : bisected)
    {
        EXPECT_EQ(FindTrackByName(group, name, index), expected >= 0) << name;
        EXPECT_EQ(index, expected) << name;
    }
    EXPECT_TRUE(FindTrackByRule(ReferenceAt(clip->TrackGroups, 1), "Head", "Anim *", index));
    EXPECT_EQ(index, 1);

    // The key comes from the bone names of the loaded skeleton and is then used to find the loaded
    // vector track, so the two must fit together after loading.
    const std::uint32_t key = VectorTrackKeyForBone(file.Skeleton(0), 2, "Blink");
    EXPECT_EQ(key, blinkKey);
    EXPECT_TRUE(FindVectorTrackByName(group, "Blink", key, index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(FindTextTrackByName(group, "EVENTS", index));
    EXPECT_EQ(index, 1);
    EXPECT_STREQ(group->TextTracks[1].Entries[0].Text, "Events cue");
}

// Runs the file test once for each known format and names each run after its format.
INSTANTIATE_TEST_SUITE_P(Formats, TrackLookupFiles, testing::ValuesIn(AnimationFileFormats), AnimationFileFormatName());
