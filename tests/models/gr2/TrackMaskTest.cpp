/*
 * Exercises a track mask's weights through assignment, copying, inversion and extraction from a
 * model's bone properties. The tests make masks from a default weight and a bone count, change
 * them, and read single bones back. Where the runtime is expected to complain, its log is captured
 * before the mask call that triggers it.
 */
#include "models/gr2/TrackMask.h"

#include "animation/masks/TrackMaskWeights.h"
#include "animation/records/ModelRecords.h"
#include "tests/animation/masks/BoneProperties.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

using namespace anim;

namespace
{
// Weight b / count for bone b.
void Ramp(TrackMask& mask)
{
    // With 50 bones the weights run from 0 to 0.98, all different, so a bone copied to the wrong
    // place shows. A mask without bones never reaches the division.
    for (std::int32_t b = 0; b < mask.GetBoneCount(); ++b)
        mask.SetBoneWeight(b, static_cast<float>(b) / static_cast<float>(mask.GetBoneCount()));
}
} // namespace

TEST(EngineTrackMask, AssigningALargerMaskTakesItsBoneCountAndWeights)
{
    TrackMask source(0.25f, 50);
    Ramp(source);
    auto* target = new TrackMask(1.0f, 40);
    target->Assign(source);
    EXPECT_EQ(target->GetBoneCount(), 50);
    EXPECT_EQ(target->GetGr2Mask()->BoneCount, 50);
    for (std::int32_t b = 0; b < 50; ++b)
        EXPECT_EQ(target->GetBoneWeight(b), source.GetBoneWeight(b)) << b;
    // Beyond the bones: the source's default.
    EXPECT_EQ(target->GetBoneWeight(50), 0.25f);

    // Assigning a mask to itself must not lose its weights.
    target->Assign(*target);
    EXPECT_EQ(target->GetBoneWeight(49), 49.0f / 50);

    // The copy has a mask and a reference count of its own, so it still reads 0.2 for bone 10 once
    // the target is released.
    TrackMask copy(*target);
    EXPECT_EQ(copy.GetReferenceCount(), 1);
    EXPECT_NE(copy.GetGr2Mask(), target->GetGr2Mask());
    EXPECT_EQ(copy.GetBoneWeight(10), 10.0f / 50);
    target->Release();
    EXPECT_EQ(copy.GetBoneWeight(10), 10.0f / 50);
}

TEST(EngineTrackMask, TakingAMaskWithoutWeightsLeavesNoneAndTheRuntimeReportsIt)
{
    const TrackMask empty(0.5f, 0);
    const std::vector<std::string> refusedMakeAndCopy(2, "Parameter check failed. (Verbose logging disabled)");
    {
        // The block ends this capture before the next begins, so each list holds the messages of
        // one operation.
        CapturedRuntimeLog log;
        TrackMask target(1.0f, 40);
        target.Assign(empty);
        EXPECT_EQ(target.GetGr2Mask(), nullptr);
        EXPECT_EQ(target.GetBoneCount(), 0);
        EXPECT_EQ(log.Messages(), refusedMakeAndCopy);
    }
    CapturedRuntimeLog log;
    const TrackMask copy(empty);
    EXPECT_EQ(copy.GetGr2Mask(), nullptr);
    EXPECT_EQ(log.Messages(), refusedMakeAndCopy);
}

TEST(EngineTrackMask, InvertFlipsTheBoneWeightsAndTwiceRestoresThem)
{
    TrackMask mask(0.5f, 4);
    mask.SetBoneWeight(0, 0.0f);
    mask.SetBoneWeight(1, 1.0f);
    mask.SetBoneWeight(2, 0.25f);
    // A weight w becomes 1 - w: 0.25 turns into 0.75, and bone 3 stays at its default of 0.5.
    mask.Invert();
    EXPECT_EQ(mask.GetBoneWeight(0), 1.0f);
    EXPECT_EQ(mask.GetBoneWeight(1), 0.0f);
    EXPECT_EQ(mask.GetBoneWeight(2), 0.75f);
    EXPECT_EQ(mask.GetBoneWeight(3), 0.5f);
    mask.Invert();
    EXPECT_EQ(mask.GetBoneWeight(0), 0.0f);
    EXPECT_EQ(mask.GetBoneWeight(1), 1.0f);
    EXPECT_EQ(mask.GetBoneWeight(2), 0.25f);
}

TEST(EngineTrackMask, ExtractsTheModelsBonePropertiesForItsBones)
{
    animation_fixtures::AnimationRecordFixture records;
    skeleton* rig = records.Skeleton({{"Root", -1}, {"Jaw", 0}, {"JawTip", 1}});
    animation_fixtures::BoneProperties properties(records);
    properties.Direct(rig->Bones[1], 1.0f);
    const model* head = records.Model(rig, "Head");

    TrackMask jawOnly(0.5f, 3);
    EXPECT_EQ(jawOnly.ExtractFromSkeleton(head, "UpperBody", 0.0f, true), 1);
    EXPECT_EQ(jawOnly.GetBoneWeight(0), 0.0f);
    EXPECT_EQ(jawOnly.GetBoneWeight(1), 1.0f);
    EXPECT_EQ(jawOnly.GetBoneWeight(2), 1.0f);

    // More mask bones than the skeleton has, and no model, are refused.
    TrackMask tooLarge(1.0f, 4);
    // The result is 2 for a refusal and 1 for success; a refused call leaves the weights alone.
    EXPECT_EQ(tooLarge.ExtractFromSkeleton(head, "UpperBody", 0.0f, false), 2);
    EXPECT_EQ(tooLarge.ExtractFromSkeleton(nullptr, "UpperBody", 0.0f, false), 2);
    EXPECT_EQ(tooLarge.GetBoneWeight(0), 1.0f);
}
