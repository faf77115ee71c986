// The two-bone solver on a leg and the look-at solver on a neck of three links, against rebuilding the
// rig's whole world pose from its local pose (the work a character does every frame anyway). Targets
// cycle through a fixed set, so each call starts from the pose the last one left.
#include "animation/ik/InverseKinematics.h"
#include "animation/ik/LookAt.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "tests/support/animation/ChainSkeletons.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

using namespace anim;

namespace
{
using animation_fixtures::PosedRig;

const std::vector<std::vector<float>> LegTargets = {{0, 0.8f, 0}, {0, 1, 1}, {0.7f, 0.9f, 0.4f}, {0, 0, 0.3f}};
const std::vector<std::vector<float>> HeadTargets = {{0, 2, 3}, {3, 2, 1}, {1, 4.5f, 2}, {-2, 3.5f, -1.5f}};

void BM_TwoBoneSolve(benchmark::State& state)
{
    PosedRig leg(animation_fixtures::LegBones());
    const float side[3] = {1, 0, 0};
    const std::int32_t hip = leg.Bone("Hip"), knee = leg.Bone("Knee"), foot = leg.Bone("Foot");
    std::size_t next = 0;
    for (auto _ : state)
    {
        const std::vector<float>& target = LegTargets[next++ % LegTargets.size()];
        benchmark::DoNotOptimize(IKSolveTwoBone(foot, knee, hip, target.data(), side, leg.Rig(), nullptr, leg.Pose(),
                                                leg.World(), 0.1f, 0.5f));
    }
}
BENCHMARK(BM_TwoBoneSolve);

void BM_LookAtThreeLinks(benchmark::State& state)
{
    PosedRig neck(animation_fixtures::NeckBones());
    const float eyes[3] = {0, 0.05f, 0.1f}, forward[3] = {0, 0, 1}, sideways[3] = {1, 0, 0}, up[3] = {0, 1, 0};
    const std::int32_t head = neck.Bone("Head");
    std::size_t next = 0;
    for (auto _ : state)
    {
        const std::vector<float>& target = HeadTargets[next++ % HeadTargets.size()];
        benchmark::DoNotOptimize(IKLookAt(head, 3, 0, eyes, forward, sideways, up, target.data(), neck.Rig(),
                                          neck.Pose(), nullptr, neck.World()));
    }
}
BENCHMARK(BM_LookAtThreeLinks);

// The reference: the neck rig's whole world pose with composites.
void BM_NeckWorldPose(benchmark::State& state)
{
    PosedRig neck(animation_fixtures::NeckBones());
    for (auto _ : state)
    {
        neck.Rebuild();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NeckWorldPose);
} // namespace
