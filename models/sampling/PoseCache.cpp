#include "models/sampling/PoseCache.h"

#include "animation/pose/PosePool.h"
#include "models/sampling/StateGraphSampler.h"
#include "stategraph/character/CharacterInstance.h"

PoseCache::PoseCache() : m_cache(stategraph::MakePosePool()) {}

PoseCache::~PoseCache()
{
    DestroyPosePool(m_cache);
}

stategraph::local_pose* PoseCache::Sample(const StateGraphSampler& sampler)
{
    return StateGraphSampleAnimationExact(sampler.GetInstance(), m_cache);
}

void PoseCache::Release(stategraph::local_pose* pose)
{
    ReturnPooledPose(m_cache, pose);
}

void PoseCache::ReleaseAll()
{
    ReturnAllPooledPoses(m_cache);
}
