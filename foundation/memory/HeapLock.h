#pragma once

#include <atomic>
#include <cstdint>
#include <sys/single_threaded.h>

// The lock of a heap's general blocks. Re-entrant like CriticalSection: the owning thread may lock it
// again and unlocks it as often. Every allocation and free of a general block takes it, so it is cheap
// while no other thread wants it: taking it is one atomic operation and no call, releasing it a plain
// store, which lets the block writes before it reach memory in their own time instead of waiting for them
// (a process with a single thread takes it with no atomic operation at all, as the C library's own locks
// do). Since a holder keeps it for one block operation, a thread that finds it held spins a little, then
// gives its processor up until the lock is free; nobody sleeps on it, so releasing it wakes no one.
//
//   HeapLockScope scope(m_lock);   // see HeapLockScope.h
class HeapLock
{
public:
    HeapLock() = default;
    HeapLock(const HeapLock&) = delete;
    HeapLock& operator=(const HeapLock&) = delete;

    [[gnu::always_inline]] void Lock()
    {
        const void* self = ThreadTag();
        if (m_owner.load(std::memory_order_relaxed) == self)
        {
            ++m_depth;
            return;
        }
        // A single thread finds the lock free; once a second thread starts, the process stays marked
        // as having several.
        std::uint32_t expected = Free;
        if (__libc_single_threaded)
            m_state.store(Held, std::memory_order_relaxed);
        else if (!m_state.compare_exchange_strong(expected, Held, std::memory_order_acquire, std::memory_order_relaxed))
            [[unlikely]] Wait();
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
    }

    [[gnu::always_inline]] void Unlock()
    {
        if (--m_depth != 0)
            return;
        m_owner.store(nullptr, std::memory_order_relaxed);
        m_state.store(Free, std::memory_order_release);
    }

private:
    static constexpr std::uint32_t Free = 0;
    static constexpr std::uint32_t Held = 1;

    // An address no other living thread has: what the owner field holds.
    static const void* ThreadTag()
    {
        static constinit thread_local char tag = 0;
        return &tag;
    }
    void Wait();

    std::atomic<std::uint32_t> m_state{Free};
    // Written by the owner only.
    std::uint32_t m_depth = 0;
    std::atomic<const void*> m_owner{nullptr};
};
