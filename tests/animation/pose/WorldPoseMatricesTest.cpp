/*
 * Checks how local bone transforms become world matrices and composite matrices for a skeleton.
 * The fixture builds a rig, a local pose at rest and a world pose; a test then changes some local
 * transforms, runs one of the compute functions and compares matrices with values worked out by
 * hand or by another route. Valid ranges, sparse poses, subtree updates, memory layout and refused
 * arguments are covered in the same way, with a captured log showing which calls report something.
 * The last test compares the scalar and SSE matrix builders directly, without a rig.
 */
#include "animation/math/Matrix4Math.h"
#include "animation/math/Matrix4Products.h"
#include "animation/math/QuaternionMath.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldMatrixBuilders.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/transform/TransformMatrices.h"
#include "platform/cpu/ProcessorFeatures.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/animation/pose/WorldPoseMatricesTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using animation_fixtures::BoneSpec;
using animation_fixtures::MakeTransform;
using pose_testing::MakePose;
using world_pose_testing::ExpectMatrixNear;
using world_pose_testing::IdentityMatrix4;
using world_pose_testing::Matrix;
using world_pose_testing::WorldPosePointer;

namespace
{
// A quaternion in x, y, z, w order: sine and cosine of 45 degrees, hence 90 degrees about z, which
// turns x onto y and y onto -x.
const std::vector<float> QuarterTurnZ = {0, 0, std::sqrt(0.5f), std::sqrt(0.5f)};

// Rig must run before Local or World is used, as the pose and world pointers start out empty. It
// may run again within a test, which replaces both poses.
class WorldPoseTest : public ::testing::Test
{
protected:
    // A rig, a local pose holding the rig's rest transforms, and a world pose with composites.
    void Rig(const std::vector<BoneSpec>& bones)
    {
        // The skeleton comes first because both poses are sized from its bone count.
        rig = records.Skeleton(bones);
        pose = MakePose(rig->BoneCount);
        BuildRestLocalPose(*rig, 0, rig->BoneCount, *pose);
        world.reset(MakeWorldPose(rig->BoneCount));
    }

    // Hands out a reference into the pose, so assigning to it edits the input of the next compute
    // call. World, by contrast, returns a copy, which stays unchanged when the matrices are
    // rebuilt.
    gr2_transform& Local(std::int32_t bone) { return *GetLocalPoseTransform(pose.get(), bone); }
    std::vector<float> World(std::int32_t bone) const { return Matrix(WorldMatrixOfBone(world.get(), bone)); }

