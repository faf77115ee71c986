#pragma once

#include <mutex>

// The re-entrant lock each heap and pool embeds: a pool asks its heap for a chunk while holding its own
// lock, and the heap's lock is entered again when a chunk comes back during a trim.
class HeapLock
{
public:
    HeapLock() = default;
    HeapLock(const HeapLock&) = delete;
    HeapLock& operator=(const HeapLock&) = delete;

    bool Lock()
    {
        m_mutex.lock();
        return true;
    }
    void Unlock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// Holds a lock for the lifetime of the scope.
template <typename LockType>
class LockScope
{
public:
    explicit LockScope(LockType& lock) : m_lock(lock) { m_lock.Lock(); }
    ~LockScope() { m_lock.Unlock(); }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    LockType& m_lock;
};
