/*
 * Checks how retargeters between two models are shared, allocated, refused and applied. The
 * fixture builds a source and a target model whose skeletons differ in bone order, size and root
 * turn. Tests obtain a retargeter for an ordered pair of models, inspect its bone map, offsets or
 * reference count, and convert a source pose into a target pose over a range of target bones. A
 * retargeter is counted and found again by its pair, so a test that obtains one must drop it as
 * often, or the next test could meet it.
 */
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/retarget/Retargeter.h"
#include "animation/transform/TransformComposition.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/PairFromDefaultHeap.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/support/NoRoomScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{
// Compares the values only (retargeted transforms carry all three flags).
void ExpectValuesNear(gr2_transform actual, const gr2_transform& expected, float tolerance = 1e-5f)
{
    // Taking over the expected flags makes that part of the comparison pass. actual is a copy, so
    // the caller's transform keeps its own flags.
    actual.Flags = expected.Flags;
    pose_testing::ExpectTransformNear(actual, expected, tolerance);
}

class RetargeterTest : public ::testing::Test
{
protected:
    // A pose of the skeleton at rest.
    pose_testing::PosePointer RestPose(const skeleton& rig)
    {
        // The pose gets exactly as many transforms as the skeleton has bones, so the loop fills it
        // completely.
        pose_testing::PosePointer pose = pose_testing::MakePose(rig.BoneCount);
        for (std::int32_t b = 0; b < rig.BoneCount; ++b)
            pose->Transforms[b].Transform = RestTransform(rig, b);
        return pose;
    }

    // Must stay the first member: the initialisers below call it, and members are initialised in
    // the order of their declaration. For the same reason each skeleton stands before its model.
    AnimationRecordFixture records;
    skeleton* authored = records.Skeleton(pose_testing::FiveBones(), NoSkeletonLOD, "Authored");
    model* source = records.Model(authored, "Source");
    // The same names in another order, taller, turned at the root, with a tail the source does not have.
    skeleton* taller = records.Skeleton({{"Root", -1, MakeTransform({0, 0, 1}, {0, 0, 0.6f, 0.8f})},
                                         {"Tail", 0, MakeTransform({0, -1, 0}, {0, 0, 0, 1})},
                                         {"Spine", 0, MakeTransform({0, 2, 0}, {0, 0, 0.6f, 0.8f})},
                                         {"Hand", 2, MakeTransform({1.5f, 0, 0}, {0, 0, 0, 1})}},
                                        NoSkeletonLOD, "Taller");
    model* target = records.Model(taller, "Target");
};
} // namespace

TEST_F(RetargeterTest, EachOrderedPairSharesOneCountedRetargeter)
{
    // The first call creates the retargeter with one reference; the second returns the same
    // pointer and raises the count to 2.
    gr2_retargeter* first = ObtainRetargeter(source, target);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ObtainRetargeter(source, target), first);
    EXPECT_EQ(first->ReferenceCount, 2);
    // The pair is ordered, so the opposite direction has its own retargeter. Its bone count is
    // that of the skeleton it converts to, here the authored one.
    gr2_retargeter* reverse = ObtainRetargeter(target, source);
    EXPECT_NE(reverse, first);
    EXPECT_EQ(reverse->BoneCount, authored->BoneCount);

    // The count may be read after this drop because one reference is left. After the next drop the
    // record is gone and first must not be followed.
    DropRetargeter(first);
    EXPECT_EQ(first->ReferenceCount, 1);
    DropRetargeter(first);
    // Freed with its last reference: the pair starts over.
    gr2_retargeter* again = ObtainRetargeter(source, target);
    // A count of 1 shows a new start. The pointer is not compared with first, since an allocator
    // may hand out the same address again.
    EXPECT_EQ(again->ReferenceCount, 1);
    DropRetargeter(again);
    DropRetargeter(reverse);
    DropRetargeter(nullptr);
}

// The process-wide set keeps its retargeters without memory of its own: with the runtime's pair
// the only memory there is, pairs are still found, kept apart and dropped.
TEST_F(RetargeterTest, TheSetNeedsNoMemoryBesideTheRuntimesPair)
{
    // Declared before noRoom, so it is in place when memory runs out and is taken down only after
    // noRoom has ended.
    const PairFromDefaultHeap runtimeMemory;
    const NoRoomScope noRoom;
    gr2_retargeter* first = ObtainRetargeter(source, target);
    gr2_retargeter* reverse = ObtainRetargeter(target, source);
    // A model paired with itself is a valid pair of its own, apart from the two that join
    // different models.
    gr2_retargeter* self = ObtainRetargeter(source, source);
    ASSERT_TRUE(first != nullptr && reverse != nullptr && self != nullptr);
    // This lookup raises the count of reverse to 2 and the drop below brings it back to 1. Freeing
    // first in between must leave reverse findable, so the next lookup returns it with a count of
    // 2, and two drops then release it.
    EXPECT_EQ(ObtainRetargeter(target, source), reverse);
    DropRetargeter(reverse);
    DropRetargeter(first);
    EXPECT_EQ(ObtainRetargeter(target, source), reverse);
    EXPECT_EQ(reverse->ReferenceCount, 2);
    DropRetargeter(reverse);
    DropRetargeter(reverse);
    DropRetargeter(self);
}