    animation_fixtures::AnimationRecordFixture records;
    skeleton* rig = nullptr;
    pose_testing::PosePointer pose;
    WorldPosePointer world;
};

// Makes each bone the child of the one before it: three transforms get the parents -1, 0 and 1,
// where -1 marks the root. The index is cast to a signed type before 1 is subtracted, since an
// unsigned 0 would wrap around.
std::vector<BoneSpec> Chain(const std::vector<gr2_transform>& transforms)
{
    std::vector<BoneSpec> bones;
    for (std::size_t b = 0; b < transforms.size(); ++b)
        bones.push_back({"Bone" + std::to_string(b), static_cast<std::int32_t>(b) - 1, transforms[b]});
    return bones;
}

struct ChainCase
{
    const char* name;
    // Local transforms, root first.
    std::vector<gr2_transform> chain;
    // The last bone's world matrix.
    std::vector<float> expected;
};

TEST_F(WorldPoseTest, ChildrenFollowTheirParents)
{
    // Matrices are written row by row with the translation in elements 12 to 14. In "translations
    // add", (1, 2, 3) plus (0, 1, 0) gives 1, 3, 3 there. In the scale-shear case the 2 stands in
    // row 0, the image of x; scaling after the turn would have put it in row 1 as -2.
    const ChainCase cases[] = {
        {"identities", {IdentityTransform, IdentityTransform, IdentityTransform}, IdentityMatrix4},
        {"translations add",
         {MakeTransform({1, 2, 3}, {0, 0, 0, 1}), MakeTransform({0, 1, 0}, {0, 0, 0, 1})},
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 3, 3, 1}},
        // Rows 0 to 2 are the images of the axes under the quarter turn (the rotation matrix transposed),
        // row 3 the parent's move plus the child's own position.
        {"turned child under a moved parent",
         {MakeTransform({5, 0, 0}, {0, 0, 0, 1}), MakeTransform({0, 2, 0}, QuarterTurnZ)},
         {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 2, 0, 1}},
        // The parent's quarter turn carries the child's position from y to -x.
        {"position through a turned parent",
         {MakeTransform({0, 0, 0}, QuarterTurnZ), MakeTransform({0, 2, 0}, {0, 0, 0, 1})},
         {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, -2, 0, 0, 1}},
        // Scale-shear applies before the rotation: a doubled x axis turned onto y.
        {"scale-shear before rotation",
         {MakeTransform({0, 0, 0}, QuarterTurnZ, {2, 0, 0, 0, 1, 0, 0, 0, 1})},
         {0, 2, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    };
    for (const ChainCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rig(Chain(c.chain));
        // A null offset leaves the root directly under the origin.
        ComputeWorldPose(*rig, 0, rig->BoneCount, *pose, nullptr, *world);
        // The last bone's matrix depends on every bone above it, so checking it covers the whole
        // chain.
        ExpectMatrixNear(WorldMatrixOfBone(world.get(), rig->BoneCount - 1), c.expected);
    }
}

TEST_F(WorldPoseTest, OffsetStandsAboveTheRootsAtAnyAddress)
{
    Rig(Chain({MakeTransform({1, 0, 0}, {0, 0, 0, 1}), MakeTransform({0, 1, 0}, {0, 0, 0, 1})}));
    // An offset one float past an aligned address.
    alignas(16) float storage[20] = {};
    // Four bytes past a 16-byte boundary, so code that loads the offset with aligned SSE
    // instructions would fault. The 16 floats end at index 16, within the 20 of storage.
    float* offset = storage + 1;
    std::memcpy(offset, IdentityMatrix4.data(), sizeof(float) * 16);
    offset[12] = 10;
    ComputeWorldPose(*rig, 0, 2, *pose, offset, *world);
    // x adds up to 11: 10 from the offset, 1 from the root and 0 from the child.
    ExpectMatrixNear(WorldMatrixOfBone(world.get(), 1), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 11, 1, 0, 1});
}

TEST_F(WorldPoseTest, BonesBeyondTheValidRangeTakeTheirRestTransforms)
{
    Rig(Chain({MakeTransform({1, 0, 0}, {0, 0, 0, 1}), MakeTransform({0, 1, 0}, {0, 0, 0, 1}),
               MakeTransform({0, 0, 1}, {0, 0, 0, 1})}));
    // Every local transform now differs from its rest transform, so the result shows which source
    // each bone was read from: z grows by 5 for a local one, while the rest transforms add 1 to x,
    // y or z in turn.
    for (std::int32_t b = 0; b < 3; ++b)
        Local(b) = MakeTransform({0, 0, 5}, {0, 0, 0, 1});
    // The valid range ends after bone 0. Bone 0 is local at z = 5, bone 1 at rest adds y = 1, and
    // bone 2 at rest adds z = 1, giving (0, 1, 6).
    ComputeWorldPosePartial(*rig, 0, 3, 0, 1, *pose, nullptr, *world);
    EXPECT_EQ(World(0)[14], 5);
    EXPECT_EQ(World(1)[12], 0);
    ExpectMatrixNear(WorldMatrixOfBone(world.get(), 2), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 6, 1});
    // Only the end of the valid range counts: bones before its first are read from the local pose too.
    ComputeWorldPosePartial(*rig, 0, 3, 1, 1, *pose, nullptr, *world);
    // The range starts at bone 1, yet bone 0 still shows the local z of 5 and not its rest x of 1.
    // Bone 1 adds another 5 and bone 2, at rest, adds 1, which makes 11.
    ExpectMatrixNear(WorldMatrixOfBone(world.get(), 0), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1});
    ExpectMatrixNear(WorldMatrixOfBone(world.get(), 2), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 11, 1});
}

