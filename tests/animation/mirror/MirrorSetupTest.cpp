/*
 * Checks mirroring of a pose across an axis plane, from making a setup, through pairing bones by
 * name, to reflecting the transforms. A new setup maps each bone to itself; pairing then fills in
 * the partners and flip cases from the skeleton's names and rest pose, and reflection uses both to
 * swap the partners' transforms. A setup is tied to its bone count, so it must be paired and used
 * with a skeleton and pose of that size. The shared fixture starts from a symmetric rest pose,
 * which makes the expected results easy to derive.
 */
#include "animation/masks/TrackMaskWeights.h"
#include "animation/mirror/MirrorSetup.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{
// Lets a unique_ptr release setups through DestroyMirrorSetup, so they are given back even when an
// assertion leaves a test early.
struct SpecDeleter
{
    void operator()(gr2_mirror_specification* mirror) const { DestroyMirrorSetup(mirror); }
};
using SpecPointer = std::unique_ptr<gr2_mirror_specification, SpecDeleter>;

// The engine's rule: "Left" and "Right" swap, other names stay (centre bones).
bool SwapLeftAndRight(const char* name, char* buffer, std::int32_t size, void*)
{
    std::string partner = name;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"Left", "Right"}, {"Right", "Left"}})
        if (const auto at = std::string(name).find(from); at != std::string::npos)
        {
            partner = std::string(name).replace(at, from.size(), to);
            break;
        }
    std::strncpy(buffer, partner.c_str(), static_cast<std::size_t>(size) - 1);
    return true;
}

// A turn by the angle about the axis (any length), at the position.
gr2_transform Turn(float x, float y, float z, float degrees, std::vector<float> position)
{
    // A quaternion holds half the angle, hence 360 rather than 180. Dividing the sine by the axis
    // length makes the result a unit quaternion for any axis but the zero vector: 90 degrees about
    // (1, 0, 0) gives about (0.707, 0, 0, 0.707).
    const float half = degrees * 3.14159265f / 360.0f;
    const float s = std::sin(half) / std::sqrt(x * x + y * y + z * z);
    return MakeTransform(position, {x * s, y * s, z * s, std::cos(half)});
}

// Compares the values; a transform put back into its parent's space may keep flags of parts that came out
// as the identity.
void ExpectMirroredTransformNear(gr2_transform actual, const gr2_transform& expected, float tolerance = 1e-5f)
{
    // The transform was passed by value, so overwriting its flags leaves the pose under test
    // alone.
    actual.Flags = expected.Flags;
    pose_testing::ExpectTransformNear(actual, expected, tolerance);
}

// A body symmetric across X: the arms and hands mirror each other in their rest poses.
class MirrorTest : public ::testing::Test
{
protected:
    MirrorTest()
    {
        // Only the transforms are set, as reflection works on these; weights and counts stay as
        // MakePose left them.
        for (std::int32_t b = 0; b < rig->BoneCount; ++b)
            pose->Transforms[b].Transform = RestTransform(*rig, b);
    }

    // Makes a setup for the fixture's rig and pairs it. The check is an EXPECT because a gtest
    // ASSERT cannot be used in a function that returns a value.
    SpecPointer Paired(std::int32_t axis = MirrorAxisX)
    {
        SpecPointer mirror(MakeMirrorSetup(rig->BoneCount, axis));
        EXPECT_TRUE(PairMirrorBones(mirror.get(), rig, &SwapLeftAndRight, nullptr));
        return mirror;
    }

    gr2_transform& Bone(std::int32_t b) { return pose->Transforms[b].Transform; }

    // Members are initialised in the order declared and rig is built from records, so records must
    // stay first.
    AnimationRecordFixture records;
    // Parents come before their children, and the transforms are relative to the parent: LeftHand
    // at 0.5 under LeftArm at 1 stands at x = 1.5 in model space, and RightHand at -1.5.
    skeleton* rig = records.Skeleton({{"Root", -1, MakeTransform({0, 1, 0}, {0, 0, 0, 1})},
                                      {"LeftArm", 0, MakeTransform({1, 0, 0}, {0, 0, 0, 1})},
                                      {"RightArm", 0, MakeTransform({-1, 0, 0}, {0, 0, 0, 1})},
                                      {"LeftHand", 1, MakeTransform({0.5f, 0, 0}, {0, 0, 0, 1})},
                                      {"RightHand", 2, MakeTransform({-0.5f, 0, 0}, {0, 0, 0, 1})}},
                                     NoSkeletonLOD, "Body");
    pose_testing::PosePointer pose = pose_testing::MakePose(5);
};
} // namespace

