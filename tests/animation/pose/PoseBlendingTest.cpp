/*
 * Checks operations on finished poses: blending two, blending under a track mask, adding the
 * difference between two poses, and copying. The fixture's poses a and b differ in transforms,
 * weights, counts and pass numbers, so each test can tell which one a result came from. A blend
 * mixes the transforms but keeps the weight and count of the first pose, while weights close to 0
 * or 1 copy one pose whole. Copies also renumber the destination's entries. Arguments out of range
 * are logged and change nothing.
 */
#include "animation/masks/TrackMaskWeights.h"
#include "animation/pose/PoseAccumulation.h"
#include "animation/pose/PoseBlending.h"
#include "animation/transform/TransformBlending.h"
#include "animation/transform/TransformComposition.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;
using namespace pose_testing;

namespace
{
// Two finished poses over the five-bone rig: A at rest, B with every bone moved, with distinct weights,
// counts and passes.
class PoseBlendingTest : public ::testing::Test
{
protected:
    PoseBlendingTest()
    {
        BuildRestLocalPose(*rig, 0, 5, *a);
        for (std::int32_t i = 0; i < 5; ++i)
        {
            a->Transforms[i].Weight = 0.25f;
            a->Transforms[i].Count = 3;
        }
        // Set after the rest pose was built, so the entries still carry the older number 0. A copy
        // that only took the entries over, without stamping them, would therefore be noticed.
        a->TraversalID = 4;
        BeginLocalPoseAccumulation(*b, 0, 5, nullptr);
        for (std::int32_t i = 0; i < 5; ++i)
            AccumulateLocalTransform(*b, i, i, 0.5f, *rig, QuaternionModeDirect, Moved(i));
        // The weight of 0.5 is divided out again, so b ends up with the Moved transforms, weight
        // 0.5 and count 1.
        EndLocalPoseAccumulationLOD(*b, 0, 5, 0, 5, *rig, 0, nullptr);
    }

    // Position x and the y scale depend on the bone, so entries mixed up between bones do not
    // compare equal. The negative w puts the orientation in the other hemisphere from the
    // identity, which makes sign handling matter in the blends.
    static gr2_transform Moved(std::int32_t i)
    {
        const float offset = static_cast<float>(i);
        return MakeTransform({offset, 2, 3}, {0, 0.6f, 0, -0.8f}, {1, 0, 0, 0, 1 + offset, 0, 0, 0, 1});
    }

    std::vector<local_pose_entry> Entries(const gr2_local_pose& pose) const
    {
        return std::vector<local_pose_entry>(pose.Transforms, pose.Transforms + pose.TransformCount);
    }

    // Compares transforms byte for byte, for results that must be copies rather than near matches.
    // The entries' pass numbers are left out, as copying changes them.
    static void ExpectSameEntries(const gr2_local_pose& actual, const gr2_local_pose& expected)
    {
        for (std::int32_t i = 0; i < expected.TransformCount; ++i)
        {
            EXPECT_EQ(actual.Transforms[i].Weight, expected.Transforms[i].Weight);
            EXPECT_EQ(actual.Transforms[i].Count, expected.Transforms[i].Count);
            EXPECT_EQ(std::memcmp(&actual.Transforms[i].Transform, &expected.Transforms[i].Transform,
                                  sizeof(gr2_transform)),
                      0);
        }
    }