TEST_F(WorldPoseTest, APartialBuildWithANegativeCountOrValidEndIsNoViolation)
{
    Rig(Chain({MakeTransform({1, 0, 0}, {0, 0, 0, 1}), MakeTransform({0, 1, 0}, {0, 0, 0, 1})}));
    Local(0) = MakeTransform({0, 0, 5}, {0, 0, 0, 1});
    // Zeroed so that a matrix written by the call with the negative count would show.
    std::memset(WorldMatrixArray(world.get()), 0, sizeof(float) * 16 * 2);
    CapturedRuntimeLog log;
    ComputeWorldPosePartial(*rig, 0, -1, 0, 2, *pose, nullptr, *world);
    EXPECT_EQ(World(0), std::vector<float>(16, 0.0f)) << "nothing built";
    // The valid range ends at -1, so no bone is read from the local pose. Both take their rest
    // transforms and add up to (1, 1, 0); the local z of 5 set on bone 0 must not appear.
    ComputeWorldPosePartial(*rig, 0, 2, 0, -1, *pose, nullptr, *world);
    EXPECT_TRUE(log.Messages().empty());
    ExpectMatrixNear(WorldMatrixOfBone(world.get(), 1), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1});
}

TEST_F(WorldPoseTest, MatricesOnlyTakeAValidRangeByItsEndAlone)
{
    Rig(Chain({MakeTransform({1, 0, 0}, {0, 0, 0, 1}), MakeTransform({0, 1, 0}, {0, 0, 0, 1}),
               MakeTransform({0, 0, 1}, {0, 0, 0, 1})}));
    for (std::int32_t b = 0; b < 3; ++b)
        Local(b) = MakeTransform({0, 0, 5}, {0, 0, 0, 1});
    struct Case
    {
        std::int32_t firstValid;
        std::int32_t validCount;
    };
    // Both ranges end after bone 1: bones 0 and 1 from the local pose, bone 2 at rest.
    for (const Case c : {Case{-1, 3}, Case{3, -1}})
    {
        SCOPED_TRACE(c.firstValid);
        // Cleared on each pass, or the first case's matrices could satisfy the second.
        std::memset(WorldMatrixArray(world.get()), 0, sizeof(float) * 16 * 3);
        CapturedRuntimeLog log;
        // Bones 0 and 1 each add the local z of 5 and bone 2 adds its rest z of 1, hence 11.
        ComputeWorldMatricesOnly(*rig, 0, 3, c.firstValid, c.validCount, *pose, nullptr, *world);
        EXPECT_TRUE(log.Messages().empty());
        ExpectMatrixNear(WorldMatrixOfBone(world.get(), 2), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 11, 1});
    }
}

TEST_F(WorldPoseTest, SparsePosesAndTheRestPoseFillTheMatrices)
{
    Rig(pose_testing::FiveBones());
    // The reference for both comparisons: the world pose built from a local pose that still holds
    // the rest transforms. It has to be computed before Local(0) is overwritten.
    WorldPosePointer rest(MakeWorldPose(5));
    ComputeWorldPose(*rig, 0, 5, *pose, nullptr, *rest);
    WorldPosePointer fromRest(MakeWorldPose(5));
    ComputeRestWorldPose(*rig, 0, 5, nullptr, *fromRest);
    // Bone 3 reads entry 0 (its rest transform moved along y), the others their rest transforms.
    Local(0) = RestTransform(*rig, 3);
    Local(0).Position[1] = 3;
    // Indexed by bone, each value names the local pose entry to read, with -1 for the rest
    // transform. Bone 0 therefore ignores the changed entry 0. Bone 3 has no children, so no other
    // matrix may move.
    const std::int32_t sparse[] = {-1, -1, -1, 0, -1};
    WorldPosePointer sparseWorld(MakeWorldPose(5));
    ComputeWorldPoseFromSparse(*rig, 0, 5, sparse, *pose, nullptr, *sparseWorld);
    for (std::int32_t b = 0; b < 5; ++b)
    {
        SCOPED_TRACE(b);
        ExpectMatrixNear(WorldMatrixOfBone(fromRest.get(), b), Matrix(WorldMatrixOfBone(rest.get(), b)));
        if (b != 3)
            ExpectMatrixNear(WorldMatrixOfBone(sparseWorld.get(), b), Matrix(WorldMatrixOfBone(rest.get(), b)));
    }
    // The head's local y position went from 0.2 to 3 under the neck.
    std::vector<float> expected = Matrix(WorldMatrixOfBone(rest.get(), 3));
    const float* neck = WorldMatrixOfBone(rest.get(), 2);
    // Row 1 of the neck's matrix is where it sends the y axis, so a local move of 3 - 0.2 = 2.8
    // along y shifts the head by 2.8 times that row. Rotation and scale stay as at rest.
    for (int column = 0; column < 3; ++column)
        expected[12 + column] += 2.8f * neck[4 + column];
    ExpectMatrixNear(WorldMatrixOfBone(sparseWorld.get(), 3), expected, 1e-4f);
}

