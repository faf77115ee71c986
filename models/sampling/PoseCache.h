#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"

namespace anim
{
struct gr2_local_pose;
struct gr2_pose_cache;
} // namespace anim
class StateGraphSampler;

// The engine's pool of the local poses that state-graph sampling needs (one per blend input and
// transition every frame): StateGraphSampler takes its poses from it and gives them back before it
// returns. Shared by count between the characters that sample on one thread; freed with every pose it
// holds when the last reference goes.
//
//   auto* cache = new PoseCache;
//   hans.Update(frameSeconds);
//   hans.Sample(*world, *cache, nullptr);
//   cache->Release();
class PoseCache : public ReferenceCounted, public NonCopyable
{
public:
    PoseCache();
    ~PoseCache() override;

    anim::gr2_pose_cache* GetGr2Cache() const { return m_cache; }

    // The sampler's graph sampled at its instance's time into a pose of this cache (given back with
    // Release), or null when the graph yields no pose.
    anim::gr2_local_pose* Sample(const StateGraphSampler& sampler);
    void Release(anim::gr2_local_pose* pose);
    // Drops a reference on the cache itself.
    using ReferenceCounted::Release;
    // Takes back every pose handed out.
    void ReleaseAll();

private:
    anim::gr2_pose_cache* m_cache;
};
