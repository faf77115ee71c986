#pragma once

#include "foundation/core/CriticalSection.h"

// Holds a lock (a heap's, a pool's or any CriticalSection) for the lifetime of the scope.
//
//   HeapLockScope scope(m_lock);
template <typename Lock>
class HeapLockScope
{
public:
    explicit HeapLockScope(Lock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~HeapLockScope() { m_lock.Unlock(); }
    HeapLockScope(const HeapLockScope&) = delete;
    HeapLockScope& operator=(const HeapLockScope&) = delete;

private:
    Lock& m_lock;
};
