#include "animation/tracks/NameComparison.h"
#include "animation/tracks/TrackLookup.h"
#include "modelfile/checksum/Crc32.h"
#include "tests/animation/AnimationRecordFixture.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace animation_fixtures;

namespace
{
std::uint32_t Crc32Of(const std::string& text)
{
    std::uint32_t crc;
    BeginCRC32(crc);
    UpdateCRC32(crc, static_cast<std::int64_t>(text.size()), text.data());
    EndCRC32(crc);
    return crc;
}

// Vector and text tracks are added to a group by hand.
void AddVectorTracks(AnimationRecordFixture& records, track_group* group,
                     const std::vector<std::pair<std::string, std::uint32_t>>& tracks)
{
    TreeBuilder& tree = records.Tree();
    unsigned char* array = tree.AddArray(VectorTrackType, static_cast<std::int32_t>(tracks.size()));
    for (std::size_t i = 0; i < tracks.size(); ++i)
    {
        unsigned char* track = array + i * sizeof(vector_track);
        tree.SetString(track, VectorTrackType, "Name", tracks[i].first);
        tree.SetBytes(track, VectorTrackType, "TrackKey", &tracks[i].second, sizeof(std::uint32_t));
    }
    tree.SetArray(reinterpret_cast<unsigned char*>(group), TrackGroupType, "VectorTracks", array,
                  static_cast<std::int32_t>(tracks.size()));
}

void AddTextTracks(AnimationRecordFixture& records, track_group* group, const std::vector<std::string>& names)
{
    TreeBuilder& tree = records.Tree();
    unsigned char* array = tree.AddArray(TextTrackType, static_cast<std::int32_t>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        tree.SetString(array + i * sizeof(text_track), TextTrackType, "Name", names[i]);
    tree.SetArray(reinterpret_cast<unsigned char*>(group), TrackGroupType, "TextTracks", array,
                  static_cast<std::int32_t>(names.size()));
}

int CompareBackwards(const char* a, const char* b)
{
    return -std::strcmp(a, b);
}
} // namespace

TEST(TrackLookup, FindsTrackGroupsIgnoringCase)
{
    AnimationRecordFixture records;
    const animation* clip = records.Animation("Walk", {records.Group("Body", {}), records.Group("Tamo", {})});
    std::int32_t index = -5;
    EXPECT_TRUE(FindTrackGroupByName(clip, "TAMO", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(FindTrackGroupByName(clip, "Tam", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(FindTrackGroupByName(records.Animation("Empty", {}), "Tamo", index));
    EXPECT_EQ(index, 0);
}

TEST(TrackLookup, FindsTransformTracksExactlyAndBisectsSortedGroups)
{
    AnimationRecordFixture records;
    const std::vector<TrackSpec> unsorted = {{"Hip"}, {"Head"}, {"Arm"}};
    const track_group* linear = records.Group("Linear", unsorted);
    const track_group* flagged = records.Group("Flagged", unsorted, TrackGroupTracksSorted);
    const track_group* sorted = records.Group("Sorted", {{"Arm"}, {"Head"}, {"Hip"}, {"Leg"}}, TrackGroupTracksSorted);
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
        std::int32_t index = 99;
        EXPECT_EQ(FindTrackByName(c.group, c.name, index), c.index >= 0) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST(TrackLookup, AnInstalledComparisonDecidesEveryNameLookup)
{
    AnimationRecordFixture records;
    const track_group* group = records.Group("Linear", {{"Hip"}, {"Head"}});
    SetNameCompareCallback([](const char* a, const char* b) { return a == nullptr || b == nullptr ? 1 : 0; });
    std::int32_t index = -1;
    EXPECT_TRUE(FindTrackByName(group, "anything", index));
    EXPECT_EQ(index, 0);
    SetNameCompareCallback(&CompareBackwards);
    EXPECT_EQ(CompareNames("a", "b"), 1);
    SetNameCompareCallback(nullptr);
    EXPECT_FALSE(FindTrackByName(group, "anything", index));
}

TEST(TrackLookup, FindsTracksByRuleVectorTracksByKeyAndTextTracksIgnoringCase)
{
    AnimationRecordFixture records;
    track_group* group = records.Group("Body", {{"Anim Hip"}, {"Anim Head"}, {"Other Head"}});
    AddVectorTracks(records, group, {{"Blink", 7}, {"Blink", 9}, {"Mouth", 9}});
    AddTextTracks(records, group, {"Sounds", "Events"});
    std::int32_t index = 99;
    EXPECT_TRUE(FindTrackByRule(group, "Head", "Anim *", index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(FindTrackByRule(group, "Other Head", nullptr, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(FindTrackByRule(group, "Arm", "Anim *", index));
    EXPECT_EQ(index, -1);

    EXPECT_TRUE(FindVectorTrackByName(group, "Blink", 9, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(FindVectorTrackByName(group, "blink", 9, index));
    EXPECT_EQ(index, -1);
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
    EXPECT_EQ(VectorTrackKeyForBone(rig, 2, "Blink"), Crc32Of("HeadNeckRootBlink"));
    EXPECT_EQ(VectorTrackKeyForBone(rig, 0, "Blink"), Crc32Of("RootBlink"));

    CapturedRuntimeLog log;
    EXPECT_EQ(VectorTrackKeyForBone(rig, 3, "Blink"), 0u);
    EXPECT_EQ(VectorTrackKeyForBone(rig, -1, "Blink"), 0u);
    EXPECT_EQ(VectorTrackKeyForBone(rig, 0, nullptr), 0u);
    EXPECT_EQ(log.Messages(), std::vector<std::string>(3, ParameterCheckFailedMessage));
}
