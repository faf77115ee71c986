/*
 * Wraps a runtime pose cache: Sample hands out a pose that belongs to the cache, and the caller
 * gives it back to the same cache through Release or ReleaseAll.
 */
#include "models/sampling/PoseCache.h"

#include "animation/api/Gr2PoseApi.h"
#include "models/sampling/StateGraphSampler.h"
#include "stategraph/character/CharacterInstance.h"

PoseCache::PoseCache() : m_cache(Gr2Api::NewPoseCache()) {}

PoseCache::~PoseCache()
{
    Gr2Api::FreePoseCache(m_cache);
}

stategraph::gr2_local_pose* PoseCache::Sample(const StateGraphSampler& sampler)
{
    return StateGraphSampleAnimationExact(sampler.GetInstance(), m_cache);
}

void PoseCache::Release(stategraph::gr2_local_pose* pose)
{
    Gr2Api::ReleaseCachedLocalPose(m_cache, pose);
}

void PoseCache::ReleaseAll()
{
    Gr2Api::ReleaseAllCachedLocalPoses(m_cache);
}
