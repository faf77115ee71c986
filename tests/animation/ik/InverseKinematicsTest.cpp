/*
 * Checks the two-bone limb solver and the iterative chain solver by posing small skeletons,
 * solving towards a target and measuring where the bones end up. Both solvers change the local
 * pose and the world pose in place, so results are read back from the rig, and several tests also
 * compare its world matrices with ones rebuilt from the local pose. Refused calls are recognised
 * by a false return and one logged parameter-check message. Successful solves start from freshly
 * built rigs, so the cases of a table do not influence each other.
 */
#include "animation/ik/InverseKinematics.h"
#include "tests/animation/ik/SolverChecks.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using animation_fixtures::LegBones;
using animation_fixtures::NeckBones;
using animation_fixtures::PosedRig;
using namespace solver_checks;

namespace
{
// The values the state graph's two-bone node passes.
constexpr float KneeStraightenLimit = 0.1f;
constexpr float KneeStraightenDamping = 0.5f;

struct LegSolve
{
    // Must stay ahead of the indices: members are initialised in declaration order, and each index
    // is looked up by name in this rig.
    PosedRig leg{LegBones()};
    std::int32_t hip = leg.Bone("Hip");
    std::int32_t knee = leg.Bone("Knee");
    std::int32_t foot = leg.Bone("Foot");

    bool Solve(const Vector& target, const Vector& planeNormal)
    {
        // The bones go in from the foot upwards, the reverse of the members' order. All three are
        // plain integers, so a swap would compile and only show up as a failed parameter check.
        return IKSolveTwoBone(foot, knee, hip, target.data(), planeNormal.data(), leg.Rig(), nullptr, leg.Pose(),
                              leg.World(), KneeStraightenLimit, KneeStraightenDamping);
    }

