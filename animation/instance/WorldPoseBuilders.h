#pragma once

#include <cstdint>

struct local_pose;
struct skeleton;
struct world_pose;

// How model sampling reaches the world-pose module: two builders, installed by that module. The empty
// builders installed at start leave a world pose as it is.
//
//   InstallWorldPoseBuilders({&BuildWorldPoseLOD, &BuildRestWorldPose});

struct WorldPoseBuilders
{
    // World (and composite) matrices of bones [first, first + count): from the local pose for the valid
    // range [firstValid, firstValid + validCount), from the rest transforms beyond it.
    void (*BuildWorldPoseLOD)(const skeleton& rig, std::int32_t first, std::int32_t count, std::int32_t firstValid,
                              std::int32_t validCount, const local_pose& pose, const float* offset,
                              world_pose& world);
    // The same from the rest transforms only.
    void (*BuildRestWorldPose)(const skeleton& rig, std::int32_t first, std::int32_t count, const float* offset,
                               world_pose& world);
};

// A null builder puts the empty one back in its place.
void InstallWorldPoseBuilders(const WorldPoseBuilders& builders);
const WorldPoseBuilders& GetWorldPoseBuilders();
