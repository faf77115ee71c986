/*
 * Checks how weighted transforms are summed into a pose and then finished. Begin opens a new pass,
 * each AccumulateLocalTransform adds a weighted contribution to one entry, and End divides out the
 * weight, tops up weak entries from the rest pose and fades bones by level of detail. Entries are
 * valid only after End; some tests read them before that on purpose, to see the raw sum. The pass
 * number stored in an entry tells whether it was touched in the current pass.
 */
#include "animation/pose/PoseAccumulation.h"
#include "animation/transform/TransformBlending.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;
using namespace pose_testing;

namespace
{
const gr2_transform Sampled =
    MakeTransform({2, 4, 6}, {0.48f, 0.6f, 0, 0.64f}, {3, 0, 0, 0.5f, 3, 0, 0, 0, 3});

class PoseAccumulationTest : public ::testing::Test
{
protected:
    // Runs a whole pass with the same sample on each bone. It reads rig and allowedError when
    // called, so a test that replaces them has to do so first. Entries from valid onward count as
    // outside the valid range when the pass ends.
    void Accumulate(float weight, std::int32_t valid = 5)
    {
        BeginLocalPoseAccumulation(*pose, 0, 5, nullptr);
        for (std::int32_t i = 0; i < 5; ++i)
            AccumulateLocalTransform(*pose, i, i, weight, *rig, QuaternionModeDirect, Sampled);
        EndLocalPoseAccumulationLOD(*pose, 0, 5, 0, valid, *rig, allowedError, nullptr);
    }

    // The expected value where sample and rest pose contribute equally.
    gr2_transform EvenMixWithRest(std::int32_t bone) const
    {
        gr2_transform mix;
        LinearBlendTransform(mix, Sampled, 0.5f, RestTransform(*rig, bone));
        return mix;
    }

