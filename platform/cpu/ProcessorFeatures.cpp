#include "platform/cpu/ProcessorFeatures.h"

#include <atomic>

namespace
{
constexpr int NoOverride = -1;

std::atomic<int>& OverrideState()
{
    static std::atomic<int> state{NoOverride};
    return state;
}

bool DetectedSse()
{
#if defined(__x86_64__)
    return __builtin_cpu_supports("sse");
#else
    return false;
#endif
}
} // namespace

bool ProcessorHasSse()
{
    const int forced = OverrideState().load(std::memory_order_acquire);
    return forced == NoOverride ? DetectedSse() : forced != 0;
}

ProcessorFeaturesOverride::ProcessorFeaturesOverride(bool hasSse)
    : m_previous(OverrideState().exchange(hasSse && DetectedSse() ? 1 : 0, std::memory_order_acq_rel))
{
}

ProcessorFeaturesOverride::~ProcessorFeaturesOverride()
{
    OverrideState().store(m_previous, std::memory_order_release);
}
