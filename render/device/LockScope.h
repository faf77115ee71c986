#pragma once

#include "foundation/core/SynchronizationPrimitive.h"

// Holds a lock for the rest of the enclosing block.
class LockScope
{
public:
    explicit LockScope(SynchronizationPrimitive& lock) : m_lock(lock) { m_lock.Lock(); }
    ~LockScope() { m_lock.Unlock(); }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    SynchronizationPrimitive& m_lock;
};
