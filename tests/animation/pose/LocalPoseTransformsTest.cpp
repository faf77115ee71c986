/*
 * Checks the life of a local pose before any animation is added: its memory layout, access to its
 * transforms and filling it from a skeleton's rest pose. A new pose has empty entries and a pass
 * number of 0; BuildRestLocalPose stamps the entries it fills with the pose's current number. Bad
 * ranges, indices or memory are refused with a logged message.
 */
#include "animation/pose/LocalPoseTransforms.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;
using namespace pose_testing;

TEST(LocalPoseTest, NewPoseIsAlignedAndStartsEmpty)
{
    for (std::int32_t bones : {0, 1, 3, 128})
    {
        PosePointer pose = MakePose(bones);
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pose.get()) % 16, 0u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pose->Transforms) % 16, 0u);
        // A lower bound, because keeping the entries on a 16-byte boundary may need padding after
        // the header.
        EXPECT_GE(GetLocalPoseSize(bones), static_cast<std::int32_t>(sizeof(gr2_local_pose) + 80 * bones));
        EXPECT_EQ(GetLocalPoseBoneCount(pose.get()), bones);
        EXPECT_FLOAT_EQ(GetLocalPoseFillThreshold(pose.get()), 0.2f);
        EXPECT_EQ(pose->TraversalID, 0);
        EXPECT_EQ(pose->NextPose, nullptr);
        for (std::int32_t i = 0; i < bones; ++i)
            EXPECT_TRUE(SameBytes(pose->Transforms[i], local_pose_entry{})) << i;
    }
}

TEST(LocalPoseTest, InPlacePoseNeedsSixteenByteAlignedMemory)
{
    CapturedRuntimeLog log;
    alignas(16) unsigned char memory[512] = {};
    ASSERT_LE(GetLocalPoseSize(4), 512 - 16);

    // The array itself is aligned to 16, so an offset of 8 is sure to be misaligned and an offset
    // of 16 to be aligned.
    EXPECT_EQ(NewLocalPoseInPlace(4, memory + 8), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
    EXPECT_EQ(log.Entries().at(0).origin, LogOrigin::LocalPose);

    // The pose lives inside the array, so it is held by a plain pointer and not by a PosePointer
    // that would free it.
    gr2_local_pose* pose = NewLocalPoseInPlace(4, memory + 16);
    ASSERT_EQ(static_cast<void*>(pose), memory + 16);
    EXPECT_EQ(pose->TransformCount, 4);
}

TEST(LocalPoseTest, TransformAccessorAnswersNullOutsideTheBones)
{
    CapturedRuntimeLog log;
    PosePointer pose = MakePose(3);
    EXPECT_EQ(GetLocalPoseTransform(pose.get(), 0), &pose->Transforms[0].Transform);
    EXPECT_EQ(GetLocalPoseTransform(pose.get(), 2), &pose->Transforms[2].Transform);
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_EQ(GetLocalPoseTransform(pose.get(), -1), nullptr);
    EXPECT_EQ(GetLocalPoseTransform(pose.get(), 3), nullptr);
    EXPECT_EQ(log.Messages().size(), 2u);
}

TEST(LocalPoseTest, RestPoseFillsTheRangeOnly)
{
    AnimationRecordFixture records;
    const skeleton* rig = records.Skeleton(FiveBones());
    PosePointer pose = MakePose(5);
    // A number other than the initial 0 shows that the filled entries take it from the pose.
    pose->TraversalID = 7;

    // First bone 1 and count 3 cover entries 1 to 3; entries 0 and 4 must stay empty.
    BuildRestLocalPose(*rig, 1, 3, *pose);

    EXPECT_TRUE(SameBytes(pose->Transforms[0], local_pose_entry{}));
    EXPECT_TRUE(SameBytes(pose->Transforms[4], local_pose_entry{}));
    for (std::int32_t i = 1; i < 4; ++i)
    {
        EXPECT_EQ(pose->Transforms[i].Weight, 1.0f);
        EXPECT_EQ(pose->Transforms[i].Count, 1);
        EXPECT_EQ(pose->Transforms[i].TraversalID, 7);
        ExpectTransformNear(pose->Transforms[i].Transform, RestTransform(*rig, i), 0);
    }
}

TEST(LocalPoseTest, RestPoseRefusesRangesOutsideThePoseOrSkeleton)
{
    AnimationRecordFixture records;
    const skeleton* rig = records.Skeleton(FiveBones());
    PosePointer pose = MakePose(5);
    PosePointer larger = MakePose(6);
    struct Case
    {
        gr2_local_pose* pose;
        std::int32_t first;
        std::int32_t count;
    };
    // The first index must lie inside the pose even for a count of 0, as in (5, 0). A range of 1
    // plus INT32_MAX would overflow a 32-bit sum, so the check must hold without relying on it.
    // The last row fits its six-entry pose but not the five-bone skeleton.
    const Case cases[] = {{pose.get(), -1, 2}, {pose.get(), 5, 0},      {pose.get(), 0, -1},
                          {pose.get(), 3, 3},  {pose.get(), 1, INT32_MAX}, {larger.get(), 0, 6}};
    for (const Case& c : cases)
    {
        CapturedRuntimeLog log;
        BuildRestLocalPose(*rig, c.first, c.count, *c.pose);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage}) << c.first << " " << c.count;
        for (std::int32_t i = 0; i < c.pose->TransformCount; ++i)
            EXPECT_TRUE(SameBytes(c.pose->Transforms[i], local_pose_entry{}));
    }
}
