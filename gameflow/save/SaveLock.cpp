/*
 * Builds the one shared save lock on its first use, thread-safely.
 */
#include "gameflow/save/SaveLock.h"

#include "foundation/core/CriticalSection.h"

SynchronizationPrimitive& SaveDataLock()
{
    static CriticalSection lock;
    return lock;
}