// The rest pose's composites are the identity: each bone's stored inverse undoes its rest world matrix.
TEST_F(WorldPoseTest, CompositesUndoTheBindPose)
{
    Rig(pose_testing::FiveBones());
    ComputeWorldPose(*rig, 0, 5, *pose, nullptr, *world);
    for (std::int32_t b = 0; b < 5; ++b)
        ExpectMatrixNear(CompositeMatrixOfBone(world.get(), b), IdentityMatrix4, 1e-5f);

    // Moved: composite = inverse bind * world, in every output form.
    Local(1) = MakeTransform({0.5f, 1, 0}, {0.6f, 0, 0, 0.8f});
    ComputeWorldPose(*rig, 0, 5, *pose, nullptr, *world);
    // All four outputs use the composite allocator, which the aligned-buffer check of the writers
    // calls for. The 3x4 forms fill 12 floats per bone instead of 16.
    float* four = MakeCompositeMatrixArray(5);
    float* three = MakeCompositeMatrixArray(5);
    float* listed = MakeCompositeMatrixArray(2);
    float* listed3x4 = MakeCompositeMatrixArray(2);
    WriteCompositeMatrices(*rig, 0, 5, *world, four);
    WriteCompositeMatrices3x4(*rig, 0, 5, *world, three);
    // Out of bone order on purpose of the check below: output slot 0 must hold bone 4 and slot 1
    // bone 2, so slots follow the list and not the bone index.
    const std::int32_t list[] = {4, 2};
    WriteListedCompositeMatrices(*rig, *world, list, 2, listed);
    WriteListedCompositeMatrices3x4(*rig, *world, list, 2, listed3x4);
    for (std::int32_t b = 0; b < 5; ++b)
    {
        SCOPED_TRACE(b);
        float inverse[16];
        // Copies the stored inverse by its byte offset, which works whatever type the field is
        // declared with.
        std::memcpy(inverse, reinterpret_cast<const unsigned char*>(rig->Bones + b) + offsetof(bone, InverseWorldTransform),
                    sizeof(inverse));
        float expected[16];
        Mat4AffineProduct(expected, inverse, WorldMatrixOfBone(world.get(), b));
        ExpectMatrixNear(CompositeMatrixOfBone(world.get(), b), Matrix(expected));
        ExpectMatrixNear(four + 16 * b, Matrix(expected));
        // The 3x4 form is the transpose without the constant last column: the translation in
        // expected[12], [13] and [14] lands in elements 3, 7 and 11 of the bone's 12 floats.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(three[12 * b + 4 * row + column], expected[4 * column + row], 1e-5f);
    }
    for (std::int32_t i = 0; i < 2; ++i)
    {
        ExpectMatrixNear(listed + 16 * i, Matrix(CompositeMatrixOfBone(world.get(), list[i])));
        ExpectMatrixNear(listed3x4 + 12 * i, Matrix(three + 12 * list[i], 12));
    }
    for (float* buffer : {four, three, listed, listed3x4})
        DestroyCompositeMatrixArray(buffer);
}