    // The knee's squared distance from the line hip-target, and whether it lies on the bend side.
    float KneeBendSquared(const Vector& target) const
    {
        // The thigh is 1 long, so this value compares directly with limits given as fractions of
        // the thigh's squared length.
        return SquaredDistanceFromLine(leg.Place(hip), Minus(target, leg.Place(hip)), leg.Place(knee));
    }
};

struct ReachCase
{
    const char* name;
    Vector target;
    Vector planeNormal;
};

TEST(TwoBoneSolver, PutsTheFootOnReachableTargetsWithTheKneeBentAlongTheBendAxis)
{
    // The hip stands at (0, 2, 0) and the leg is 2 long. The farthest target, (0, 0.5, 0.5), is
    // sqrt(2.5) = 1.58 away, where the knee's squared height is 1 - 0.79 * 0.79 = 0.38. That is
    // well above the 0.1 limit, so straightening does not disturb these cases and the foot can
    // land on the target.
    const ReachCase cases[] = {
        {"below the hip", {0, 0.8f, 0}, {1, 0, 0}},
        {"forward and down", {0, 1, 1}, {1, 0, 0}},
        {"off the bend plane", {0.7f, 0.9f, 0.4f}, {1, 0, 0}},
        {"tilted plane normal", {0, 0.5f, 0.5f}, {1, 0, 1}},
        {"behind and above the hip", {0, 2.5f, -1}, {1, 0, 0}},
    };
    for (const ReachCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LegSolve solve;
        EXPECT_TRUE(solve.Solve(c.target, c.planeNormal));
        EXPECT_LT(Distance(solve.leg.Place(solve.foot), c.target), 1e-4f);
        // Solving may only rotate bones, so the thigh has to keep its length of 1.
        EXPECT_NEAR(Distance(solve.leg.Place(solve.knee), solve.leg.Place(solve.hip)), 1, 1e-4f);
        // The knee leaves the line hip-target towards (target - hip) x planeNormal.
        const Vector reach = Minus(c.target, solve.leg.Place(solve.hip));
        // For the target (0, 1, 1) the reach is (0, -1, 1), and with the normal (1, 0, 0) the bend
        // side comes out as (0, 1, 1), forward and up.
        const Vector bend = {reach[1] * c.planeNormal[2] - reach[2] * c.planeNormal[1],
                             reach[2] * c.planeNormal[0] - reach[0] * c.planeNormal[2],
                             reach[0] * c.planeNormal[1] - reach[1] * c.planeNormal[0]};
        // Any point on the line hip-target would do for the sign test, because the bend direction
        // is perpendicular to that line.
        const Vector midway = {(solve.leg.Place(solve.hip)[0] + c.target[0]) / 2,
                               (solve.leg.Place(solve.hip)[1] + c.target[1]) / 2,
                               (solve.leg.Place(solve.hip)[2] + c.target[2]) / 2};
        EXPECT_GT(Dot(Minus(solve.leg.Place(solve.knee), midway), bend), 0);
        // Both turned bones must be flagged as carrying an orientation, whether or not their rest
        // transform had one.
        for (const std::int32_t bone : {solve.hip, solve.knee})
            EXPECT_NE(solve.leg.Local(bone).Flags & HasOrientation, 0u);
        ExpectWorldPoseCurrent(solve.leg);
    }
}

TEST(TwoBoneSolver, KeepsTheKneeBentUntilWellBeyondReach)
{
    // Straight down from the hip; the leg is 2 long. Up to 0.1 of the thigh's squared length the knee's
    // height is damped by half: at full reach 0.05 of it stays, and only 0.1 beyond the leg is straight.
    struct Case
    {
        float distance;
        float minimumBend;
        float maximumBend;
    };
    // At 1.9 an undamped knee would have the squared height 1 - 0.95 * 0.95 = 0.0975, inside the
    // first band. At 2.0 it would be 0, so the lower bound of 0.04 proves that some bend is kept.
    // The slightly negative bound at 3.0 allows for rounding, since the squared distance is
    // computed as a difference.
    const Case cases[] = {{1.9f, 0.085f, 0.1f}, {2.0f, 0.04f, 0.05f}, {3.0f, -1e-6f, 1e-6f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        LegSolve solve;
        // Measured down from the hip at height 2, so a distance of 3 puts the target at y = -1.
        const Vector target = {0, 2 - c.distance, 0};
        EXPECT_TRUE(solve.Solve(target, {1, 0, 0}));
        const float bend = solve.KneeBendSquared(target);
        EXPECT_GE(bend, c.minimumBend);
        EXPECT_LE(bend, c.maximumBend);
        // The reach (0, -d, 0) crossed with (1, 0, 0) is (0, 0, d), so the bend side is +z.
        EXPECT_GE(solve.leg.Place(solve.knee)[2], 0) << "the knee bends forward";
        ExpectWorldPoseCurrent(solve.leg);
    }
}

TEST(TwoBoneSolver, DegenerateTargetsKeepTheHipAndReportFalse)
{
    // On the hip there is no direction to reach along; on the line through the hip along the plane normal
    // there is no bend axis. Either way the hip's turn is not finite and is left out.
    const ReachCase cases[] = {
        {"on the hip", {0, 2, 0}, {1, 0, 0}},
        {"along the plane normal", {1.2f, 2, 0}, {1, 0, 0}},
    };
    for (const ReachCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LegSolve solve;
        // Copied before the solve and compared byte for byte, so even a rewritten flag would fail.
        // The knee is not compared; it only has to stay finite and agree with the world pose.
        const gr2_transform hipBefore = solve.leg.Local(solve.hip);
        EXPECT_FALSE(solve.Solve(c.target, c.planeNormal));
        EXPECT_EQ(std::memcmp(&solve.leg.Local(solve.hip), &hipBefore, sizeof(gr2_transform)), 0);
        EXPECT_TRUE(PoseIsFinite(solve.leg));
        ExpectWorldPoseCurrent(solve.leg);
    }
}

TEST(TwoBoneSolver, BonesOutOfOrderOrRangeFailTheParameterCheckAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::int32_t foot;
        std::int32_t knee;
        std::int32_t hip;
    };
    // The indices must satisfy hip >= 0, knee > hip, foot > knee and foot below the bone count.
    // Each row breaks one of these, with 3, 2, 1 being the foot, knee and hip of a proper call.
    const Case cases[] = {
        {"foot equal to knee", 2, 2, 1}, {"foot above the knee", 2, 3, 1}, {"knee equal to hip", 3, 1, 1},
        {"negative hip", 3, 2, -1},      {"foot past the skeleton", 5, 2, 1},
    };
    const Vector target = {0, 0.8f, 0};
    const Vector side = {1, 0, 0};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PosedRig leg(LegBones());
        const std::vector<unsigned char> before = leg.Snapshot();
        CapturedRuntimeLog log;
        EXPECT_FALSE(IKSolveTwoBone(c.foot, c.knee, c.hip, target.data(), side.data(), leg.Rig(), nullptr, leg.Pose(),
                                    leg.World(), KneeStraightenLimit, KneeStraightenDamping));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
        EXPECT_EQ(leg.Snapshot(), before);
    }
}

TEST(TwoBoneSolver, FromTheEndFindsKneeAndHipAsParentAndGrandparent)
{
    const Vector target = {0.3f, 0.9f, 0.5f};
    const Vector side = {1, 0, 0};
    LegSolve direct;
    PosedRig fromEnd(LegBones());
    EXPECT_TRUE(direct.Solve(target, side));
    EXPECT_TRUE(IKSolveTwoBoneFromEnd(fromEnd.Bone("Foot"), target.data(), side.data(), fromEnd.Rig(), nullptr,
                                      fromEnd.Pose(), fromEnd.World(), KneeStraightenLimit, KneeStraightenDamping));
    // Compares whole snapshots without a tolerance, so both entry points have to run the same
    // arithmetic on the same bones.
    EXPECT_EQ(fromEnd.Snapshot(), direct.leg.Snapshot());

    // Neither bone has the two ancestors that a knee and a hip need, so the lookup ends in the
    // same parameter check as bad indices.
    for (const char* name : {"Root", "Hip"})
    {
        SCOPED_TRACE(name);
        CapturedRuntimeLog log;
        EXPECT_FALSE(IKSolveTwoBoneFromEnd(fromEnd.Bone(name), target.data(), side.data(), fromEnd.Rig(), nullptr,
                                           fromEnd.Pose(), fromEnd.World(), KneeStraightenLimit, KneeStraightenDamping));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
    }
}

