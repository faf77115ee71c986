/*
 * Checks track masks, which hold one weight per bone beside a default weight: creating, reading,
 * writing, copying and inverting them, filling them from bone properties, and binding lists of
 * named weights. The property tests share one rig with known weights, extract into a mask, then
 * compare the result code, the default and the bone weights. Refused calls are judged by the
 * messages a log capture gathers, so the capture is set up before them. The parameterised test
 * repeats extraction and binding on a skeleton and model that went through a file.
 */
#include "animation/masks/TrackMaskWeights.h"
#include "animation/masks/TrackMaskSources.h"
#include "tests/animation/masks/BoneProperties.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{
struct MaskDeleter
{
    void operator()(track_mask* mask) const { FreeTrackMask(mask); }
};
using MaskPointer = std::unique_ptr<track_mask, MaskDeleter>;

std::vector<float> Weights(const track_mask& mask)
{
    return std::vector<float>(mask.BoneWeights, mask.BoneWeights + mask.BoneCount);
}

// Root -> Child -> Grandchild and Other -> Nested: the root holds the weight 0.75, the child a record that
// refers to itself without it, Nested the weight 1 behind a nested reference.
skeleton* RigWithProperties(AnimationRecordFixture& records)
{
    // Each number is the parent's index, -1 for a root. Other has neither a parent nor a weight,
    // so it gets the default with inheritance on or off.
    skeleton* rig = records.Skeleton({{"Root", -1}, {"Child", 0}, {"Grandchild", 1}, {"Other", -1}, {"Nested", 3}});
    BoneProperties properties(records);
    properties.Direct(rig->Bones[0], 0.75f);
    properties.Looped(rig->Bones[1]);
    properties.Nested(rig->Bones[4], 1);
    return rig;
}

class TrackMaskFiles : public testing::TestWithParam<AnimationFileFormat>
{
};
} // namespace

TEST(TrackMask, NewMasksHoldTheDefaultAndRefuseNoBones)
{
    RecordingAllocationHooks allocations;
    {
        const MaskPointer mask(NewTrackMask(0.5f, 3));
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(Weights(*mask), std::vector<float>(3, 0.5f));
        // The mask and its weights must come from a single allocation request.
        EXPECT_EQ(allocations.Requests().size(), 1u);
    }
    EXPECT_EQ(allocations.LiveBlocks(), 0);
    CapturedRuntimeLog log;
    EXPECT_EQ(NewTrackMask(1, 0), nullptr);
    EXPECT_EQ(NewTrackMask(1, -4), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, ParameterCheckFailedMessage));
}

TEST(TrackMask, WeightsOutsideTheBonesReadAsTheDefaultAndAreNotWritten)
{
    const MaskPointer mask(NewTrackMask(0.25f, 30));
    SetTrackMaskBoneWeight(mask.get(), 29, 1);
    EXPECT_EQ(GetTrackMaskBoneWeight(mask.get(), 29), 1.0f);
    EXPECT_EQ(GetTrackMaskBoneWeight(mask.get(), 30), 0.25f);
    EXPECT_EQ(GetTrackMaskBoneWeight(mask.get(), -1), 0.25f);

    CapturedRuntimeLog log;
    const std::vector<float> before = Weights(*mask);
    SetTrackMaskBoneWeight(mask.get(), 30, 1);
    SetTrackMaskBoneWeight(mask.get(), -1, 1);
    EXPECT_EQ(Weights(*mask), before);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"BoneIndex 30 is out-of-bounds (only 30 bones in this track mask)",
                                                        "BoneIndex -1 is out-of-bounds (only 30 bones in this track mask)"}));
    EXPECT_EQ(log.Entries()[0].origin, LogOrigin::TrackMask);
}

TEST(TrackMask, CopiesBetweenEqualCountsAndInvertsOnlyTheBoneWeights)
{
    const MaskPointer ten(NewTrackMask(0.1f, 10));
    const MaskPointer twelve(NewTrackMask(0.2f, 12));
    // 10 bones against 12: the copy is refused and changes nothing, the default included.
    EXPECT_FALSE(CopyTrackMask(ten.get(), twelve.get()));
    EXPECT_EQ(ten->DefaultWeight, 0.1f);
    EXPECT_EQ(Weights(*ten), std::vector<float>(10, 0.1f));

    const MaskPointer other(NewTrackMask(0.75f, 10));
    SetTrackMaskBoneWeight(other.get(), 3, 0.375f);
    EXPECT_TRUE(CopyTrackMask(ten.get(), other.get()));
    EXPECT_EQ(ten->DefaultWeight, 0.75f);
    EXPECT_EQ(Weights(*ten), Weights(*other));

    InvertTrackMask(ten.get());
    // Inverting gives 1 - w: 0.375 becomes 0.625 and 0.75 becomes 0.25. These fractions are exact
    // in binary, so no tolerance is needed, even for the return to the start after a second
    // inversion.
    EXPECT_EQ(GetTrackMaskBoneWeight(ten.get(), 3), 0.625f);
    EXPECT_EQ(GetTrackMaskBoneWeight(ten.get(), 0), 0.25f);
    EXPECT_EQ(ten->DefaultWeight, 0.75f);
    InvertTrackMask(ten.get());
    EXPECT_EQ(Weights(*ten), Weights(*other));
    EXPECT_EQ(ten->DefaultWeight, 0.75f);
}

