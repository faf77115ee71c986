/*
 * Checks the look-at solver, which spreads a turn over a chain of links and levels the ear axis,
 * and the single-bone aim solver. Tests pass axes in the head's frame and a target in model space,
 * solve once, and then carry the axes back through the head's world matrix to see where they
 * point. The remaining tests cover targets that are too close, zero-length links, limits on the
 * arguments and chains that run out of parents. Refusals with a logged message are told apart from
 * quiet ones by capturing the runtime log.
 */
#include "animation/ik/LookAt.h"
#include "animation/math/QuaternionMath.h"
#include "tests/animation/ik/SolverChecks.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using animation_fixtures::BoneSpec;
using animation_fixtures::LegBones;
using animation_fixtures::LongChainBones;
using animation_fixtures::MakeTransform;
using animation_fixtures::NeckBones;
using animation_fixtures::PosedRig;
using namespace solver_checks;

namespace
{
// The aim and ear axes are directions in the head's own frame, while the ground normal is compared
// in model space.
const Vector Forward = {0, 0, 1};
const Vector Sideways = {1, 0, 0};
const Vector Up = {0, 1, 0};
const Vector AtTheJoint = {0, 0, 0};
// Eyes ahead of and above the head's joint.
const Vector Eyes = {0, 0.05f, 0.1f};

// Targets in every direction around the head (at (0, 1.9, 0)), far enough not to be pushed out by a chain
// of up to three links.
const Vector FarTargets[] = {{0, 2, 3}, {3, 2, 1}, {1, 4.5f, 2}, {0, 1.5f, -3}, {0.5f, -1, 1}, {-2, 3.5f, -1.5f}};

// Holds a neck rig and the head's index, and measures the head's aim from the world pose. The
// measurements are only meaningful while that world pose matches the local one, so a test that
// edits a local transform has to rebuild before looking.
struct HeadLook
{
    // Declared before the index, whose initialiser searches this rig.
    PosedRig neck{NeckBones()};
    std::int32_t head = neck.Bone("Head");

    bool Look(const Vector& target, std::int32_t linkCount, std::int32_t inactiveCount, const Vector& origin = AtTheJoint)
    {
        // Links count upwards from the head, and the inactive ones are taken from the head's end:
        // with 3 links and 2 inactive, only the chest turns.
        return IKLookAt(head, linkCount, inactiveCount, origin.data(), Forward.data(), Sideways.data(), Up.data(),
                        target.data(), neck.Rig(), neck.Pose(), nullptr, neck.World());
    }