TEST_F(WorldPoseTest, PosesWithoutCompositesHaveNone)
{
    WorldPosePointer worldOnly(MakeWorldPoseWorldOnly(3));
    ASSERT_NE(worldOnly, nullptr);
    EXPECT_EQ(WorldPoseBoneTotal(worldOnly.get()), 3);
    EXPECT_NE(WorldMatrixOfBone(worldOnly.get(), 2), nullptr);
    // Index 3 is one past the last bone and gives null instead of a pointer beyond the array.
    EXPECT_EQ(WorldMatrixOfBone(worldOnly.get(), 3), nullptr);
    EXPECT_EQ(CompositeMatrixOfBone(worldOnly.get(), 0), nullptr);
    EXPECT_EQ(CompositeMatrixArray(worldOnly.get()), nullptr);
    // Passing true leaves the composites out of the size.
    EXPECT_LT(WorldPoseByteSize(3, true), WorldPoseByteSize(3, false));

    WorldPosePointer full(MakeWorldPose(3));
    for (const gr2_world_pose* made : {worldOnly.get(), full.get()})
    {
        // Holds for the world-only pose's composite array as well, since its null pointer converts
        // to 0.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(WorldMatrixArray(made)) % 16, 0u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(CompositeMatrixArray(made)) % 16, 0u);
    }
    // Bone 2 starts 2 * 16 = 32 floats in.
    EXPECT_EQ(CompositeMatrixOfBone(full.get(), 2), CompositeMatrixArray(full.get()) + 32);
}

TEST_F(WorldPoseTest, AnUnalignedPlaceIsReportedAndUsed)
{
    // The 32 spare bytes cover up to 15 for reaching an aligned start plus the shift of 8 used
    // below.
    std::vector<unsigned char> memory(static_cast<std::size_t>(WorldPoseByteSize(2)) + 32);
    // An address 4 past a boundary moves on by 12; the outer remainder turns 16 into 0 for one
    // already aligned.
    unsigned char* aligned = memory.data() + (16 - reinterpret_cast<std::uintptr_t>(memory.data()) % 16) % 16;
    CapturedRuntimeLog log;
    EXPECT_NE(LayOutWorldPose(2, false, aligned), nullptr);
    EXPECT_TRUE(log.Messages().empty());
    // A shift of 4 bytes is refused with an error, while the shift of 8 below is laid out with a
    // warning for each of the two buffers.
    EXPECT_EQ(LayOutWorldPose(2, false, aligned + 4), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Parameter check failed. (Verbose logging disabled)"});
    log.Clear();
    // The pose lies inside memory, which the vector frees, so it is held by a plain pointer and
    // not by a WorldPosePointer.
    gr2_world_pose* shifted = LayOutWorldPose(2, false, aligned + 8);
    ASSERT_NE(shifted, nullptr);
    EXPECT_EQ(shifted->BoneCount, 2);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"world_pose WorldTransformBuffer is unaligned",
                                                        "world_pose CompositeTransformBuffer is unaligned"}));
    EXPECT_EQ(log.Entries()[0].type, RuntimeLogType::Warning);
}