TEST_F(MirrorTest, SetupsExistForTheThreeAxesOnly)
{
    const struct
    {
        std::int32_t bones;
        std::int32_t axis;
        bool made;
    } cases[] = {{5, MirrorAxisX, true}, {5, MirrorAxisY, true}, {5, MirrorAxisZ, true},
                 {5, 3, false},          {5, -1, false},         {0, MirrorAxisX, false}};
    // A refused setup is null and logs one parameter message, for an axis outside the three or for
    // zero bones alike. An accepted one starts unpaired, with every bone as its own partner and
    // the chosen axis as its flip case.
    for (const auto& row : cases)
    {
        CapturedRuntimeLog log;
        SpecPointer mirror(MakeMirrorSetup(row.bones, row.axis));
        ASSERT_EQ(mirror != nullptr, row.made) << row.bones << " bones, axis " << row.axis;
        if (!row.made)
        {
            EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
            continue;
        }
        for (std::int32_t b = 0; b < row.bones; ++b)
        {
            EXPECT_EQ(mirror->Remap[b], b);
            EXPECT_EQ(mirror->Flip[b], row.axis);
        }
    }
}

TEST_F(MirrorTest, PairsSwapLeftAndRightAndCentreBonesKeepThemselves)
{
    const SpecPointer mirror = Paired();
    const std::uint16_t expected[] = {0, 2, 1, 4, 3};
    for (std::int32_t b = 0; b < 5; ++b)
    {
        EXPECT_EQ(mirror->Remap[b], expected[b]) << b;
        EXPECT_EQ(mirror->Flip[b], MirrorAxisX) << b;
    }
}

TEST_F(MirrorTest, AMissingPartnerFailsTheWholeBuildNamingTheSkeleton)
{
    // LeftFoot has no RightFoot here, while LeftArm and RightARM differ in case only.
    skeleton* lopsided = records.Skeleton({{"Root", -1}, {"LeftFoot", 0}, {"LeftArm", 0}, {"RightARM", 0}},
                                          NoSkeletonLOD, "Lopsided");
    SpecPointer mirror(MakeMirrorSetup(lopsided->BoneCount, MirrorAxisX));
    CapturedRuntimeLog log;
    EXPECT_FALSE(PairMirrorBones(mirror.get(), lopsided, &SwapLeftAndRight, nullptr));
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Failed to construct mirroring remap buffer for Skeleton: 'Lopsided'\n"});
    // Every bone was tried: the arms found each other (names compare without case).
    EXPECT_EQ(mirror->Remap[2], 3);
    EXPECT_EQ(mirror->Remap[3], 2);

    // The setup was made for four bones and the rig has five, so this call is refused as a bad
    // argument; clearing the log first keeps the two messages apart.
    log.Clear();
    EXPECT_FALSE(PairMirrorBones(mirror.get(), rig, &SwapLeftAndRight, nullptr));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
}

// The rest pose the flip cases are read from is working memory of the runtime's own allocator, given back
// before pairing ends; without it the build fails.
TEST_F(MirrorTest, TheRestPoseForTheFlipCasesComesFromTheRuntimesAllocator)
{
    // Made before any recorder exists, so the setup's own memory does not show up among the
    // requests counted below.
    SpecPointer mirror(MakeMirrorSetup(rig->BoneCount, MirrorAxisX));
    {
        RecordingAllocationHooks allocations;
        EXPECT_TRUE(PairMirrorBones(mirror.get(), rig, &SwapLeftAndRight, nullptr));
        const std::vector<RecordingAllocationHooks::Request> requests = allocations.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].sourceFile, "gr2_mirror_specification");
        EXPECT_EQ(requests[0].size, 5 * sizeof(gr2_transform));
        EXPECT_EQ(requests[0].purpose, Gr2AllocationTemporary);
        EXPECT_EQ(allocations.LiveBlocks(), 0);
    }
    RecordingAllocationHooks allocations;
    allocations.RefuseFrom(0);
    CapturedRuntimeLog log;
    EXPECT_FALSE(PairMirrorBones(mirror.get(), rig, &SwapLeftAndRight, nullptr));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
}

TEST_F(MirrorTest, ACentreBoneIsMirroredInPlaceAndPartnersSwap)
{
    // The left arm is moved while the right arm rests, so a swap shows on both sides: slot 2
    // receives the mirrored left arm, and slot 1 the mirrored rest of the right arm, (-1, 0, 0)
    // turned into (1, 0, 0). The hands are relative to their arms and so come out at rest.
    Bone(0) = Turn(0, 1, 0, 40, {1, 2, 3});
    Bone(1) = Turn(0, 0, 1, 30, {1, 0.5f, 0});
    const SpecPointer mirror = Paired();
    ASSERT_TRUE(ReflectLocalPose(mirror.get(), rig, pose.get()));

    // Across X a turn about Y or Z runs the other way; positions change the sign of x.
    ExpectMirroredTransformNear(Bone(0), Turn(0, 1, 0, -40, {-1, 2, 3}));
    ExpectMirroredTransformNear(Bone(2), Turn(0, 0, 1, -30, {-1, 0.5f, 0}));
    ExpectMirroredTransformNear(Bone(1), MakeTransform({1, 0, 0}, {0, 0, 0, 1}));
    ExpectMirroredTransformNear(Bone(3), RestTransform(*rig, 3));
    ExpectMirroredTransformNear(Bone(4), RestTransform(*rig, 4));
}

