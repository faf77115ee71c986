/*
 * Checks how bone transforms are composed down parent chains, how bones are found by name, how a
 * level of detail shortens the bone list and how broken chains are refused. Skeletons are built as
 * records from BoneSpec lists. Plain tests use those records directly, while the SkeletonFiles
 * tests write them to a file format, load them back and expect matching behaviour. The rule
 * underneath is that a parent stands before its children in the bone array; composing in place
 * depends on it, and validation enforces it.
 */
#include "animation/skeleton/Skeleton.h"
#include "animation/skeleton/SkeletonValidation.h"
#include "animation/transform/TransformComposition.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{
// The quaternion keeps w last, so this is a turn of 45 degrees about z: 0.3827 and 0.9239 are the
// sine and cosine of 22.5 degrees. Combined with the offset and the scale of 2, it makes the order
// of composition matter.
const gr2_transform RootRest = MakeTransform({1, 2, 3}, {0, 0, 0.38268343f, 0.92387953f}, {2, 0, 0, 0, 2, 0, 0, 0, 2});
const gr2_transform MiddleRest = MakeTransform({0, 1, 0}, {0.5f, 0.5f, 0.5f, 0.5f});
// The shear of 0.5 and the z scale of 3 make a composition that handles only uniform scale give a
// wrong result.
const gr2_transform LeafRest = MakeTransform({0, 0, 1}, {0, 0, 0, 1}, {1, 0.5f, 0, 0, 1, 0, 0, 0, 3});

// Root -> Middle -> Leaf, and a second root with a child.
std::vector<BoneSpec> ChainBones()
{
    // The second field is the parent's index, with -1 for a root. Each parent precedes its child,
    // so the validation tests can use this list as their valid example.
    return {{"Root", -1, RootRest}, {"Middle", 0, MiddleRest}, {"Leaf", 1, LeafRest},
            {"Prop", -1, LeafRest}, {"PropChild", 3, MiddleRest}};
}

// Flags must match exactly, while the floats get a tolerance because the expected value may be
// multiplied in another grouping and round differently.
void ExpectSameTransform(const gr2_transform& actual, const gr2_transform& expected)
{
    EXPECT_EQ(actual.Flags, expected.Flags);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual.Position[i], expected.Position[i], 1e-5f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual.Orientation[i], expected.Orientation[i], 1e-5f);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.ScaleShear[i], expected.ScaleShear[i], 1e-5f);
}

// The parent's transform goes first and the child's local transform second; swapping them changes
// the result.
gr2_transform Compose(const gr2_transform& a, const gr2_transform& b)
{
    gr2_transform out;
    MultiplyTransforms(out, a, b);
    return out;
}

gr2_transform WorldOf(const skeleton& rig, std::int32_t bone)
{
    gr2_transform world;
    // The parameter named bone hides the record type, so the type needs the leading colons. Its
    // size is passed twice as a stride, because transforms and parent indices both lie inside the
    // bone records.
    GetBoneWorldTransform(sizeof(::bone), FirstBoneTransform(rig.Bones), sizeof(::bone),
                          FirstBoneParentIndex(rig.Bones), bone, world);
    return world;
}

// Adds no state of its own; it only carries the file format that GetParam returns.
class SkeletonFiles : public testing::TestWithParam<AnimationFileFormat>
{
};
} // namespace

TEST(Skeleton, BoneWorldTransformsComposeParentsBeforeTheBone)
{
    AnimationRecordFixture records;
    const skeleton* rig = records.Skeleton(ChainBones());
    ExpectSameTransform(WorldOf(*rig, 0), RootRest);
    ExpectSameTransform(WorldOf(*rig, 1), Compose(RootRest, MiddleRest));
    ExpectSameTransform(WorldOf(*rig, 2), Compose(RootRest, Compose(MiddleRest, LeafRest)));
    // Bone 4 hangs from the second root, bone 3, so nothing of the first chain may enter its
    // result.
    ExpectSameTransform(WorldOf(*rig, 4), Compose(LeafRest, MiddleRest));
}