TEST(TrackMask, ExtractsBonePropertiesWithOrWithoutTheParentsWeights)
{
    AnimationRecordFixture records;
    skeleton* rig = RigWithProperties(records);
    const MaskPointer mask(NewTrackMask(0, 5));
    struct Case
    {
        std::int32_t count;
        bool useParent;
        // Tells how many bones held the property themselves. Inherited weights do not count: in
        // the first case all three bones end at 0.75, yet only Root has a weight of its own, so
        // the result is SomeBones.
        std::int32_t result;
        std::vector<float> weights; // of the first count bones
    } cases[] = {
        {3, true, TrackMaskExtraction::SomeBones, {0.75f, 0.75f, 0.75f}},
        {3, false, TrackMaskExtraction::SomeBones, {0.75f, 0.5f, 0.5f}},
        {1, false, TrackMaskExtraction::EveryBone, {0.75f}},
        {5, false, TrackMaskExtraction::SomeBones, {0.75f, 0.5f, 0.5f, 0.5f, 1.0f}},
        {0, true, TrackMaskExtraction::NoBone, {}},
    };
    // One mask serves all cases, so weights past the first count bones are left from earlier
    // rounds and are not compared.
    for (const Case& c : cases)
    {
        // The name is in lower case here and in mixed case in later tests; both find the property,
        // so the lookup ignores case. Child's record refers to itself, so the search must also
        // notice a loop to return at all.
        EXPECT_EQ(ExtractTrackMask(mask.get(), c.count, rig, "upperbody", 0.5f, c.useParent), c.result) << c.count;
        EXPECT_EQ(mask->DefaultWeight, 0.5f);
        EXPECT_EQ(std::vector<float>(mask->BoneWeights, mask->BoneWeights + c.count), c.weights) << c.count;
    }
    EXPECT_EQ(ExtractTrackMask(mask.get(), 2, rig, "Missing", 0.5f, true), TrackMaskExtraction::NoBone);

    CapturedRuntimeLog log;
    const MaskPointer small(NewTrackMask(0, 2));
    // 3 bones do not fit a mask of 2, and 6 exceed both the mask and the rig, which have 5. Each
    // refusal logs one message.
    EXPECT_EQ(ExtractTrackMask(small.get(), 3, rig, "UpperBody", 0, false), TrackMaskExtraction::NoBone);
    EXPECT_EQ(ExtractTrackMask(mask.get(), 6, rig, "UpperBody", 0, false), TrackMaskExtraction::NoBone);
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, ParameterCheckFailedMessage));
}

// However many records lie between a bone and its property, the property is found.
TEST(TrackMask, PropertiesAtTheEndOfLongReferenceChainsAreFound)
{
    // A search that used a stack frame per record, or gave up after a fixed number of hops, could
    // fail at 100000 links.
    for (const std::int32_t links : {1, 100, 100000})
    {
        AnimationRecordFixture records;
        skeleton* rig = records.Skeleton({{"Root", -1}});
        BoneProperties(records).Chained(rig->Bones[0], links, 0.25f);
        const MaskPointer mask(NewTrackMask(0, 1));
        // One bone of one has the property, hence EveryBone. The weight 0.25 differs from the
        // default 0.5 and the initial 0, so it can only come from the end of the chain.
        EXPECT_EQ(ExtractTrackMask(mask.get(), 1, rig, "UpperBody", 0.5f, false), TrackMaskExtraction::EveryBone)
            << links;
        EXPECT_EQ(mask->BoneWeights[0], 0.25f) << links;
    }
}

// A null property name is looked up bone by bone and found in none: the mask is reset to the default.
TEST(TrackMask, ExtractingWithoutAPropertyNameResetsTheBonesToTheDefault)
{
    AnimationRecordFixture records;
    skeleton* rig = RigWithProperties(records);
    const MaskPointer mask(NewTrackMask(0.9f, 5));
    SetTrackMaskBoneWeight(mask.get(), 1, 0.1f);
    CapturedRuntimeLog log;
    // The lookup fails once for each of the 3 bones, which gives the 3 messages. Bones 3 and 4 lie
    // past the count and keep 0.9, while the mask's default weight still changes.
    EXPECT_EQ(ExtractTrackMask(mask.get(), 3, rig, nullptr, 0.5f, true), TrackMaskExtraction::NoBone);
    EXPECT_EQ(mask->DefaultWeight, 0.5f);
    EXPECT_EQ(Weights(*mask), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.9f, 0.9f}));
    EXPECT_EQ(log.Messages(), std::vector<std::string>(3, ParameterCheckFailedMessage));
}

