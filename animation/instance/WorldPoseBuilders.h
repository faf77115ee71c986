#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct skeleton;
struct gr2_world_pose;

// How model sampling builds world poses: two builders, the world-pose module's own (WorldPose.h) unless
// others are installed (tests and benchmarks install recording or reference builders).
//
//   InstallWorldPoseBuilders({&BuildWorldPoseLOD, &BuildRestWorldPose});

struct WorldPoseBuilders
{
    // World (and composite) matrices of bones [first, first + count): from the local pose for the valid
    // range [firstValid, firstValid + validCount), from the rest transforms beyond it.
    void (*BuildWorldPoseLOD)(const skeleton& rig, std::int32_t first, std::int32_t count, std::int32_t firstValid,
                              std::int32_t validCount, const gr2_local_pose& pose, const float* offset,
                              gr2_world_pose& world);
    // The same from the rest transforms only.
    void (*BuildRestWorldPose)(const skeleton& rig, std::int32_t first, std::int32_t count, const float* offset,
                               gr2_world_pose& world);
};

// A null builder puts the world-pose module's back in its place.
void InstallWorldPoseBuilders(const WorldPoseBuilders& builders);
const WorldPoseBuilders& GetWorldPoseBuilders();
} // namespace anim
