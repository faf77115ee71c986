/*
 * Drives the two-bone, chain, look-at and aim solvers through hundreds of random targets and
 * checks after each solve that the rig holds no NaN or infinity. Rigs are kept from round to
 * round, so each solve starts from the pose left by the one before, and a bad value would carry
 * into later rounds. Accuracy is not checked here, and the solvers' return values are ignored
 * because degenerate targets are mixed in on purpose.
 */
#include "animation/ik/InverseKinematics.h"
#include "animation/ik/LookAt.h"
#include "tests/animation/ik/SolverChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace anim;

using animation_fixtures::LegBones;
using animation_fixtures::NeckBones;
using animation_fixtures::PosedRig;
using namespace solver_checks;

namespace
{
constexpr int RandomTargetRounds = 400;
// A fixed seed makes a failing round repeatable with the same standard library.
constexpr unsigned RandomTargetSeed = 63;

// Random targets around the rig, and now and then one on a bone of the chain (where the solvers have no
// direction to work with), solved one after another from the pose the last solve left.
class RandomTargets
{
public:
    // Reads the bone's position at the time of the call, so the target lies on the bone as the
    // last solve left it. The chain must not be empty, as its size is the divisor.
    Vector Next(PosedRig& rig, const std::vector<std::int32_t>& chain)
    {
        if (m_pick(m_random) < 0.2f)
            return rig.Place(chain[m_random() % chain.size()]);
        return {m_coordinate(m_random), m_coordinate(m_random), m_coordinate(m_random)};
    }
    Vector Direction() { return {m_coordinate(m_random), m_coordinate(m_random), m_coordinate(m_random)}; }
    // Gives 0 to count - 1; count must be positive.
    std::int32_t Below(std::int32_t count) { return static_cast<std::int32_t>(m_random() % static_cast<unsigned>(count)); }

private:
    std::mt19937 m_random{RandomTargetSeed};
    std::uniform_real_distribution<float> m_coordinate{-4.0f, 4.0f};
    std::uniform_real_distribution<float> m_pick{0.0f, 1.0f};
};

TEST(SolverRandomTargets, TwoBoneAndChainSolversKeepEveryPoseFinite)
{
    RandomTargets random;
    PosedRig leg(LegBones());
    PosedRig neck(NeckBones());
    const std::vector<std::int32_t> limb = {leg.Bone("Hip"), leg.Bone("Knee"), leg.Bone("Foot")};
    const std::vector<std::int32_t> chain = {neck.Bone("Chest"), neck.Bone("Neck"), neck.Bone("Head"), neck.Bone("Eyes")};
    for (int round = 0; round < RandomTargetRounds; ++round)
    {
        SCOPED_TRACE(round);
        // The reach crossed with a parallel normal is zero, so these rounds offer no bend
        // direction.
        const Vector target = random.Next(leg, limb);
        // Every fourth bend axis lies along the reach, so that the knee has no bend plane.
        const Vector planeNormal = round % 4 == 0 ? Minus(target, leg.Place(limb[0])) : random.Direction();
        IKSolveTwoBoneFromEnd(limb[2], target.data(), planeNormal.data(), leg.Rig(), nullptr, leg.Pose(), leg.World(),
                              0.1f, 0.5f);
        // Stops at the first bad pose, since the following rounds would start from it.
        ASSERT_TRUE(PoseIsFinite(leg));

        const Vector chainTarget = random.Next(neck, chain);
        const std::int32_t links = 1 + random.Below(4);
        // Passed as the iteration count of IKSolveChain, from 1 to 3.
        const std::int32_t inactive = 1 + random.Below(3);
        IKSolveChain(links, chain[3], chainTarget.data(), inactive, neck.Rig(), nullptr, neck.Pose(), neck.World());
        ASSERT_TRUE(PoseIsFinite(neck));
    }
}

TEST(SolverRandomTargets, LookAtAndAimKeepEveryPoseFinite)
{
    RandomTargets random;
    PosedRig neck(NeckBones());
    // Zero-length links. It has the same bone order as the other neck, so the indices looked up
    // there serve both rigs.
    PosedRig flatNeck(NeckBones(0));
    const std::int32_t head = neck.Bone("Head");
    const std::vector<std::int32_t> chain = {neck.Bone("Chest"), neck.Bone("Neck"), head, neck.Bone("Eyes")};
    const Vector origin = {0, 0.05f, 0.1f};
    const Vector aim = {0, 0, 1};
    const Vector ear = {1, 0, 0};
    for (int round = 0; round < RandomTargetRounds; ++round)
    {
        SCOPED_TRACE(round);
        for (PosedRig* rig : {&neck, &flatNeck})
        {
            const Vector target = random.Next(*rig, chain);
            const Vector ground = random.Direction();
            const std::int32_t links = 1 + random.Below(3);
            // The inactive count is drawn below the link count, so at least one link stays active
            // and the arguments remain in range.
            IKLookAt(head, links, random.Below(links), origin.data(), aim.data(), ear.data(), ground.data(),
                     target.data(), rig->Rig(), rig->Pose(), nullptr, rig->World());
            ASSERT_TRUE(PoseIsFinite(*rig));
        }
        const Vector aimTarget = random.Next(neck, chain);
        // Picks the chest, neck or head. The eyes are never aimed, though a target may lie on
        // them.
        IKAimBone(chain[random.Below(3)], aim.data(), aimTarget.data(), neck.Rig(), neck.Pose(), nullptr, neck.World());
        ASSERT_TRUE(PoseIsFinite(neck));
    }
}
} // namespace
