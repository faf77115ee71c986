/*
 * Holds the process-wide choice between threaded and inline work, and tells one observer when a
 * thread's outermost inline scope opens and closes.
 */
#include "foundation/core/ThreadingMode.h"

#include <atomic>
#include <cstdint>

namespace
{
std::atomic<ThreadingMode> g_threadingMode{ThreadingMode::Threaded};
InlineWorkObserver g_inlineWorkObserver = nullptr;
void* g_inlineWorkContext = nullptr;
constinit thread_local std::int32_t t_inlineWorkDepth = 0;

void ReportInlineWork(bool begins)
{
    if (g_inlineWorkObserver != nullptr)
        g_inlineWorkObserver(g_inlineWorkContext, begins);
}
} // namespace

ThreadingMode GetThreadingMode()
{
    return g_threadingMode.load(std::memory_order_acquire);
}

ThreadingMode SetThreadingMode(ThreadingMode mode)
{
    return g_threadingMode.exchange(mode, std::memory_order_acq_rel);
}

void SetInlineWorkObserver(InlineWorkObserver observer, void* context)
{
    g_inlineWorkObserver = observer;
    g_inlineWorkContext = context;
}

InlineWorkScope::InlineWorkScope()
{
    // The old depth is tested: a scope nested in another takes it from 1 to 2 and reports nothing,
    // so begin and end reports stay paired on each thread.
    if (t_inlineWorkDepth++ == 0)
        ReportInlineWork(true);
}

InlineWorkScope::~InlineWorkScope()
{
    if (--t_inlineWorkDepth == 0)
        ReportInlineWork(false);
}