    // How far the target lies from the aim's ray out of the origin, and the angle between them (degrees).
    float Miss(const Vector& target, const Vector& origin = AtTheJoint)
    {
        // The origin is transformed as a point (w 1) and the aim as a direction (w 0), so the
        // head's translation moves the ray's start without bending its direction.
        return MissOfRay(InModelSpace(neck, head, origin, 1), InModelSpace(neck, head, Forward, 0), target);
    }
    float AimError(const Vector& target, const Vector& origin = AtTheJoint)
    {
        const Vector toTarget = Minus(target, InModelSpace(neck, head, origin, 1));
        const Vector aim = InModelSpace(neck, head, Forward, 0);
        const float cosine = Dot(toTarget, aim) / std::sqrt(Dot(toTarget, toTarget) * Dot(aim, aim));
        // Rounding can push the cosine of two parallel vectors just above 1, where acos returns
        // NaN, so it is capped first. The factor is 180 / pi.
        return std::acos(std::fmin(cosine, 1.0f)) * 57.29578f;
    }
    // The ear's slope against the ground normal.
    float EarSlope() { return Dot(InModelSpace(neck, head, Sideways, 0), Up); }
};

TEST(LookAt, OneLinkAimsFromAnOriginOnTheAimLineAndLevelsTheEar)
{
    // Both origins lie on the line through the joint along the aim. Turning the joint therefore
    // carries the origin along the same ray, and a single link can hit the target exactly rather
    // than approximately.
    for (const Vector& origin : {AtTheJoint, Vector{0, 0, 0.1f}})
        for (const Vector& target : FarTargets)
        {
            SCOPED_TRACE(testing::Message() << "origin z " << origin[2] << ", target " << target[0] << " " << target[1]
                                            << " " << target[2]);
            HeadLook look;
            // The head starts rolled by 30 degrees about its aim, so the roll has work to do.
            const float rolled[4] = {0, 0, 0.2588190f, 0.9659258f};
            for (int k = 0; k < 4; ++k)
                look.neck.Local(look.head).Orientation[k] = rolled[k];
            // The orientation written above counts only once the transform is flagged as having
            // one.
            look.neck.Local(look.head).Flags |= HasOrientation;
            // Has to follow the edit, so that the solver starts from world matrices that contain
            // the roll.
            look.neck.Rebuild();
            EXPECT_TRUE(look.Look(target, 1, 0, origin));
            EXPECT_LT(look.Miss(target, origin), 1e-4f);
            // A dot product of zero with the ground normal means that the ear axis is horizontal.
            EXPECT_NEAR(look.EarSlope(), 0, 1e-4f);
            EXPECT_TRUE(PoseIsFinite(look.neck));
            ExpectWorldPoseCurrent(look.neck);
        }
}

TEST(LookAt, SpreadsTheTurnOverTheChainAndEndsFacingTheTarget)
{
    // The nearest of these targets, (-2, 3.5, -1.5), is sqrt(4 + 2.56 + 2.25) = 2.97 from the
    // head. That exceeds three times the chain length of 0.9, so none of them gets moved.
    for (const Vector& target : FarTargets)
    {
        SCOPED_TRACE(testing::Message() << "target " << target[0] << " " << target[1] << " " << target[2]);
        HeadLook look;
        // Taken before the solve and used only in the failure message, to show how much of the
        // error was removed.
        const float startError = look.AimError(target, Eyes);
        std::vector<gr2_transform> before;
        for (std::int32_t b = 0; b < look.neck.Rig().BoneCount; ++b)
            before.push_back(look.neck.Local(b));
        EXPECT_TRUE(look.Look(target, 3, 0, Eyes));
        // The aim swings round to within a few degrees: the origin's offset and the roll that follows the aim
        // make the turn of each link an approximation.
        EXPECT_LT(look.AimError(target, Eyes), 3.0f) << "from " << startError;
        // Adds the changes in w and y; either one is enough to show that the link took a share of
        // the turn.
        for (const char* bone : {"Chest", "Neck", "Head"})
            EXPECT_GT(std::fabs(look.neck.Local(look.neck.Bone(bone)).Orientation[3] -
                                before[look.neck.Bone(bone)].Orientation[3]) +
                          std::fabs(look.neck.Local(look.neck.Bone(bone)).Orientation[1] -
                                    before[look.neck.Bone(bone)].Orientation[1]),
                      1e-4f)
                << bone << " turns";
        // Three links counted from the head are head, neck and chest. The spine is the next bone
        // up and must stay identical to the byte.
        EXPECT_EQ(std::memcmp(&look.neck.Local(look.neck.Bone("Spine")), &before[look.neck.Bone("Spine")],
                              sizeof(gr2_transform)),
                  0);
        ExpectWorldPoseCurrent(look.neck);
    }
}

TEST(LookAt, WithAllButTheTopLinkInactiveOnlyTheTopTurnsAndTakesTheWholeAngle)
{
    for (const Vector& target : FarTargets)
    {
        SCOPED_TRACE(testing::Message() << "target " << target[0] << " " << target[1] << " " << target[2]);
        HeadLook look;
        const std::int32_t neckBone = look.neck.Bone("Neck");
        const gr2_transform head = look.neck.Local(look.head);
        const gr2_transform neck = look.neck.Local(neckBone);
        // The origin is the joint itself here, so the one active link, the chest, can bring the
        // aim exactly onto the target.
        EXPECT_TRUE(look.Look(target, 3, 2));
        for (int k = 0; k < 4; ++k)
        {
            // Compared without a tolerance: inactive links must not be written with even a
            // slightly different orientation.
            EXPECT_EQ(look.neck.Local(look.head).Orientation[k], head.Orientation[k]);
            EXPECT_EQ(look.neck.Local(neckBone).Orientation[k], neck.Orientation[k]);
        }
        EXPECT_LT(look.Miss(target), 1e-4f);
        ExpectWorldPoseCurrent(look.neck);
    }
}

TEST(LookAt, ATargetOnTheHeadIsTooCloseAndChangesNothing)
{
    // The second offset is small but not zero, so the refusal has to come from a distance
    // threshold and not from a test for equality.
    for (const float offset : {0.0f, 5e-6f})
    {
        HeadLook look;
        const std::vector<unsigned char> before = look.neck.Snapshot();
        // The offset goes on x, where the head is at 0, so it is not rounded away as it could be
        // beside a larger coordinate.
        const Vector target = {look.neck.Place(look.head)[0] + offset, look.neck.Place(look.head)[1],
                               look.neck.Place(look.head)[2]};
        CapturedRuntimeLog log;
        EXPECT_FALSE(look.Look(target, 2, 0));
        // The whole message is compared, including the distance printed with six decimals, and it
        // must be the only one logged.
        EXPECT_EQ(log.Messages(), std::vector<std::string>{offset == 0 ? "Target is too close for stable computation: 0.000000\n"
                                                                       : "Target is too close for stable computation: 0.000005\n"});
        EXPECT_EQ(look.neck.Snapshot(), before);
    }
}

TEST(LookAt, ANearTargetIsPushedOutByThreeChainLengthsAlongItsLine)
{
    // Head, neck and chest are 0.3 long each: a target 1 from the head looks like one 1 + 2.7 away.
    HeadLook nearLook;
    HeadLook farLook;
    const Vector place = nearLook.neck.Place(nearLook.head);
    // A unit vector (0.36 + 0.64 = 1), so the factors 1 and 3.7 below are true distances from the
    // head. The push is 3 * (0.3 + 0.3 + 0.3) = 2.7, and 1 + 2.7 = 3.7.
    const Vector direction = {0.6f, 0.0f, 0.8f};
    const Vector nearTarget = {place[0] + direction[0], place[1] + direction[1], place[2] + direction[2]};
    const Vector farTarget = {place[0] + 3.7f * direction[0], place[1] + 3.7f * direction[1],
                              place[2] + 3.7f * direction[2]};
    EXPECT_TRUE(nearLook.Look(nearTarget, 3, 0, Eyes));
    EXPECT_TRUE(farLook.Look(farTarget, 3, 0, Eyes));
    // Compares all bones and not just the chain, with a tolerance because the two target distances
    // are reached by different arithmetic.
    for (std::int32_t b = 0; b < nearLook.neck.Rig().BoneCount; ++b)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(nearLook.neck.Local(b).Orientation[k], farLook.neck.Local(b).Orientation[k], 1e-5f);
}

TEST(LookAt, AChainOfZeroLengthLinksSharesTheTurnAndStaysFinite)
{
    // Chest, neck and head in one place: every link counts a quarter of the target distance, and links
    // past the first active one share the rest equally.
    for (const std::int32_t inactive : {0, 1, 2})
        for (const Vector& target : FarTargets)
        {
            SCOPED_TRACE(testing::Message() << "inactive " << inactive << ", target " << target[0] << " " << target[1]
                                            << " " << target[2]);
            // HeadLook builds its neck with the default link length, so the solver is called
            // directly on a rig whose links have length 0. Shares worked out from link lengths
            // alone would divide zero by zero here.
            PosedRig neck(NeckBones(0));
            const std::int32_t head = neck.Bone("Head");
            EXPECT_TRUE(IKLookAt(head, 3, inactive, AtTheJoint.data(), Forward.data(), Sideways.data(), Up.data(),
                                 target.data(), neck.Rig(), neck.Pose(), nullptr, neck.World()));
            EXPECT_TRUE(PoseIsFinite(neck));
            // Even with two of the three links inactive, the remaining one has to complete the
            // turn.
            EXPECT_LT(MissOfRay(neck.Place(head), InModelSpace(neck, head, Forward, 0), target), 1e-4f);
        }
}

TEST(LookAt, ArgumentsOutsideTheirRangesFailTheParameterCheck)
{
    PosedRig neck(NeckBones());
    PosedRig leg(LegBones());
    const Vector target = {0, 2, 3};
    // The ground normal and the pose are held as pointers, so that a row can pass null or the pose
    // of another rig.
    struct Case
    {
        const char* name;
        std::int32_t endBone;
        std::int32_t linkCount;
        std::int32_t inactiveCount;
        const float* ground;
        gr2_local_pose* pose;
    };
    // The neck has six bones, 0 to 5, and the head is bone 4. The rows vary what would be a valid
    // call: the link count must be at least 1 and below the end bone's index, and the inactive
    // count at least 0 and below the link count.
    const Case cases[] = {
        {"negative end bone", -1, 1, 0, Up.data(), &neck.Pose()},
        {"end bone past the skeleton", 6, 1, 0, Up.data(), &neck.Pose()},
        {"no links", 4, 0, 0, Up.data(), &neck.Pose()},
        {"negative inactive count", 4, 2, -1, Up.data(), &neck.Pose()},
        {"every link inactive", 4, 2, 2, Up.data(), &neck.Pose()},
        {"link count not below the end bone", 4, 4, 0, Up.data(), &neck.Pose()},
        {"no ground normal", 4, 2, 0, nullptr, &neck.Pose()},
        {"pose of another skeleton", 4, 2, 0, Up.data(), &leg.Pose()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> before = neck.Snapshot();
        CapturedRuntimeLog log;
        EXPECT_FALSE(IKLookAt(c.endBone, c.linkCount, c.inactiveCount, AtTheJoint.data(), Forward.data(),
                              Sideways.data(), c.ground, target.data(), neck.Rig(), *c.pose, nullptr, neck.World()));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
        EXPECT_EQ(neck.Snapshot(), before);
    }
}

TEST(LookAt, TakesAtMostThirtyTwoLinks)
{
    const Vector target = {2, 3, 2};
    // Bone 39 leaves room for both counts under the rule that links stay below the end bone's
    // index, so only the limit of 32 can tell them apart.
    for (const std::int32_t linkCount : {32, 33})
    {
        SCOPED_TRACE(linkCount);
        PosedRig chain(LongChainBones(40));
        CapturedRuntimeLog log;
        // The expected result is itself a comparison: true for 32 links, false for 33.
        EXPECT_EQ(IKLookAt(39, linkCount, 0, AtTheJoint.data(), Forward.data(), Sideways.data(), Up.data(),
                           target.data(), chain.Rig(), chain.Pose(), nullptr, chain.World()),
                  linkCount == 32);
        EXPECT_EQ(log.Messages().size(), linkCount == 32 ? 0u : 1u);
        EXPECT_TRUE(PoseIsFinite(chain));
    }
}

TEST(LookAt, AChainThatRunsPastTheRootFailsQuietly)
{
    // The head hangs straight off the root although three bones come before it.
    const std::vector<BoneSpec> bones = {{"Root", -1, IdentityTransform},
                                         {"Tail", 0, MakeTransform({0, 0, -1}, {0, 0, 0, 1})},
                                         {"TailTip", 1, MakeTransform({0, 0, -1}, {0, 0, 0, 1})},
                                         {"Arm", 0, MakeTransform({1, 0, 0}, {0, 0, 0, 1})},
                                         {"Head", 0, MakeTransform({0, 1, 0}, {0, 0, 0, 1})}};
    PosedRig rig(bones);
    const Vector target = {0, 2, 3};
    const std::vector<unsigned char> before = rig.Snapshot();
    CapturedRuntimeLog log;
    EXPECT_FALSE(IKLookAt(4, 3, 0, AtTheJoint.data(), Forward.data(), Sideways.data(), Up.data(), target.data(),
                          rig.Rig(), rig.Pose(), nullptr, rig.World()));
    // An empty log separates this failure, found while following the parents, from a failed
    // parameter check, which logs a message.
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(rig.Snapshot(), before);
}

TEST(AimBone, PointsTheAimAxisAtTheTargetFromTheBone)
{
    // Also below a neck scaled by 2, where the turn must still be a unit quaternion.
    std::vector<BoneSpec> scaled = NeckBones();
    // Entry 3 is the neck, the head's parent. Its quaternion is (0, sin 0.05, 0, cos 0.05), a turn
    // of 0.1 radians about y, and the matrix doubles all three axes.
    scaled[3].transform = MakeTransform({0, 0.3f, 0}, {0, 0.0499792f, 0, 0.9987503f}, {2, 0, 0, 0, 2, 0, 0, 0, 2});
    // Includes targets level with the head, behind it and straight below it, so that large turns
    // are covered as well as small ones.
    const Vector targets[] = {{0, 2, 3}, {3, 1.9f, 0}, {0.5f, 5, 0.2f}, {0, 1.9f, -3}, {0, -4, 0}};
    for (const std::vector<BoneSpec>& bones : {NeckBones(), scaled})
        for (const Vector& target : targets)
        {
            SCOPED_TRACE(testing::Message() << "target " << target[0] << " " << target[1] << " " << target[2]);
            PosedRig neck(bones);
            const std::int32_t head = neck.Bone("Head");
            EXPECT_TRUE(IKAimBone(head, Forward.data(), target.data(), neck.Rig(), neck.Pose(), nullptr, neck.World()));
            EXPECT_LT(MissOfRay(neck.Place(head), InModelSpace(neck, head, Forward, 0), target), 1e-4f);
            const float* q = neck.Local(head).Orientation;
            // If the neck's scale leaked into the head's rotation, the quaternion's length would
            // drift from 1 although the aim might still hit the target.
            EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1, 1e-5f);
            ExpectWorldPoseCurrent(neck);
        }
}

// A target on the bone or a zero aim axis gives no direction: the turn is none and the call succeeds; bad
// arguments are refused with the parameter check. Either way the bone stays where it was.
TEST(AimBone, WhatGivesNoDirectionTurnsNothing)
{
    PosedRig neck(NeckBones());
    const std::int32_t head = neck.Bone("Head");
    const Vector onTheBone = neck.Place(head);
    const Vector ahead = {0, 2, 3};
    const Vector noAxis = {0, 0, 0};
    struct Case
    {
        const char* name;
        std::int32_t bone;
        const float* aim;
        const float* target;
        bool parameterCheck;
    };
    // The first two rows are accepted and the last two refused. A single rig can serve them all
    // because no row may change it.
    const Case cases[] = {
        {"target on the bone", head, Forward.data(), onTheBone.data(), false},
        {"zero aim axis", head, noAxis.data(), ahead.data(), false},
        {"bone past the skeleton", 6, Forward.data(), ahead.data(), true},
        {"no aim axis", head, nullptr, ahead.data(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Copied before the call, since the solver works on these arrays in place. The head is
        // what gets compared, even in the row that names bone 6.
        const std::vector<float> orientation(neck.Local(head).Orientation, neck.Local(head).Orientation + 4);
        const std::vector<float> world(neck.WorldMatrix(head), neck.WorldMatrix(head) + WorldMatrixFloats);
        CapturedRuntimeLog log;
        EXPECT_EQ(IKAimBone(c.bone, c.aim, c.target, neck.Rig(), neck.Pose(), nullptr, neck.World()), !c.parameterCheck);
        // A missing direction is not an error, so those calls must succeed without logging.
        EXPECT_EQ(log.Messages().size(), c.parameterCheck ? 1u : 0u);
        EXPECT_EQ(std::vector<float>(neck.Local(head).Orientation, neck.Local(head).Orientation + 4), orientation);
        EXPECT_EQ(std::vector<float>(neck.WorldMatrix(head), neck.WorldMatrix(head) + WorldMatrixFloats), world);
    }
}
} // namespace