TEST_F(MirrorTest, MirroringTwiceGivesThePoseBack)
{
    Bone(0) = Turn(1, 2, 3, 50, {0.3f, 1, -2});
    Bone(1) = Turn(0, 1, 1, -70, {1.2f, 0.1f, 0.4f});
    Bone(3) = MakeTransform({0.4f, 0.2f, 0}, {0.2f, 0.3f, 0.1f, 0.9273618f}, {2, 0, 0, 0, 1, 0, 0, 0, 1});
    Bone(4) = Turn(1, 0, 0, 90, {-0.6f, 0, 0.1f});
    // A copy is needed because Bone refers to the live pose. It is taken once, so each axis starts
    // from what the previous round trip gave back, and rounding adds up over all three; hence the
    // wider tolerance.
    const std::vector<local_pose_entry> before(pose->Transforms, pose->Transforms + 5);
    for (std::int32_t axis : {MirrorAxisX, MirrorAxisY, MirrorAxisZ})
    {
        SCOPED_TRACE(axis);
        const SpecPointer mirror = Paired(axis);
        ReflectLocalPose(mirror.get(), rig, pose.get());
        ReflectLocalPose(mirror.get(), rig, pose.get());
        for (std::int32_t b = 0; b < 5; ++b)
            ExpectMirroredTransformNear(Bone(b), before[b].Transform, 1e-3f);
    }
}

TEST_F(MirrorTest, AMaskOnOneHandMirrorsTheHandAndItsParentChain)
{
    Bone(1) = Turn(0, 0, 1, 30, {1, 0.5f, 0});
    Bone(3) = Turn(1, 0, 0, 20, {0.5f, 0, 0.2f});
    const SpecPointer mirror = Paired();
    // The reference is a copy of the pose mirrored without a mask, made before the masked call
    // changes the original.
    const pose_testing::PosePointer full = pose_testing::MakePose(5);
    std::copy(pose->Transforms, pose->Transforms + 5, full->Transforms);
    ReflectLocalPose(mirror.get(), rig, full.get());

    track_mask* leftHand = NewTrackMask(0.0f, 5);
    SetTrackMaskBoneWeight(leftHand, 3, 1.0f);
    // The strides let one routine walk transforms inside pose entries and parent indices inside
    // bone records, without knowing either type.
    ReflectTransformSet(mirror.get(), sizeof(local_pose_entry), &pose->Transforms[0].Transform, sizeof(bone),
                        FirstBoneParentIndex(rig->Bones), 5, leftHand);
    FreeTrackMask(leftHand);

    // The masked hand, its arm and the root come back local: the root mirrored in place, the left slots
    // holding what their right partners brought across (not mirrored, as those carried no mask weight).
    ExpectMirroredTransformNear(Bone(0), full->Transforms[0].Transform);
    ExpectMirroredTransformNear(Bone(1), RestTransform(*rig, 2));
    ExpectMirroredTransformNear(Bone(3), RestTransform(*rig, 4));
    // The right slots were not marked: the mirrored left arm stays in model space, where no caller reads it.
    EXPECT_NEAR(Bone(2).Position[0], -1.0f, 1e-5f);
    // The moved left arm stands at (1, 0.5, 0) under a root at (0, 1, 0), so (1, 1.5, 0) in model
    // space and (-1, 1.5, 0) once mirrored. Put back under the root it would read 0.5 here.
    EXPECT_NEAR(Bone(2).Position[1], 1.5f, 1e-5f);
}

TEST_F(MirrorTest, MismatchedOrMissingArgumentsChangeNothing)
{
    const SpecPointer mirror = Paired();
    const SpecPointer small(MakeMirrorSetup(3, MirrorAxisX));
    Bone(1) = Turn(0, 0, 1, 30, {1, 0.5f, 0});
    const local_pose_entry before = pose->Transforms[1];
    CapturedRuntimeLog log;
    EXPECT_FALSE(ReflectLocalPose(small.get(), rig, pose.get()));
    EXPECT_FALSE(ReflectLocalPose(mirror.get(), nullptr, pose.get()));
    EXPECT_FALSE(ReflectLocalPose(nullptr, rig, pose.get()));
    // Six transforms against a setup for five bones. The refusal is seen through the log, where
    // each of the four calls leaves one message.
    ReflectTransformSet(mirror.get(), sizeof(local_pose_entry), &pose->Transforms[0].Transform, sizeof(bone),
                        FirstBoneParentIndex(rig->Bones), 6);
    EXPECT_EQ(log.Messages().size(), 4u);
    EXPECT_TRUE(pose_testing::SameBytes(pose->Transforms[1], before));
}
