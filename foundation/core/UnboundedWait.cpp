/*
 * Waits in two steps: first for the time left before the deadline, then, after one logged error,
 * without limit.
 */
#include "foundation/core/UnboundedWait.h"

#include "foundation/diagnostics/Log.h"
#include "platform/windows/Clock.h"

UnboundedWait::UnboundedWait(const char* what)
    : m_what(what)
{
}

void UnboundedWait::For(Semaphore& semaphore, std::int32_t spinMicroseconds)
{
    // The deadline belongs to the object, so successive waits on it share one limit instead of
    // each getting a new one.
    if (semaphore.Wait(spinMicroseconds, m_deadline.RemainingMilliseconds()))
        return;
    Report();
    semaphore.Wait(spinMicroseconds);
}

void UnboundedWait::For(HANDLE handle)
{
    if (WaitForSingleObject(handle, m_deadline.RemainingMilliseconds()) != WAIT_TIMEOUT)
        return;
    Report();
    WaitForSingleObject(handle, INFINITE);
}

void UnboundedWait::SleepBeforeNextLook(std::uint32_t milliseconds)
{
    LookedAgain();
    Sleep(milliseconds);
}

void UnboundedWait::LookedAgain()
{
    if (m_deadline.HasPassed())
        Report();
}

void UnboundedWait::Report()
{
    if (m_reported)
        return;
    // Keeps a polling caller from logging the error again on every look past the deadline.
    m_reported = true;
    LogError("%s: still waiting after %u ms\n", m_what, m_deadline.GetLimitMilliseconds());
}