TEST(Skeleton, AllBonesComposedInPlaceEqualComposedIntoAnotherArray)
{
    AnimationRecordFixture records;
    skeleton* rig = records.Skeleton(ChainBones());
    std::vector<gr2_transform> separate(static_cast<std::size_t>(rig->BoneCount));
    // This call must come before the one in place, which overwrites the local transforms both
    // results are computed from.
    BuildSkeletonWorldTransforms(sizeof(bone), FirstBoneTransform(rig->Bones), sizeof(bone),
                                 FirstBoneParentIndex(rig->Bones), rig->BoneCount, sizeof(gr2_transform),
                                 separate.data());
    void* inPlace = const_cast<void*>(FirstBoneTransform(rig->Bones));
    // Source and destination are the same records. Going from first bone to last, a parent's slot
    // already holds its world transform when its child is reached, while the child's slot still
    // holds the local one.
    BuildSkeletonWorldTransforms(sizeof(bone), inPlace, sizeof(bone), FirstBoneParentIndex(rig->Bones), rig->BoneCount,
                                 sizeof(bone), inPlace);
    for (std::int32_t b = 0; b < rig->BoneCount; ++b)
    {
        const gr2_transform composed = rig->Bones[b].Transform;
        // Compared bit for bit, since only the destination differs between the two runs.
        EXPECT_EQ(std::memcmp(&composed, &separate[static_cast<std::size_t>(b)], sizeof(gr2_transform)), 0) << b;
    }
    ExpectSameTransform(separate[2], Compose(RootRest, Compose(MiddleRest, LeafRest)));
}

TEST(Skeleton, FindsBonesByExactNameOrIgnoringCase)
{
    AnimationRecordFixture records;
    const skeleton* rig = records.Skeleton({{"Root", -1}, {"Head", 0}, {"Hand", 0}});
    const skeleton* empty = records.Skeleton({});
    // A failed search sets the index to the bone count: 3 for this skeleton, 0 for the empty one.
    // A null name also counts as not found.
    struct Case
    {
        const skeleton* rig;
        const char* name;
        bool ignoreCase;
        bool found;
        std::int32_t index;
    } cases[] = {
        {rig, "Head", false, true, 1},  {rig, "head", false, false, 3}, {rig, "head", true, true, 1},
        {rig, "HAND", true, true, 2},   {rig, "Heads", true, false, 3}, {rig, nullptr, false, false, 3},
        {empty, "Head", false, false, 0},
        {nullptr, "Head", false, false, 77}, // a null skeleton leaves the index alone
    };
    for (const Case& c : cases)
    {
        // 77 is no valid index or count here, so it reveals whether the call wrote the index at
        // all.
        std::int32_t index = 77;
        const bool found = c.ignoreCase ? FindBoneByNameIgnoringCase(c.rig, c.name, index) : FindBoneByName(c.rig, c.name, index);
        EXPECT_EQ(found, c.found) << (c.name != nullptr ? c.name : "null");
        EXPECT_EQ(index, c.index) << (c.name != nullptr ? c.name : "null");
    }
}