TEST(TrackMask, NamedWeightsBindToTheBonesOfAModel)
{
    AnimationRecordFixture records;
    const model* character = records.Model(records.Skeleton({{"Root", -1}, {"Spine", 0}, {"Head", 1}}));
    // Head appears twice, and spine differs from the bone Spine in case. Names must match exactly
    // and the first entry wins, so Head gets 1 rather than 0.25, and Spine gets the list's default
    // 0.125 like the unnamed Root.
    unbound_weight entries[] = {{"Head", 1.0f}, {"spine", 0.5f}, {"Head", 0.25f}};
    const unbound_track_mask list{0.125f, 3, entries};
    EXPECT_EQ(FindNamedWeight(&list, "Head"), 0);
    EXPECT_EQ(FindNamedWeight(&list, "Spine"), -1);

    const MaskPointer mask(NewTrackMask(0.9f, 3));
    BindNamedWeightsToModel(&list, character, mask.get());
    EXPECT_EQ(mask->DefaultWeight, 0.125f);
    EXPECT_EQ(Weights(*mask), (std::vector<float>{0.125f, 0.125f, 1.0f}));

    CapturedRuntimeLog log;
    const MaskPointer other(NewTrackMask(0.9f, 4));
    // A mask of 4 bones does not fit a model of 3, so neither weights nor default change. This
    // gives the first of the four messages counted at the end; the others come from a null entry
    // array, a negative count and a null name.
    BindNamedWeightsToModel(&list, character, other.get());
    EXPECT_EQ(Weights(*other), std::vector<float>(4, 0.9f));
    EXPECT_EQ(other->DefaultWeight, 0.9f);
    const unbound_track_mask broken{0, 2, nullptr};
    EXPECT_EQ(FindNamedWeight(&broken, "Head"), -1);
    const unbound_track_mask negative{0, -1, nullptr};
    EXPECT_EQ(FindNamedWeight(&negative, "Head"), -1);
    EXPECT_EQ(FindNamedWeight(&list, nullptr), -1);
    EXPECT_EQ(log.Messages(), std::vector<std::string>(4, ParameterCheckFailedMessage));
}

// Bone properties read from a file (a record holding the weight, one holding it behind a nested reference,
// one referring to itself) give the masks they give in memory: with the parents' weights the root's
// reaches its child and grandchild, without them those get the default; named weights bind to the bones
// of the loaded model.
TEST_P(TrackMaskFiles, LoadedSkeletonsGiveTheirPropertiesWeights)
{
    AnimationRecordFixture records;
    skeleton* rig = RigWithProperties(records);
    LoadedAnimationFile file(WriteAnimationFile(GetParam(), records.FileRoot({rig}, {records.Model(rig)}, {})));
    ASSERT_TRUE(file.Loaded());
    const skeleton* loaded = file.Skeleton(0);

    const MaskPointer mask(NewTrackMask(0, 5));
    EXPECT_EQ(ExtractTrackMask(mask.get(), 5, loaded, "UpperBody", 0.5f, true), TrackMaskExtraction::SomeBones);
    EXPECT_EQ(Weights(*mask), (std::vector<float>{0.75f, 0.75f, 0.75f, 0.5f, 1.0f}));
    // Only the first 3 bones are rewritten; 0.5 and 1 for Other and Nested remain from the call
    // before.
    EXPECT_EQ(ExtractTrackMask(mask.get(), 3, loaded, "UpperBody", 0.5f, false), TrackMaskExtraction::SomeBones);
    EXPECT_EQ(Weights(*mask), (std::vector<float>{0.75f, 0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(ExtractTrackMask(mask.get(), 1, loaded, "UpperBody", 0.5f, true), TrackMaskExtraction::EveryBone);

    unbound_weight entries[] = {{"Grandchild", 1.0f}, {"Nested", 0.25f}};
    const unbound_track_mask list{0.125f, 2, entries};
    // Binding covers the whole mask: bones the list does not name get 0.125, replacing what the
    // extractions left.
    BindNamedWeightsToModel(&list, file.Model(0), mask.get());
    EXPECT_EQ(Weights(*mask), (std::vector<float>{0.125f, 0.125f, 1.0f, 0.125f, 0.25f}));
}

INSTANTIATE_TEST_SUITE_P(Formats, TrackMaskFiles, testing::ValuesIn(AnimationFileFormats), AnimationFileFormatName());
