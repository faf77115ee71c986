/*
 * Hands every caller the same mutex, constructed on the first call.
 */
#include "animation/runtime/AnimationRuntimeLock.h"

namespace anim
{
std::recursive_mutex& AnimationRuntimeLock()
{
    static std::recursive_mutex lock;
    return lock;
}
} // namespace anim
