/*
 * Keeps one program-wide pointer to the caller's hooks, atomic so that threads may read it while
 * another stores.
 */
#include "modelfile/conversion/CurveConversionHooks.h"

#include <atomic>

namespace modelfile
{
namespace
{
std::atomic<const CurveConversionHooks*> g_hooks{nullptr};
} // namespace

void SetCurveConversionHooks(const CurveConversionHooks* hooks)
{
    g_hooks.store(hooks);
}

const CurveConversionHooks* GetCurveConversionHooks()
{
    return g_hooks.load();
}
} // namespace modelfile
