/*
 * Keeps one process-wide pair of world-pose builder functions that callers can replace and read
 * back, with neither pointer ever null.
 */
#include "animation/instance/WorldPoseBuilders.h"

#include "animation/pose/WorldPoseMatrices.h"

namespace anim
{
namespace
{
WorldPoseBuilders& Installed()
{
    // Built on the first call, so it is ready even during another file's static initialization.
    static WorldPoseBuilders builders{&ComputeWorldPosePartial, &ComputeRestWorldPose};
    return builders;
}
} // namespace

void InstallWorldPoseBuilders(const WorldPoseBuilders& builders)
{
    Installed().BuildWorldPoseLOD = builders.BuildWorldPoseLOD != nullptr ? builders.BuildWorldPoseLOD : &ComputeWorldPosePartial;
    Installed().BuildRestWorldPose =
        builders.BuildRestWorldPose != nullptr ? builders.BuildRestWorldPose : &ComputeRestWorldPose;
}

const WorldPoseBuilders& GetWorldPoseBuilders()
{
    return Installed();
}
} // namespace anim