TEST(Skeleton, BoneCountForLevelOfDetailCutsBonesBelowTheFadeStart)
{
    AnimationRecordFixture records;
    // The last field is the bone's error, falling along the chain so that a cut removes bones from
    // the end. With 2 allowed, the fade starts at 1.6: 5 and 3 stay above it, 1 and 0.5 fall
    // below, and the count is 2.
    const std::vector<BoneSpec> bones = {{"A", -1, IdentityTransform, 5}, {"B", 0, IdentityTransform, 3},
                                         {"C", 1, IdentityTransform, 1}, {"D", 2, IdentityTransform, 0.5f}};
    const skeleton* withLOD = records.Skeleton(bones, 1);
    const skeleton* withoutLOD = records.Skeleton(bones, NoSkeletonLOD);
    struct Case
    {
        const skeleton* rig;
        float allowedError;
        std::int32_t count;
    } cases[] = {
        {withLOD, 2, 2},     // fade start 1.6
        {withLOD, 0, 4},     {withLOD, -1, 4}, {withLOD, 4, 1}, {withLOD, 100, 0},
        {withoutLOD, 2, 4},  {withoutLOD, 100, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBoneCountForLOD(c.rig, c.allowedError), c.count) << c.allowedError;

    // Capturing begins after the table of cases, so the single expected message belongs to the
    // call with a null skeleton.
    CapturedRuntimeLog log;
    EXPECT_EQ(GetBoneCountForLOD(nullptr, 2), 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
}

TEST(SkeletonValidation, RefusesParentsThatDoNotComeFirst)
{
    // A parent must be -1 or the index of an earlier bone. In the first refused case, A names bone
    // 1, which comes later, while B's parent 0 is fine by itself; -2 is refused although it is
    // negative like a root's.
    struct Case
    {
        std::vector<BoneSpec> bones;
        bool valid;
    } cases[] = {
        {ChainBones(), true},
        {{}, true},
        {{{"A", 1}, {"B", 0}}, false},        // a cycle
        {{{"A", 0}}, false},                  // its own parent
        {{{"A", -1}, {"B", 5}}, false},       // outside the bones
        {{{"A", -1}, {"B", -2}}, false},
    };
    for (const Case& c : cases)
    {
        AnimationRecordFixture records;
        CapturedRuntimeLog log;
        EXPECT_EQ(ValidateSkeleton(*records.Skeleton(c.bones)), c.valid);
        // Every refused case holds exactly one offending bone, so one log entry is expected, and
        // none for a valid or empty skeleton.
        EXPECT_EQ(log.Entries().size(), c.valid ? 0u : 1u);
    }
}

TEST(SkeletonValidation, ChecksEverySkeletonOfAFileRootAndOfItsModels)
{
    AnimationRecordFixture records;
    skeleton* good = records.Skeleton(ChainBones());
    // Bone 1 names itself as parent, so a walk towards the root would never end.
    skeleton* looped = records.Skeleton({{"A", -1}, {"B", 1}}, NoSkeletonLOD, "Looped");
    unsigned char* root = records.Tree().Add(FileInfoType);
    records.Tree().SetReferenceArray(root, FileInfoType, "Skeletons", {good});
    EXPECT_TRUE(ValidateFileSkeletons(root));

    // The looped skeleton is reachable only through a model; the root's own Skeletons array still
    // holds just the good one. A check that skipped models would pass here.
    records.Tree().SetReferenceArray(root, FileInfoType, "Models", {records.Model(good), records.Model(looped)});
    CapturedRuntimeLog log;
    EXPECT_FALSE(ValidateFileSkeletons(root));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].origin, LogOrigin::Skeleton);
    EXPECT_EQ(log.Entries()[0].message, "Skeleton \"Looped\": bone 1 has the parent index 1, which is not an earlier bone");
}

