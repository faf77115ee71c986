#include "foundation/core/ThreadingMode.h"

#include <atomic>

namespace
{
std::atomic<ThreadingMode> g_threadingMode{ThreadingMode::Threaded};
}

ThreadingMode GetThreadingMode()
{
    return g_threadingMode.load(std::memory_order_acquire);
}

ThreadingMode SetThreadingMode(ThreadingMode mode)
{
    return g_threadingMode.exchange(mode, std::memory_order_acq_rel);
}
