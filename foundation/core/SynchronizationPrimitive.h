#pragma once

#include "foundation/core/NonCopyable.h"

// The lock interface of the engine. Lock returns true when the lock is held; each successful Lock is
// paired with one Unlock on the same thread.
class SynchronizationPrimitive : public NonCopyable
{
public:
    virtual bool Lock() = 0;
    virtual void Unlock() = 0;
};
