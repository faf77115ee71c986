#include "animation/lod/LodFade.h"

#include <algorithm>
#include <atomic>

namespace anim
{
namespace
{
std::atomic<float> g_startRatio{DefaultLODBlendStartRatio};
}

LodFade LODBlendRange(float allowedError)
{
    // Written so that an allowed error that is not a number fades nothing, as one of 0 does.
    if (!(allowedError > 0))
        return {0, 0};
    const float start = allowedError * g_startRatio.load(std::memory_order_relaxed);
    return {start, 1.0f / (allowedError - start)};
}

void SetLODBlendStartRatio(float ratio)
{
    // Written so that a ratio that is not a number counts as 0.
    g_startRatio.store(ratio > 0 ? std::min(ratio, 1.0f) : 0.0f, std::memory_order_relaxed);
}

float LODBlendStartRatio()
{
    return g_startRatio.load(std::memory_order_relaxed);
}
} // namespace anim
