/*
 * Measures a wait with the performance counter and logs its length at intervals from inside the
 * caller's poll loop.
 */
#include "foundation/core/WaitWatchdog.h"

#include "foundation/diagnostics/Log.h"
#include "platform/windows/Clock.h"

WaitWatchdog::WaitWatchdog(const char* what) : m_what(what)
{
    QueryPerformanceFrequency(&m_frequency);
    QueryPerformanceCounter(&m_start);
}

void WaitWatchdog::Check()
{
    const std::uint32_t seconds = GetSeconds();
    if (seconds < m_nextReport)
        return;
    Log("%s: still waiting after %u s\n", m_what, seconds);
    // Counted from this report, not from a fixed grid: a first Check at 7 s puts the next report
    // at 12 s.
    m_nextReport = seconds + REPORT_SECONDS;
}

std::uint32_t WaitWatchdog::GetSeconds() const
{
    std::int64_t now = 0;
    QueryPerformanceCounter(&now);
    return m_frequency > 0 ? static_cast<std::uint32_t>((now - m_start) / m_frequency) : 0;
}