// An installed allocation pair is asked for the 16-byte alignment the record block is laid out for, though
// none of its parts needs more than a pointer's.
TEST_F(RetargeterTest, TheBlockIsAskedFor16ByteAlignment)
{
    RecordingAllocationHooks allocations;
    gr2_retargeter* retargeter = ObtainRetargeter(source, target);
    ASSERT_NE(retargeter, nullptr);
    const std::vector<RecordingAllocationHooks::Request> requests = allocations.Requests();
    // A single request means that the retargeter with its bone map and offsets lies in one block.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].alignment, 16u);
    DropRetargeter(retargeter);
}

TEST_F(RetargeterTest, ModelsWithoutBonesCannotBeRetargeted)
{
    // Two ways to have no bones: a skeleton with an empty bone list, and a model with no skeleton
    // at all.
    model* boneless = records.Model(records.Skeleton({}), "Boneless");
    model* unskinned = records.Model(nullptr, "Unskinned");
    const struct
    {
        const model* from;
        const model* to;
    } cases[] = {{nullptr, target}, {source, nullptr}, {unskinned, target}, {source, unskinned},
                 {source, boneless}, {boneless, target}};
    for (const auto& row : cases)
    {
        // A new log for each row, so the count of one entry below belongs to this call alone.
        CapturedRuntimeLog log;
        EXPECT_EQ(ObtainRetargeter(row.from, row.to), nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, ParameterCheckFailedMessage);
        EXPECT_EQ(log.Entries()[0].origin, LogOrigin::Retargeter);
    }
}

TEST_F(RetargeterTest, IdenticalSkeletonsRetargetToTheInput)
{
    // Another model on the same skeleton: the pair is new, but each bone maps to itself and needs
    // no correction.
    model* twin = records.Model(authored, "Twin");
    gr2_retargeter* retargeter = ObtainRetargeter(source, twin);
    for (std::int32_t b = 0; b < retargeter->BoneCount; ++b)
    {
        EXPECT_EQ(retargeter->BoneMap[b], b);
        ExpectValuesNear(retargeter->Offsets[b], IdentityTransform);
    }
    const pose_testing::PosePointer input = RestPose(*authored);
    input->Transforms[1].Transform = MakeTransform({0.5f, 1, -2}, {0.28f, 0.96f, 0, 0});
    // This bone also carries scale and shear, so that part has to come through the conversion as
    // well as position and orientation.
    input->Transforms[4].Transform = MakeTransform({1, 2, 3}, {0, 0, 0.6f, 0.8f}, {1.5f, 0, 0, 0.2f, 1, 0, 0, 0, 1});
    const pose_testing::PosePointer output = pose_testing::MakePose(5);
    ASSERT_TRUE(RetargetPoseRange(input.get(), output.get(), 0, 5, retargeter));
    for (std::int32_t b = 0; b < 5; ++b)
        ExpectValuesNear(output->Transforms[b].Transform, input->Transforms[b].Transform, 1e-4f);
    DropRetargeter(retargeter);
}

TEST_F(RetargeterTest, TheSourceRestPoseBecomesTheTargetRestPose)
{
    gr2_retargeter* retargeter = ObtainRetargeter(source, target);
    // Indexed by target bone, giving the source bone of the same name. Tail has no namesake and
    // gets -1; Hand is bone 3 here but bone 4 in the source.
    const std::int32_t expectedMap[] = {0, -1, 1, 4};
    for (std::int32_t b = 0; b < 4; ++b)
        EXPECT_EQ(retargeter->BoneMap[b], expectedMap[b]) << b;

    const pose_testing::PosePointer input = RestPose(*authored);
    const pose_testing::PosePointer output = pose_testing::MakePose(4);
    ASSERT_TRUE(RetargetPoseRange(input.get(), output.get(), 0, 4, retargeter));
    for (std::int32_t b : {0, 2, 3})
        ExpectValuesNear(output->Transforms[b].Transform, RestTransform(*taller, b), 1e-5f);

    // The tail has no source bone: it keeps its rest transform whatever the animation does.
    input->Transforms[0].Transform = MakeTransform({4, 4, 4}, {0.6f, 0, 0, 0.8f});
    // First bone 1, count 1: only the tail is converted again, now from a source whose root has
    // moved.
    ASSERT_TRUE(RetargetPoseRange(input.get(), output.get(), 1, 1, retargeter));
    ExpectValuesNear(output->Transforms[1].Transform, RestTransform(*taller, 1));
    DropRetargeter(retargeter);
}

TEST_F(RetargeterTest, RangesOutsideThePosesAreRefused)
{
    gr2_retargeter* retargeter = ObtainRetargeter(source, target);
    const pose_testing::PosePointer input = RestPose(*authored);
    const pose_testing::PosePointer output = RestPose(*taller);
    const pose_testing::PosePointer shortSource = pose_testing::MakePose(2);
    // The target has four bones. The rows start before bone 0, run one past the end (0 + 5), run
    // over from a late start (3 + 2 = 5) and give a negative count. The last range fits the
    // target, but its source pose holds two bones while the map sends Hand to source bone 4.
    const struct
    {
        const gr2_local_pose* from;
        std::int32_t first;
        std::int32_t count;
    } cases[] = {{input.get(), -1, 2}, {input.get(), 0, 5}, {input.get(), 3, 2}, {input.get(), 0, -1},
                 {shortSource.get(), 0, 4}};
    for (const auto& row : cases)
    {
        CapturedRuntimeLog log;
        EXPECT_FALSE(RetargetPoseRange(row.from, output.get(), row.first, row.count, retargeter));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
    }
    DropRetargeter(retargeter);
}
