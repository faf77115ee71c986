#pragma once

#include "animation/AnimNamespace.h"

#include <mutex>

// The one lock of the animation runtime's process-wide state: the binding cache, and the shared
// allocators, controls and retargeters that come with it. Characters are bound while game states load on
// their own thread and the main thread animates others, so every operation on that state holds it.
// Re-entrant: an operation may call another that takes it too.
//
//   std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());

namespace anim
{
// Not an entry of Gr2Api: a guard for this program's loading thread, not an operation of the runtime.
std::recursive_mutex& AnimationRuntimeLock();
} // namespace anim