TEST(TwoBoneSolver, HonoursTheModelOffsetAboveTheRoot)
{
    // The whole leg moved by (5, 0, 0): the same solve, 5 further along x.
    const float offset[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    PosedRig leg(LegBones());
    // The world pose has to be built with the offset before the solve and the same offset passed
    // to the solver; otherwise the target and the bones would be in different spaces. The
    // translation sits in the last row, elements 12 to 14.
    ComputeWorldPose(leg.Rig(), 0, leg.Rig().BoneCount, leg.Pose(), offset, leg.World());
    const Vector target = {5, 1, 1};
    const Vector side = {1, 0, 0};
    EXPECT_TRUE(IKSolveTwoBone(leg.Bone("Foot"), leg.Bone("Knee"), leg.Bone("Hip"), target.data(), side.data(),
                               leg.Rig(), offset, leg.Pose(), leg.World(), KneeStraightenLimit, KneeStraightenDamping));
    EXPECT_LT(Distance(leg.Place(leg.Bone("Foot")), target), 1e-4f);
}

TEST(ChainSolver, WithoutIterationsChangesNothing)
{
    PosedRig neck(NeckBones());
    const std::vector<unsigned char> before = neck.Snapshot();
    const Vector target = {1, 1, 1};
    IKSolveChain(3, neck.Bone("Eyes"), target.data(), 0, neck.Rig(), nullptr, neck.Pose(), neck.World());
    EXPECT_EQ(neck.Snapshot(), before);
}

TEST(ChainSolver, OneIterationAimsTheEndStraightAtTheTargetFromTheTopLink)
{
    struct Case
    {
        Vector target;
        std::int32_t linkCount;
        const char* topLink;
    };
    // Links are counted upwards from the parent of the end bone: one link is the head alone, three
    // reach the chest and four the spine.
    const Case cases[] = {
        {{0.5f, 1.8f, 0.6f}, 1, "Head"}, {{0.5f, 1.8f, 0.6f}, 3, "Chest"}, {{-2, 0.5f, 1}, 4, "Spine"},
        // More links than ancestors: the chain stops at the root.
        {{1, -1, 0.5f}, 9, "Root"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.linkCount);
        PosedRig neck(NeckBones());
        const std::int32_t eyes = neck.Bone("Eyes");
        const std::int32_t top = neck.Bone(c.topLink);
        // Recorded before the solve. The root has no parent, so it gets an empty vector, which
        // skips the comparison at the end.
        const Vector aboveTop = neck.Rig().Bones[top].ParentIndex >= 0 ? neck.Place(neck.Rig().Bones[top].ParentIndex)
                                                                       : Vector{};
        IKSolveChain(c.linkCount, eyes, c.target.data(), 1, neck.Rig(), nullptr, neck.Pose(), neck.World());
        const Vector top2end = Minus(neck.Place(eyes), neck.Place(top));
        // The top link is turned last in an iteration, so afterwards the line from it through the
        // end passes through the target, even though the end need not touch it.
        EXPECT_LT(MissOfRay(neck.Place(top), top2end, c.target), 1e-4f);
        ExpectWorldPoseCurrent(neck);
        // Bones above the chain stay where they were.
        if (!aboveTop.empty())
        {
            EXPECT_EQ(neck.Place(neck.Rig().Bones[top].ParentIndex), aboveTop);
        }
    }
}

// A link whose end points straight away from the target turns half round (about an axis across it).
TEST(ChainSolver, ALinkPointingStraightAwayTurnsHalfRound)
{
    // For exactly opposite directions the cross product is zero and yields no rotation axis, so
    // this case needs an axis chosen another way.
    PosedRig chain(animation_fixtures::LongChainBones(3));
    const std::int32_t end = chain.Bone("Link2");
    const std::int32_t link = chain.Bone("Link1");
    const Vector target = {0, -1, 0};
    IKSolveChain(1, end, target.data(), 1, chain.Rig(), nullptr, chain.Pose(), chain.World());
    EXPECT_LT(MissOfRay(chain.Place(link), Minus(chain.Place(end), chain.Place(link)), target), 1e-4f);
    // The target lies below the link, so the end must have moved from above the link to below it.
    EXPECT_LT(chain.Place(end)[1], chain.Place(link)[1]);
    ExpectWorldPoseCurrent(chain);
}
} // namespace