TEST_F(WorldPoseTest, RecomputingASubtreeRebuildsExactlyTheBoneAndItsDescendants)
{
    // Root - Spine - Neck - Head, and Hand under the spine.
    Rig(pose_testing::FiveBones());
    ComputeWorldPose(*rig, 0, 5, *pose, nullptr, *world);
    struct Case
    {
        std::int32_t bone;
        std::vector<std::int32_t> changed;
    };
    // Covers two leaves, an inner bone with one child, and the spine, which has everything but the
    // root below it.
    for (const Case& c : {Case{3, {3}}, Case{4, {4}}, Case{2, {2, 3}}, Case{1, {1, 2, 3, 4}}})
    {
        SCOPED_TRACE(c.bone);
        // Starts each case from rest matrices, undoing what the previous subtree update left in
        // the world pose. The local pose was put back at the end of that pass.
        ComputeWorldPose(*rig, 0, 5, *pose, nullptr, *world);
        // Copies of the matrices, as the rebuild below writes over the originals.
        std::vector<std::vector<float>> before;
        for (std::int32_t b = 0; b < 5; ++b)
            before.push_back(World(b));
        // Every bone's local transform moves, but only the subtree is rebuilt.
        for (std::int32_t b = 0; b < 5; ++b)
            Local(b).Position[0] += 1;
        RecomputeBoneSubtree(*rig, c.bone, *pose, nullptr, *world);
        for (std::int32_t b = 0; b < 5; ++b)
        {
            const bool changed = std::find(c.changed.begin(), c.changed.end(), b) != c.changed.end();
            // An exact comparison: a bone outside the subtree must keep its matrix to the last
            // bit, even though its local transform has moved.
            EXPECT_EQ(World(b) != before[b], changed) << "bone " << b;
        }
        BuildRestLocalPose(*rig, 0, 5, *pose);
    }
    // The composites follow (at rest they were the identity).
    ComputeWorldPose(*rig, 0, 5, *pose, nullptr, *world);
    // Bone 4 is moved by itself and only its subtree is recomputed. Its composite must have
    // changed already, and a full composite pass afterwards must give exactly the same values.
    Local(4).Position[0] += 1;
    RecomputeBoneSubtree(*rig, 4, *pose, nullptr, *world);
    const std::vector<float> updated = Matrix(CompositeMatrixOfBone(world.get(), 4));
    EXPECT_NE(updated, IdentityMatrix4);
    ComputeCompositeMatrices(*rig, 0, 5, *world);
    EXPECT_EQ(Matrix(CompositeMatrixOfBone(world.get(), 4)), updated);
}

TEST_F(WorldPoseTest, RangeAndPointerViolationsBuildNothing)
{
    Rig(pose_testing::FiveBones());
    // Zeros are the mark for the final check: a refused call that still built bone 0 would leave
    // something else there.
    std::memset(WorldMatrixArray(world.get()), 0, sizeof(float) * 16 * 5);
    // Each of these is wrong in one respect: small has too few bones, worldOnly has no composites,
    // and shortPose has entries 0 and 1 only, so the 3 in badSparse lies beyond it. In badList,
    // bone 0 exists and bone 7 does not.
    WorldPosePointer small(MakeWorldPose(2));
    WorldPosePointer worldOnly(MakeWorldPoseWorldOnly(5));
    pose_testing::PosePointer shortPose = MakePose(2);
    float* buffer = MakeMatrixArray(5);
    const std::int32_t badList[] = {0, 7};
    const std::int32_t badSparse[] = {-1, 3, -1, -1, -1};
    struct Violation
    {
        const char* name;
        std::function<void()> call;
    };
    // The lambdas capture by reference, so nothing runs until the loop below calls them. The
    // limits are the five bones: 3 + 3 and -1 + 7 both end at 6, and a range starting at 5 is
    // refused even when empty. A negative count is an error for ComputeWorldMatricesOnly, unlike
    // for ComputeWorldPosePartial.
    const Violation violations[] = {
        {"first below 0", [&] { ComputeWorldPose(*rig, -1, 2, *pose, nullptr, *world); }},
        {"beyond the skeleton", [&] { ComputeWorldPose(*rig, 3, 3, *pose, nullptr, *world); }},
        {"empty, at the skeleton's end", [&] { ComputeWorldPose(*rig, 5, 0, *pose, nullptr, *world); }},
        {"beyond the world pose", [&] { ComputeWorldPose(*rig, 0, 5, *pose, nullptr, *small); }},
        {"valid range beyond the local pose", [&] { ComputeWorldPose(*rig, 0, 5, *shortPose, nullptr, *world); }},
        {"matrices only, negative count", [&] { ComputeWorldMatricesOnly(*rig, 0, -1, 0, 0, *pose, nullptr, *world); }},
        {"matrices only, valid end beyond the local pose",
         [&] { ComputeWorldMatricesOnly(*rig, 0, 5, -1, 7, *pose, nullptr, *world); }},
        {"sparse entry beyond the local pose",
         [&] { ComputeWorldPoseFromSparse(*rig, 0, 5, badSparse, *shortPose, nullptr, *world); }},
        {"rest beyond the pose", [&] { ComputeRestWorldPose(*rig, 0, 5, nullptr, *small); }},
        {"subtree of a missing bone", [&] { RecomputeBoneSubtree(*rig, 5, *pose, nullptr, *world); }},
        {"composites without an array", [&] { ComputeCompositeMatrices(*rig, 0, 5, *worldOnly); }},
        {"composites into no buffer", [&] { WriteCompositeMatrices(*rig, 0, 5, *world, nullptr); }},
        {"composites into an unaligned buffer", [&] { WriteCompositeMatrices3x4(*rig, 0, 2, *world, buffer + 1); }},
        {"listed bone beyond the pose", [&] { WriteListedCompositeMatrices(*rig, *world, badList, 2, buffer); }},
        {"no list", [&] { WriteListedCompositeMatrices3x4(*rig, *world, nullptr, 1, buffer); }},
        {"empty matrix array", [&] { EXPECT_EQ(MakeMatrixArray(0), nullptr); }},
        {"composite matrix array of a negative count", [&] { EXPECT_EQ(MakeCompositeMatrixArray(-1), nullptr); }},
    };
    for (const Violation& violation : violations)
    {
        SCOPED_TRACE(violation.name);
        // A fresh log per call, so that exactly one error must come from each violation.
        CapturedRuntimeLog log;
        violation.call();
        ASSERT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
        EXPECT_EQ(log.Entries()[0].type, RuntimeLogType::Error);
    }
    EXPECT_EQ(World(0), std::vector<float>(16, 0.0f));
    DestroyMatrixArray(buffer);
}

