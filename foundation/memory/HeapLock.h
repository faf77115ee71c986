#pragma once

#include <atomic>
#include <cstdint>
#include <sys/single_threaded.h>

// The lock of a heap's general blocks. Re-entrant like CriticalSection: the owning thread may lock it
// again and unlocks it as often. Taking and releasing it cost one atomic operation each and no call while
// no other thread wants it, since every allocation and free of a general block takes it, and no atomic
// operation at all while the process has a single thread (as the C library's own locks do); a thread that
// finds it held spins a little, then sleeps until the holder lets it go.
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
        if (__libc_single_threaded)
            m_state.store(Free, std::memory_order_relaxed);
        else if (m_state.exchange(Free, std::memory_order_release) == Contended)
            [[unlikely]] Wake();
    }

private:
    static constexpr std::uint32_t Free = 0;
    static constexpr std::uint32_t Held = 1;
    // Held, and a thread may be asleep waiting for it.
    static constexpr std::uint32_t Contended = 2;

    // An address no other living thread has: what the owner field holds.
    static const void* ThreadTag()
    {
        static constinit thread_local char tag = 0;
        return &tag;
    }
    void Wait();
    void Wake();

    std::atomic<std::uint32_t> m_state{Free};
    // Written by the owner only.
    std::uint32_t m_depth = 0;
    std::atomic<const void*> m_owner{nullptr};
};
