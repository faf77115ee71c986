/*
 * Puts a time limit on waits for semaphores, handles and polled conditions. The limit is one
 * process-wide atomic, read once when a WaitDeadline is made, so changing it leaves existing waits
 * alone. Failed waits end in Fail, which logs at most one line per wait and marks the shared
 * history; later waits on that history then use a zero timeout until Succeeded clears the mark.
 */
#include "foundation/core/BoundedWait.h"

#include "foundation/diagnostics/Log.h"
#include "platform/windows/Clock.h"

#include <mutex>
#include <vector>

namespace
{
std::atomic<std::uint32_t> g_waitLimitMilliseconds{BoundedWait::DEFAULT_LIMIT_MILLISECONDS};
} // namespace

std::uint32_t GetWaitLimitMilliseconds()
{
    return g_waitLimitMilliseconds.load(std::memory_order_acquire);
}

void LeaveToHungThread(const void* object)
{
    // Never destroyed: what it holds stays reachable until the process ends.
    static auto* const leftBehind = new std::vector<const void*>();
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    leftBehind->push_back(object);
}

// The exchange reads the old limit and sets the new one in one step; nested scopes must end in
// reverse order to restore the right values.
ScopedWaitLimit::ScopedWaitLimit(std::uint32_t milliseconds)
    : m_previous(g_waitLimitMilliseconds.exchange(milliseconds, std::memory_order_acq_rel))
{
}

ScopedWaitLimit::~ScopedWaitLimit()
{
    g_waitLimitMilliseconds.store(m_previous, std::memory_order_release);
}

WaitDeadline::WaitDeadline()
    : m_limitMilliseconds(GetWaitLimitMilliseconds())
    , m_end(std::chrono::steady_clock::now() + std::chrono::milliseconds(m_limitMilliseconds))
{
}

bool WaitDeadline::HasPassed() const
{
    return std::chrono::steady_clock::now() >= m_end;
}

std::uint32_t WaitDeadline::RemainingMilliseconds() const
{
    // Rounded up, so that a remaining 0.4 ms reads as 1 and 0 is returned only once the end is
    // reached.
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(m_end - std::chrono::steady_clock::now());
    return remaining.count() > 0 ? static_cast<std::uint32_t>(remaining.count()) : 0;
}

BoundedWait::BoundedWait(const char* what, WaitHistory* history)
    : m_what(what)
    , m_history(history)
    , m_onlyLook(history != nullptr && history->HasGivenUp())
{
}

bool BoundedWait::For(Semaphore& semaphore, std::int32_t spinMicroseconds)
{
    if (semaphore.Wait(spinMicroseconds, RemainingMilliseconds()))
        return Succeeded();
    return Fail(nullptr);
}

bool BoundedWait::For(HANDLE handle)
{
    if (WaitForSingleObject(handle, RemainingMilliseconds()) != WAIT_TIMEOUT)
        return Succeeded();
    return Fail(nullptr);
}

bool BoundedWait::HasExpired()
{
    return !KeepWaiting();
}

void BoundedWait::GiveUp(const char* reason)
{
    Fail(reason);
}

std::uint32_t BoundedWait::RemainingMilliseconds() const
{
    return m_onlyLook ? 0 : m_deadline.RemainingMilliseconds();
}

bool BoundedWait::KeepWaiting()
{
    // Once given up, a wait stays given up, so asking again neither waits nor logs.
    if (m_reported)
        return false;
    if (!m_onlyLook && !m_deadline.HasPassed())
        return true;
    return Fail(nullptr);
}

bool BoundedWait::Succeeded()
{
    if (m_history != nullptr)
        m_history->m_gaveUp.store(false, std::memory_order_release);
    return true;
}

bool BoundedWait::Fail(const char* reason)
{
    if (m_reported)
        return false;
    // Set before the early return below, so a wait that only looks is finished after one failure
    // as well.
    m_reported = true;
    // A thing that hung before and still does was reported then.
    if (m_onlyLook)
        return false;
    if (m_history != nullptr)
        m_history->m_gaveUp.store(true, std::memory_order_release);
    if (reason != nullptr)
        LogError("%s: %s\n", m_what, reason);
    else
        LogError("%s: gave up waiting after %u ms\n", m_what, GetLimitMilliseconds());
    return false;
}

void BoundedWait::PollSleep(std::uint32_t milliseconds)
{
    Sleep(milliseconds);
}
