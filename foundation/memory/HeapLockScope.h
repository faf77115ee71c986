#pragma once

#include "foundation/core/CriticalSection.h"

// Holds a heap's or a pool's lock for the lifetime of the scope.
class HeapLockScope
{
public:
    explicit HeapLockScope(CriticalSection& lock) : m_lock(lock) { m_lock.Lock(); }
    ~HeapLockScope() { m_lock.Unlock(); }
    HeapLockScope(const HeapLockScope&) = delete;
    HeapLockScope& operator=(const HeapLockScope&) = delete;

private:
    CriticalSection& m_lock;
};