// The builders in use are the processor's, and the SSE builders give the scalar results up to rounding.
TEST(WorldMatrixBuilders, ScalarAndSseBuildersAgree)
{
    const WorldMatrixBuilderRoutines& scalar = ScalarWorldMatrixBuilders();
    const WorldMatrixBuilderRoutines* sse = SseWorldMatrixBuilders();
    // The condition is the whole of the && expression: the SSE set is expected if the processor
    // has SSE and the set exists, otherwise the scalar one.
    const WorldMatrixBuilderRoutines& expected = ProcessorHasSse() && sse != nullptr ? *sse : scalar;
    EXPECT_EQ(CurrentWorldMatrixBuilders().full, expected.full);
    EXPECT_EQ(CurrentWorldMatrixBuilders().positionOrientation, expected.positionOrientation);
    // Comes after the selection checks, which hold without SSE too; the comparison below needs
    // both sets.
    if (sse == nullptr)
        GTEST_SKIP() << "no vector builders on this processor";

    const float position[3] = {1, 2, 3};
    float orientation[4] = {0.1f, 0.7f, -0.1f, 0.7f};
    // The squares 0.01, 0.49, 0.01 and 0.49 already sum to 1, so this only evens out float
    // rounding.
    NormalizeQuaternion(orientation);
    const float scaleShear[9] = {2, 0.1f, 0, 0, 1.5f, -0.2f, 0.3f, 0, 0.5f};
    // A quarter turn about z with a move to (4, 5, 6). Along with the uneven scale-shear, it makes
    // swapped rows, columns or factors show up in the result.
    const float parent[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    float scalarWorld[16];
    float sseWorld[16];
    scalar.full(position, orientation, scaleShear, parent, scalarWorld);
    sse->full(position, orientation, scaleShear, parent, sseWorld);
    ExpectMatrixNear(sseWorld, Matrix(scalarWorld), 1e-5f);
    // This variant takes no scale-shear, so it needs its own comparison.
    scalar.positionOrientation(position, orientation, parent, scalarWorld);
    sse->positionOrientation(position, orientation, parent, sseWorld);
    ExpectMatrixNear(sseWorld, Matrix(scalarWorld), 1e-5f);
}
} // namespace
