#include "animation/instance/WorldPoseBuilders.h"

namespace
{
void LeaveWorldPoseLOD(const skeleton&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const local_pose&,
                       const float*, world_pose&)
{
}

void LeaveRestWorldPose(const skeleton&, std::int32_t, std::int32_t, const float*, world_pose&)
{
}

WorldPoseBuilders& Installed()
{
    static WorldPoseBuilders builders{&LeaveWorldPoseLOD, &LeaveRestWorldPose};
    return builders;
}
} // namespace

void InstallWorldPoseBuilders(const WorldPoseBuilders& builders)
{
    Installed().BuildWorldPoseLOD = builders.BuildWorldPoseLOD != nullptr ? builders.BuildWorldPoseLOD : &LeaveWorldPoseLOD;
    Installed().BuildRestWorldPose =
        builders.BuildRestWorldPose != nullptr ? builders.BuildRestWorldPose : &LeaveRestWorldPose;
}

const WorldPoseBuilders& GetWorldPoseBuilders()
{
    return Installed();
}
