#include "models/sampling/StateGraphSampler.h"

#include "animation/mirror/MirrorSpecification.h"
#include "animation/pose/PoseBlending.h"
#include "animation/pose/WorldPose.h"
#include "animation/records/ModelRecords.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/MirrorSpecification.h"
#include "models/gr2/StateGraphData.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/WorldPose.h"
#include "models/stategraph/StateGraphMachine.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/nodes/Node.h"

namespace
{
stategraph::character_instance* CreateInstance(StateGraphData& data, const ModelData& target, const char* setName,
                                               float startTime)
{
    const std::int32_t setIndex = setName != nullptr ? data.FindAnimationSet(setName) : 0;
    if (setIndex < 0)
        return nullptr;
    return StateGraphCreateCharacterInstance(data.GetCharacterInfo(), startTime, setIndex, target.Get());
}
} // namespace

StateGraphSampler::StateGraphSampler(StateGraphData& data, const ModelData& target, const char* animationSetName)
    : m_data(&data), m_model(target)
{
    m_data->AddReference();
    m_instance = CreateInstance(data, target, animationSetName, m_time);
}

StateGraphSampler::~StateGraphSampler()
{
    StateGraphReleaseCharacterInstance(m_instance);
    m_data->Release();
}

void StateGraphSampler::Update(float seconds)
{
    m_pendingStep = seconds;
    m_time += seconds;
}

local_pose* StateGraphSampler::AdvanceAndSample(PoseCache& cache, const MirrorSpecification* mirror)
{
    if (m_instance == nullptr || !m_model.IsValid() || m_model->Skeleton == nullptr)
        return nullptr;
    StateGraphAdvanceTime(m_instance, m_pendingStep);
    m_pendingStep = 0.0f;
    local_pose* pose = cache.Sample(*this);
    if (pose != nullptr && mirror != nullptr)
        ReflectLocalPose(mirror->GetGr2Specification(), m_model->Skeleton, pose);
    return pose;
}

void StateGraphSampler::SampleLocal(LocalPose& pose, PoseCache& cache, const MirrorSpecification* mirror)
{
    local_pose* sampled = AdvanceAndSample(cache, mirror);
    if (sampled == nullptr)
        return;
    CopyLocalPose(*sampled, *pose.GetGr2Pose());
    cache.Release(sampled);
}

void StateGraphSampler::Sample(WorldPose& world, PoseCache& cache, const MirrorSpecification* mirror)
{
    local_pose* sampled = AdvanceAndSample(cache, mirror);
    if (sampled == nullptr)
        return;
    ComputeWorldPose(*m_model->Skeleton, 0, m_model.GetBoneCount(), *sampled, nullptr, *world.GetGr2Pose());
    cache.Release(sampled);
}

void StateGraphSampler::Rebind(const char* animationSetName)
{
    StateGraphReleaseCharacterInstance(m_instance);
    m_instance = CreateInstance(*m_data, m_model, animationSetName, m_time);
}

StateGraphMachine StateGraphSampler::GetStateMachine() const
{
    return {m_instance != nullptr ? m_instance->StateMachine : nullptr, m_data->GetFile()};
}
