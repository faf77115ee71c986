#pragma once

#include "platform/windows/KernelObject.h"

#include <atomic>
#include <cstdint>

// A counting semaphore whose count never exceeds its initial count + 1: created with 0, a second
// release before a wait is lost.
//
// The count lives in an atomic beside the system object rather than in it: on this system the services
// layer's semaphore is a mutex and a condition variable, so every release and every wait through it
// would take a lock and, for a waiter, a wake-up in the kernel, on hand-overs made once per queued task
// and per drawn vertex-buffer copy. So a release nobody waits for and a wait that finds a count never
// enter the system object. A wait that finds none spins a few microseconds before it blocks (a
// hand-over to a thread that is about to finish costs less than a sleep and a wake-up), and a release
// calls the system object only to wake a blocked waiter. The counting is the system semaphore's.
class Semaphore
{
public:
    // How long Wait spins before it blocks: long enough to meet a thread that releases within a few
    // microseconds, short enough not to take much from a thread that shares the processor.
    static constexpr std::int32_t DEFAULT_SPIN_MICROSECONDS = 10;

    explicit Semaphore(std::int32_t initial);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Adds one to the count unless it is at its maximum.
    void Release();
    // Takes one from the count, waiting as long as it is 0.
    void Wait() { Wait(DEFAULT_SPIN_MICROSECONDS); }
    // Like Wait, spinning up to spinMicroseconds (0: none) before it blocks; a thread that expects a
    // release soon and has nothing else to do (an idle worker) spins longer.
    void Wait(std::int32_t spinMicroseconds);
    // Like Wait, but gives up after timeoutMilliseconds (INFINITE: never): false, and no count taken.
    bool Wait(std::int32_t spinMicroseconds, std::uint32_t timeoutMilliseconds);
    // Takes one from the count if that needs no waiting.
    bool TryWait();
    // Destroys the system object; the semaphore is unusable afterwards (waits return at once and grant
    // nothing, releases do nothing).
    void Close();

private:
    bool SpinForCount(std::int32_t spinMicroseconds);

    // The count when positive; when negative, minus the number of threads blocked on m_handle.
    std::atomic<std::int32_t> m_count;
    const std::int32_t m_maximum;
    // Blocks the waiters that found no count; released once per waiter to wake.
    HANDLE m_handle;
};
