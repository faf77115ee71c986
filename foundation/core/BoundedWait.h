#pragma once

#include "foundation/core/Semaphore.h"
#include "platform/windows/KernelObject.h"

#include <atomic>
#include <chrono>
#include <cstdint>

// A wait that cannot last for ever. Its time starts when it is created; each form returns true when
// what it waits for came in time, and false once the wait limit has passed. The first time a wait
// gives up it reports one line on standard error (and to the log), naming what was waited for:
//
//   "GameApplication: the start-up thread: gave up waiting after 60000 ms"
//
// Giving up suits a wait whose caller then goes on without touching what the other thread uses (it
// leaves it to that thread, refuses new work, or ends the program). A caller that would free or reuse
// it next waits with UnboundedWait instead, which reports at the same limit and keeps waiting.
//
// The limit is real time on the system's monotonic clock, never the services layer's clock, which
// tests drive by hand: a wait must neither end early because a test's clock runs ahead nor last for
// ever because it stands still. Tests shorten the limit with ScopedWaitLimit.
//
// The waits of one object may share a WaitHistory: once one of them has given up, the others only
// look (a thread that hung once is not waited for again, nor reported again) until one finds what it
// waits for.
//
//   BoundedWait wait("GameStateStack: the loader");
//   if (!wait.For(doneSemaphore)) AbandonTheLoad();

// The end of the wait limit in force when it is made, on the system's monotonic clock.
class WaitDeadline
{
public:
    WaitDeadline();

    std::uint32_t GetLimitMilliseconds() const { return m_limitMilliseconds; }
    bool HasPassed() const;
    // 0 once it has passed.
    std::uint32_t RemainingMilliseconds() const;

private:
    const std::uint32_t m_limitMilliseconds;
    const std::chrono::steady_clock::time_point m_end;
};

class WaitHistory
{
public:
    bool HasGivenUp() const { return m_gaveUp.load(std::memory_order_acquire); }

private:
    friend class BoundedWait;
    std::atomic<bool> m_gaveUp{false};
};

class BoundedWait
{
public:
    static constexpr std::uint32_t DEFAULT_LIMIT_MILLISECONDS = 60000;
    // How often Until looks again, unless told otherwise.
    static constexpr std::uint32_t POLL_MILLISECONDS = 1;

    // The text names what is waited for; it must outlive the wait. The limit is the one in force now.
    explicit BoundedWait(const char* what, WaitHistory* history = nullptr);

    // Takes one count of the semaphore (spinning as Semaphore::Wait does before it blocks).
    [[nodiscard]] bool For(Semaphore& semaphore, std::int32_t spinMicroseconds = Semaphore::DEFAULT_SPIN_MICROSECONDS);
    // Waits until the object is signalled.
    [[nodiscard]] bool For(HANDLE handle);
    // Asks done() until it answers true, sleeping pollMilliseconds on the services clock in between
    // (a test's hand-driven clock moves on with each sleep, as the work polled may expect).
    template <typename Done>
    [[nodiscard]] bool Until(Done done, std::uint32_t pollMilliseconds = POLL_MILLISECONDS)
    {
        while (!done())
        {
            if (!KeepWaiting())
                return false;
            PollSleep(pollMilliseconds);
        }
        return Succeeded();
    }

    // For waits that span frames: true once the limit has passed (the first such answer reports).
    [[nodiscard]] bool HasExpired();
    // Ends the wait at once as given up, for a thing known never to come (its thread has ended); the
    // report names the reason instead of the time.
    void GiveUp(const char* reason);

    const char* GetWhat() const { return m_what; }
    // The limit that this wait keeps.
    std::uint32_t GetLimitMilliseconds() const { return m_deadline.GetLimitMilliseconds(); }

private:
    std::uint32_t RemainingMilliseconds() const;
    // False, reported, once the limit has passed (or the history holds a give-up).
    bool KeepWaiting();
    bool Succeeded();
    bool Fail(const char* reason);
    static void PollSleep(std::uint32_t milliseconds);

    const char* m_what;
    WaitHistory* m_history;
    const WaitDeadline m_deadline;
    // A wait whose history has given up before only looks once.
    const bool m_onlyLook;
    bool m_reported = false;
};

// The limit of the waits created from now on.
std::uint32_t GetWaitLimitMilliseconds();

// What a hung thread may still use, left to it by an owner that gave up waiting: kept reachable for the
// rest of the run, so that leak checkers (valgrind, the address sanitizer) see it held on purpose.
void LeaveToHungThread(const void* object);

// Sets the wait limit for its lifetime (tests: a few milliseconds against work that never ends).
class ScopedWaitLimit
{
public:
    explicit ScopedWaitLimit(std::uint32_t milliseconds);
    ~ScopedWaitLimit();
    ScopedWaitLimit(const ScopedWaitLimit&) = delete;
    ScopedWaitLimit& operator=(const ScopedWaitLimit&) = delete;

private:
    std::uint32_t m_previous;
};
