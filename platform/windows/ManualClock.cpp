/*
 * Installs itself as the current clock and restores the previous one at the end, so nested clocks
 * must be destroyed in reverse order. The counter and the local time are independent: advancing
 * one leaves the other unchanged.
 */
#include "platform/windows/ManualClock.h"

#include <thread>

ManualClock::ManualClock()
    : m_previous(InstallClock(this))
{
}

ManualClock::~ManualClock()
{
    InstallClock(m_previous);
}

void ManualClock::AdvanceTicks(std::int64_t ticks)
{
    m_counter.fetch_add(ticks, std::memory_order_relaxed);
}

void ManualClock::AdvanceMilliseconds(std::int64_t milliseconds)
{
    // Multiplying before dividing keeps whole ticks: 16 ms give 16 * 1000000 / 1000 = 16000.
    AdvanceTicks(milliseconds * FREQUENCY / 1000);
}

void ManualClock::SetLocalTime(const SYSTEMTIME& time)
{
    std::lock_guard<std::mutex> lock(m_localTimeLock);
    m_localTime = time;
}

std::int64_t ManualClock::PerformanceCounter()
{
    return m_counter.load(std::memory_order_relaxed);
}

std::int64_t ManualClock::PerformanceFrequency()
{
    return FREQUENCY;
}

SYSTEMTIME ManualClock::LocalTime()
{
    std::lock_guard<std::mutex> lock(m_localTimeLock);
    return m_localTime;
}

void ManualClock::Sleep(std::uint32_t milliseconds)
{
    AdvanceMilliseconds(milliseconds);
    std::this_thread::yield();
}