    AnimationRecordFixture records;
    skeleton* rig = records.Skeleton(FiveBones());
    PosePointer pose = MakePose(5);
    float allowedError = 0;
};

TEST_F(PoseAccumulationTest, BonesWithoutContributionTakeTheRestTransform)
{
    BeginLocalPoseAccumulation(*pose, 0, 5, nullptr);
    // Bone 4 gets full weight, yet the valid range given to End stops at bone 3, so it too ends at
    // rest.
    AccumulateLocalTransform(*pose, 4, 4, 1.0f, *rig, QuaternionModeDirect, Sampled);
    EndLocalPoseAccumulationLOD(*pose, 0, 5, 0, 4, *rig, 0, nullptr);

    for (std::int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(pose->Transforms[i].Weight, 1.0f) << i;
        EXPECT_EQ(pose->Transforms[i].Count, 1) << i;
        ExpectTransformNear(pose->Transforms[i].Transform, RestTransform(*rig, i), 0);
    }
}

TEST_F(PoseAccumulationTest, WeightAboveTheFillThresholdIsDividedOut)
{
    Accumulate(0.5f);
    for (std::int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(pose->Transforms[i].Weight, 0.5f);
        EXPECT_EQ(pose->Transforms[i].Count, 1);
        ExpectTransformNear(pose->Transforms[i].Transform, Sampled);
    }
}

TEST_F(PoseAccumulationTest, WeightBelowTheFillThresholdIsToppedUpFromTheRestPose)
{
    // The threshold is 0.2, so the rest pose adds the lacking 0.1. Sample and rest then weigh the
    // same, and the rest counts as a second contribution.
    Accumulate(0.1f);
    for (std::int32_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(pose->Transforms[i].Weight, 0.2f);
        EXPECT_EQ(pose->Transforms[i].Count, 2);
        ExpectTransformNear(pose->Transforms[i].Transform, EvenMixWithRest(i));
    }
}

TEST_F(PoseAccumulationTest, LevelOfDetailFadesBonesWithinTheBand)
{
    // With an allowed error of 1, a bone at 1 or more stays whole and one at 0.8 is gone. Bone 1
    // at 0.9 is halfway between, so it becomes an even mix with its rest transform.
    rig = records.Skeleton(FiveBones({2, 0.9f, 0.8f, 1, 5}), 1);
    allowedError = 1;
    Accumulate(1.0f);

    ExpectTransformNear(pose->Transforms[0].Transform, Sampled);
    ExpectTransformNear(pose->Transforms[1].Transform, EvenMixWithRest(1));
    EXPECT_EQ(pose->Transforms[1].Count, 2);
    // Fully faded: the rest transform, counted as untouched.
    ExpectTransformNear(pose->Transforms[2].Transform, RestTransform(*rig, 2));
    EXPECT_EQ(pose->Transforms[2].Weight, 1.0f);
    // One less than the pose's number marks an entry as not touched in this pass.
    EXPECT_EQ(pose->Transforms[2].TraversalID, pose->TraversalID - 1);
    ExpectTransformNear(pose->Transforms[3].Transform, Sampled);
    ExpectTransformNear(pose->Transforms[4].Transform, Sampled);
}

TEST_F(PoseAccumulationTest, SkeletonWithoutLevelOfDetailNeverFades)
{
    // Errors of 0 would fade a bone completely if the skeleton had level of detail.
    rig = records.Skeleton(FiveBones({2, 0.9f, 0.8f, 0, 0}), NoSkeletonLOD);
    allowedError = 1;
    Accumulate(1.0f);
    for (std::int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(pose->Transforms[i].Count, 1);
        ExpectTransformNear(pose->Transforms[i].Transform, Sampled);
    }
}

TEST_F(PoseAccumulationTest, QuaternionModesChooseTheContributionsSign)
{
    // Bone 1 rests at (0, 0, 0.6, 0.8); q lies in the other hemisphere.
    const gr2_transform q = MakeTransform({0, 0, 0}, {0, 0, 0.6f, -0.8f});
    struct Case
    {
        bool touchedWithQ;
        std::int32_t mode;
        float expectedFactor;
    };
    // The dot product of q with the rest orientation is 0.36 - 0.64 = -0.28, so a rest
    // neighbourhood negates q. An untouched entry has no sum to compare with and falls back to the
    // rest pose. Once 0.5 q is in, the rest mode adds -0.5 q and cancels it, while the accumulated
    // mode agrees with the sum and reaches 1 q. Mode 7 acts like the direct mode.
    const Case cases[] = {{false, QuaternionModeDirect, 0.5f},
                          {false, QuaternionModeInverted, -0.5f},
                          {false, QuaternionModeRestNeighbourhood, -0.5f},
                          {false, QuaternionModeAccumulatedNeighbourhood, -0.5f},
                          {false, 7, 0.5f},
                          {true, QuaternionModeRestNeighbourhood, 0.0f},
                          {true, QuaternionModeAccumulatedNeighbourhood, 1.0f}};
    for (const Case& c : cases)
    {
        // Opening a new pass for each case keeps the sum of the previous one out. The factors are
        // checked without End, which would normalise them away.
        BeginLocalPoseAccumulation(*pose, 0, 5, nullptr);
        if (c.touchedWithQ)
            AccumulateLocalTransform(*pose, 1, 1, 0.5f, *rig, QuaternionModeDirect, q);
        AccumulateLocalTransform(*pose, 1, 1, 0.5f, *rig, c.mode, q);
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(pose->Transforms[1].Transform.Orientation[k], c.expectedFactor * q.Orientation[k])
                << "mode " << c.mode << " touched " << c.touchedWithQ;
    }
}

TEST_F(PoseAccumulationTest, FullWeightCopiesTheTransform)
{
    gr2_transform positionOnly = Sampled;
    // The flags leave out orientation and scale although their values are still filled in; the
    // byte comparison shows that these are copied as well.
    positionOnly.Flags = HasPosition;
    BeginLocalPoseAccumulation(*pose, 0, 5, nullptr);
    AccumulateLocalTransform(*pose, 2, 2, 1.0f, *rig, QuaternionModeDirect, positionOnly);
    EXPECT_EQ(std::memcmp(&pose->Transforms[2].Transform, &positionOnly, sizeof(gr2_transform)), 0);
    EXPECT_EQ(pose->Transforms[2].TraversalID, pose->TraversalID);
}

TEST_F(PoseAccumulationTest, OppositeOrientationsSumToTheIdentityNotNaN)
{
    gr2_transform flipped = Sampled;
    for (float& component : flipped.Orientation)
        component = -component;
    BeginLocalPoseAccumulation(*pose, 0, 5, nullptr);
    // The halves cancel to (0, 0, 0, 0), which has no length to divide by, so End has to put in
    // the identity.
    AccumulateLocalTransform(*pose, 0, 0, 0.5f, *rig, QuaternionModeDirect, Sampled);
    AccumulateLocalTransform(*pose, 0, 0, 0.5f, *rig, QuaternionModeDirect, flipped);
    EndLocalPoseAccumulationLOD(*pose, 0, 1, 0, 1, *rig, 0, nullptr);
    const float* orientation = pose->Transforms[0].Transform.Orientation;
    EXPECT_EQ(std::vector<float>(orientation, orientation + 4), (std::vector<float>{0, 0, 0, 1}));
}

TEST_F(PoseAccumulationTest, EndRefusesRangesOutsideThePose)
{
    // Each row is first entry, entry count, first valid and valid count. The fourth fails on the
    // valid range alone, as 3 + 3 goes past the five entries.
    const std::int32_t ranges[][4] = {{-1, 2, 0, 5}, {5, 0, 0, 5}, {2, 4, 0, 5}, {0, 5, 3, 3}, {0, 5, 0, -1}};
    for (const auto& range : ranges)
    {
        BeginLocalPoseAccumulation(*pose, 0, 5, nullptr);
        AccumulateLocalTransform(*pose, 0, 0, 0.5f, *rig, QuaternionModeDirect, Sampled);
        const local_pose_entry before = pose->Transforms[0];
        CapturedRuntimeLog log;
        EndLocalPoseAccumulationLOD(*pose, range[0], range[1], range[2], range[3], *rig, 0, nullptr);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage}) << range[0] << " " << range[1];
        EXPECT_TRUE(SameBytes(pose->Transforms[0], before));
    }
}

TEST_F(PoseAccumulationTest, SparseArrayMapsEntriesToSkeletonBones)
{
    PosePointer two = MakePose(2);
    // Entry 0 stands for bone 3 and entry 1 for bone 4. Nothing is accumulated, so the rest
    // transforms show which bones End looked up.
    const std::int32_t sparse[] = {3, 4};
    BeginLocalPoseAccumulation(*two, 0, 2, sparse);
    EndLocalPoseAccumulationLOD(*two, 0, 2, 0, 2, *rig, 0, sparse);
    ExpectTransformNear(two->Transforms[0].Transform, RestTransform(*rig, 3), 0);
    ExpectTransformNear(two->Transforms[1].Transform, RestTransform(*rig, 4), 0);
}
} // namespace