// A skeleton read from a file composes, finds its bones and cuts levels of detail as the records it was
// written from.
TEST_P(SkeletonFiles, LoadedSkeletonsBehaveAsTheirRecords)
{
    AnimationRecordFixture records;
    std::vector<BoneSpec> bones = ChainBones();
    // The errors do not rise from bone to bone, so the level of detail cuts from the end: with 2
    // allowed only bones 0 and 1 remain.
    const float errors[] = {5, 3, 1, 0.5f, 0.25f};
    for (std::size_t b = 0; b < bones.size(); ++b)
        bones[b].lodError = errors[b];
    const skeleton* written = records.Skeleton(bones, 1);
    LoadedAnimationFile file(WriteAnimationFile(GetParam(), records.FileRoot({written}, {}, {})));
    ASSERT_TRUE(file.Loaded());
    skeleton* rig = file.Skeleton(0);
    ASSERT_EQ(rig->BoneCount, 5);

    std::vector<gr2_transform> expected(5);
    BuildSkeletonWorldTransforms(sizeof(bone), FirstBoneTransform(written->Bones), sizeof(bone),
                                 FirstBoneParentIndex(written->Bones), 5, sizeof(gr2_transform), expected.data());
    // Both arrays and the single-bone results in the loop below must be computed while the loaded
    // bones still hold local transforms.
    std::vector<gr2_transform> separate(5);
    BuildSkeletonWorldTransforms(sizeof(bone), FirstBoneTransform(rig->Bones), sizeof(bone),
                                 FirstBoneParentIndex(rig->Bones), rig->BoneCount, sizeof(gr2_transform),
                                 separate.data());
    for (std::int32_t b = 0; b < 5; ++b)
    {
        const auto at = static_cast<std::size_t>(b);
        const gr2_transform world = WorldOf(*rig, b);
        const gr2_transform writtenWorld = WorldOf(*written, b);
        // Loading must preserve every bit of the inputs, so no tolerance is given.
        EXPECT_EQ(std::memcmp(&world, &writtenWorld, sizeof(gr2_transform)), 0) << b;
        EXPECT_EQ(std::memcmp(&separate[at], &expected[at], sizeof(gr2_transform)), 0) << b;
    }
    // From here on the loaded bones hold world transforms. The searches and level of detail checks
    // below depend on names and errors, which this leaves alone.
    void* inPlace = const_cast<void*>(FirstBoneTransform(rig->Bones));
    BuildSkeletonWorldTransforms(sizeof(bone), inPlace, sizeof(bone), FirstBoneParentIndex(rig->Bones), rig->BoneCount,
                                 sizeof(bone), inPlace);
    const gr2_transform leaf = rig->Bones[2].Transform;
    EXPECT_EQ(std::memcmp(&leaf, &separate[2], sizeof(gr2_transform)), 0);

    std::int32_t index = -1;
    EXPECT_TRUE(FindBoneByName(rig, "Leaf", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(FindBoneByName(rig, "leaf", index));
    // The failed search replaces the 2 found before with the bone count, 5.
    EXPECT_EQ(index, 5);
    EXPECT_TRUE(FindBoneByNameIgnoringCase(rig, "PROPCHILD", index));
    EXPECT_EQ(index, 4);
    EXPECT_EQ(GetBoneCountForLOD(rig, 2), 2);
    EXPECT_EQ(GetBoneCountForLOD(rig, 0), 5);
    EXPECT_EQ(GetBoneCountForLOD(rig, -1), 5);
}

// A file whose skeleton loops or names a parent outside its bones is read, and refused by the check every
// skeleton from a file passes before the runtime walks its chains.
TEST_P(SkeletonFiles, FilesWithBrokenParentChainsAreRefused)
{
    struct Case
    {
        std::vector<BoneSpec> bones;
        const char* message;
    } cases[] = {
        {{{"A", 1}, {"B", 0}}, "Skeleton \"Broken\": bone 0 has the parent index 1, which is not an earlier bone"},
        {{{"A", -1}, {"B", 1}}, "Skeleton \"Broken\": bone 1 has the parent index 1, which is not an earlier bone"},
        {{{"A", -1}, {"B", 0}, {"C", 7}}, "Skeleton \"Broken\": bone 2 has the parent index 7, which is not an earlier bone"},
    };
    for (const Case& c : cases)
    {
        AnimationRecordFixture records;
        const skeleton* good = records.Skeleton(ChainBones());
        // The broken skeleton is attached to a model only, so the check has to follow the file's
        // models to find it.
        const model* broken = records.Model(records.Skeleton(c.bones, NoSkeletonLOD, "Broken"));
        LoadedAnimationFile file(WriteAnimationFile(GetParam(), records.FileRoot({good}, {broken}, {})));
        ASSERT_TRUE(file.Loaded());
        // Capturing starts after loading, so the expected list holds only what the validation
        // reports.
        CapturedRuntimeLog log;
        EXPECT_FALSE(ValidateFileSkeletons(file.Root()));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
    }
}

// Runs each SkeletonFiles test once for every entry of AnimationFileFormats, with the generator
// naming the runs by format.
INSTANTIATE_TEST_SUITE_P(Formats, SkeletonFiles, testing::ValuesIn(AnimationFileFormats), AnimationFileFormatName());
