#include "animation/runtime/AnimationRuntimeLock.h"

std::recursive_mutex& AnimationRuntimeLock()
{
    static std::recursive_mutex lock;
    return lock;
}