    AnimationRecordFixture records;
    skeleton* rig = records.Skeleton(FiveBones());
    PosePointer a = MakePose(5);
    PosePointer b = MakePose(5);
    PosePointer result = MakePose(5);
};

TEST_F(PoseBlendingTest, WeightsNearTheEndsCopyAPoseExactly)
{
    // A weight 0.0005 away from an end counts as that end, so weight, count and pass number come
    // from the chosen pose as well.
    BlendLocalPoses(*result, *a, *b, 0.0005f);
    ExpectSameEntries(*result, *a);
    EXPECT_EQ(result->TraversalID, a->TraversalID);

    BlendLocalPoses(*result, *a, *b, 0.9995f);
    ExpectSameEntries(*result, *b);
    EXPECT_EQ(result->TraversalID, b->TraversalID);
}

TEST_F(PoseBlendingTest, BlendInterpolatesEveryBoneAndKeepsTheFirstPosesBookkeeping)
{
    BlendLocalPoses(*result, *a, *b, 0.25f);
    for (std::int32_t i = 0; i < 5; ++i)
    {
        gr2_transform expected;
        LinearBlendTransform(expected, a->Transforms[i].Transform, 0.25f, b->Transforms[i].Transform);
        ExpectTransformNear(result->Transforms[i].Transform, expected, 0);
        // This is the weight stored in a, which happens to equal the blend weight; b's entries
        // hold 0.5.
        EXPECT_EQ(result->Transforms[i].Weight, 0.25f);
        EXPECT_EQ(result->Transforms[i].Count, 3);
    }
}

TEST_F(PoseBlendingTest, BlendAroundRestSignsOrientationsByTheRestPose)
{
    // The expected value passes each bone's rest transform as the reference, so the signs of both
    // orientations are settled against it and not against each other.
    BlendLocalPosesAroundRest(*result, *a, *b, 0.5f, *rig);
    for (std::int32_t i = 0; i < 5; ++i)
    {
        gr2_transform expected;
        LinearBlendTransformAroundReference(expected, a->Transforms[i].Transform, 0.5f, b->Transforms[i].Transform,
                                            RestTransform(*rig, i));
        ExpectTransformNear(result->Transforms[i].Transform, expected, 0);
    }
}

TEST_F(PoseBlendingTest, MaskedBlendTakesEachBonesWeightFromTheMask)
{
    track_mask* mask = NewTrackMask(1.0f, 5);
    SetTrackMaskBoneWeight(mask, 3, 0.0f);
    SetTrackMaskBoneWeight(mask, 4, 0.5f);
    // The masked blend works in place: result is both the first pose and the output, so it starts
    // as a copy of a.
    CopyLocalPose(*a, *result);

    // The mask value picks a point between the two weights: 1 gives the full b, 0 leaves bone 3
    // untouched to the byte, and 0.5 gives bone 4 an even mix.
    BlendLocalPoseMasked(*result, 0.0f, 1.0f, mask, *b, nullptr);

    for (std::int32_t i : {0, 1, 2})
        ExpectTransformNear(result->Transforms[i].Transform, b->Transforms[i].Transform);
    EXPECT_EQ(std::memcmp(&result->Transforms[3].Transform, &a->Transforms[3].Transform, sizeof(gr2_transform)), 0);
    gr2_transform half;
    LinearBlendTransform(half, a->Transforms[4].Transform, 0.5f, b->Transforms[4].Transform);
    ExpectTransformNear(result->Transforms[4].Transform, half);
    EXPECT_EQ(result->Transforms[4].Weight, 0.25f);
    FreeTrackMask(mask);
}

TEST_F(PoseBlendingTest, MaskedBlendWithCloseWeightsIgnoresTheMask)
{
    track_mask* mask = NewTrackMask(0.0f, 5);
    struct Case
    {
        float weightWhereZero;
        float weightWhereOne;
        std::function<void(const gr2_local_pose&)> expect;
    };
    // When the two weights differ by 0.0005 or less, one weight serves all bones and the mask of
    // zeros has no say. The third row shows that it is the weight for mask value 1, here 0.5005.
    const Case cases[] = {
        {0.0f, 0.0005f, [&](const gr2_local_pose& out) { ExpectSameEntries(out, *a); }},
        {0.9995f, 1.0f, [&](const gr2_local_pose& out) { ExpectSameEntries(out, *b); }},
        {0.5f, 0.5005f,
         [&](const gr2_local_pose& out) {
             for (std::int32_t i = 0; i < 5; ++i)
             {
                 gr2_transform half;
                 LinearBlendTransform(half, a->Transforms[i].Transform, 0.5005f, b->Transforms[i].Transform);
                 ExpectTransformNear(out.Transforms[i].Transform, half);
             }
         }},
    };
    for (const Case& c : cases)
    {
        CopyLocalPose(*a, *result);
        BlendLocalPoseMasked(*result, c.weightWhereZero, c.weightWhereOne, mask, *b, nullptr);
        c.expect(*result);
    }
    FreeTrackMask(mask);
}

TEST_F(PoseBlendingTest, MaskedBlendTakesWeightsThatDriftPastTheEnds)
{
    struct Case
    {
        float weight;
        const gr2_local_pose* expected;
    };
    // Rounding may carry a weight slightly past 0 or 1. An overshoot of 0.0005 is taken as the end
    // itself, without a message.
    const Case cases[] = {{-0.0005f, a.get()}, {1.0005f, b.get()}};
    for (const Case& c : cases)
    {
        CopyLocalPose(*a, *result);
        CapturedRuntimeLog log;
        BlendLocalPoseMasked(*result, c.weight, c.weight, nullptr, *b, nullptr);
        EXPECT_TRUE(log.Messages().empty()) << c.weight;
        ExpectSameEntries(*result, *c.expected);
    }
}

TEST_F(PoseBlendingTest, AdditiveOfTheReferenceOrAtWeightZeroLeavesTheBase)
{
    PosePointer base = MakePose(5);
    for (const float weight : {0.0f, 0.7f})
    {
        CopyLocalPose(*b, *base);
        // The pose added and its reference are both a, so the difference is the identity, and even
        // at weight 0.7 nothing may move. The tolerance allows for the rounding of inverting and
        // multiplying.
        AddLocalPoseAdditive(*base, *a, *a, 0, 5, weight);
        for (std::int32_t i = 0; i < 5; ++i)
            ExpectTransformNear(base->Transforms[i].Transform, b->Transforms[i].Transform, 2e-5f);
    }
    CopyLocalPose(*b, *base);
    // Here the difference is real, and the weight of 0 is what cancels it.
    AddLocalPoseAdditive(*base, *b, *a, 1, 3, 0.0f);
    for (std::int32_t i = 0; i < 5; ++i)
        ExpectTransformNear(base->Transforms[i].Transform, b->Transforms[i].Transform, 2e-5f);
}

TEST_F(PoseBlendingTest, AdditiveComposesTheDifferenceOntoTheBase)
{
    PosePointer base = MakePose(5);
    CopyLocalPose(*b, *base);
    AddLocalPoseAdditive(*base, *b, *a, 2, 2, 1.0f);
    for (std::int32_t i = 2; i < 4; ++i)
    {
        // The difference is the inverse of the reference followed by the added pose, and it goes
        // on the right of the base: b * (inverse(a) * b). The order matters, because these
        // products do not commute.
        gr2_transform difference;
        InvertTransform(difference, a->Transforms[i].Transform);
        PostMultiplyTransform(difference, b->Transforms[i].Transform);
        gr2_transform expected = b->Transforms[i].Transform;
        PostMultiplyTransform(expected, difference);
        ExpectTransformNear(base->Transforms[i].Transform, expected, 1e-4f);
    }
    // First bone 2 and count 2 stop at bone 3, so bone 4 keeps its bytes.
    EXPECT_EQ(std::memcmp(&base->Transforms[4], &b->Transforms[4], sizeof(local_pose_entry)), 0);
}

TEST_F(PoseBlendingTest, CopyStampsEveryDestinationEntryWithTheCopiedPass)
{
    PosePointer larger = MakePose(6);
    larger->TraversalID = 40;
    // Copies entries 1 and 2 only, yet all six get b's pass number. Entry 0 keeps its count of 0,
    // so it is renumbered but still empty.
    CopyLocalPoseRange(*b, *larger, 1, 2);
    EXPECT_EQ(larger->TraversalID, b->TraversalID);
    EXPECT_EQ(larger->FillThreshold, b->FillThreshold);
    for (std::int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(larger->Transforms[i].TraversalID, b->TraversalID) << i;
    EXPECT_EQ(larger->Transforms[0].Count, 0);
    EXPECT_EQ(std::memcmp(&larger->Transforms[2], &b->Transforms[2], sizeof(local_pose_entry)), 0);

    // The source has five entries and the destination six; the sixth has nothing to copy but is
    // stamped too.
    CopyLocalPose(*a, *larger);
    for (std::int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(larger->Transforms[i].TraversalID, a->TraversalID) << i;
}

TEST_F(PoseBlendingTest, BadWeightsAndRangesChangeNothing)
{
    PosePointer three = MakePose(3);
    // The calls are stored as lambdas that capture by reference and run in the loop below, so the
    // setup that follows still takes effect before them.
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"blend weight above 1", [&] { BlendLocalPoses(*result, *a, *b, 1.5f); }},
        {"blend weight below 0", [&] { BlendLocalPoses(*result, *a, *b, -0.1f); }},
        {"blend of different counts", [&] { BlendLocalPoses(*result, *a, *three, 0.5f); }},
        {"blend into a smaller pose", [&] { BlendLocalPoses(*three, *a, *b, 0.5f); }},
        {"around rest weight", [&] { BlendLocalPosesAroundRest(*result, *a, *b, 2.0f, *rig); }},
        {"masked counts", [&] { BlendLocalPoseMasked(*result, 0.0f, 1.0f, nullptr, *three, nullptr); }},
        {"additive weight", [&] { AddLocalPoseAdditive(*result, *a, *b, 0, 5, 1.5f); }},
        {"additive range", [&] { AddLocalPoseAdditive(*result, *a, *three, 0, 4, 0.5f); }},
        {"additive first", [&] { AddLocalPoseAdditive(*result, *a, *b, -1, 2, 0.5f); }},
        {"copy range", [&] { CopyLocalPoseRange(*a, *result, 4, 2); }},
        {"copy count", [&] { CopyLocalPoseRange(*a, *result, 0, -1); }},
        {"copy into a smaller pose", [&] { CopyLocalPose(*a, *three); }},
    };
    // Gives the small pose real content before the snapshot, so that a refused call writing to it
    // would show.
    BuildRestLocalPose(*rig, 0, 3, *three);
    const std::vector<local_pose_entry> before = Entries(*result);
    const std::vector<local_pose_entry> threeBefore = Entries(*three);
    for (const auto& [name, call] : calls)
    {
        CapturedRuntimeLog log;
        call();
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage}) << name;
        for (std::int32_t i = 0; i < 5; ++i)
            EXPECT_TRUE(SameBytes(result->Transforms[i], before[i])) << name;
        for (std::int32_t i = 0; i < 3; ++i)
            EXPECT_TRUE(SameBytes(three->Transforms[i], threeBefore[i])) << name;
    }
}
} // namespace
