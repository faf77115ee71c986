/*
 * Runs time off a tick counter instead of the system's clock: sleeps and presented frames push the
 * counter on, and the local time is the start time plus the counter. OnFrameStart notes where a
 * frame began, and the first OnFramePresented after it rounds the counter up to a whole number of
 * frames from there. The counter is atomic because sleeps may come from several threads; the frame
 * fields are plain, so both frame calls belong on one thread. Clocks that overlap must be
 * destroyed in reverse order, since each puts back the one it found.
 */
#include "platform/windows/ReplayClock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
using Milliseconds = std::chrono::duration<std::int64_t, std::milli>;

std::int64_t ToMilliseconds(const SYSTEMTIME& time)
{
    const std::chrono::sys_days day{std::chrono::year{time.year} / std::chrono::month{time.month} /
                                    std::chrono::day{time.day}};
    const Milliseconds ofDay = std::chrono::hours{time.hour} + std::chrono::minutes{time.minute} +
                               std::chrono::seconds{time.second} + Milliseconds{time.milliseconds};
    return (std::chrono::time_point_cast<Milliseconds>(day) + ofDay).time_since_epoch().count();
}

SYSTEMTIME FromMilliseconds(std::int64_t milliseconds)
{
    const std::chrono::sys_time<Milliseconds> point{Milliseconds{milliseconds}};
    // Rounds down, not towards zero, so that times before 1970 split correctly: -1 ms becomes
    // 1969-12-31 and 23:59:59.999.
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(point);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss<Milliseconds> ofDay{point - day};
    SYSTEMTIME time;
    time.year = static_cast<std::uint16_t>(static_cast<int>(date.year()));
    time.month = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
    time.dayOfWeek = static_cast<std::uint16_t>(std::chrono::weekday{day}.c_encoding());
    time.day = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
    time.hour = static_cast<std::uint16_t>(ofDay.hours().count());
    time.minute = static_cast<std::uint16_t>(ofDay.minutes().count());
    time.second = static_cast<std::uint16_t>(ofDay.seconds().count());
    time.milliseconds = static_cast<std::uint16_t>(ofDay.subseconds().count());
    return time;
}
} // namespace

ReplayClock::ReplayClock(const SYSTEMTIME& start)
    : m_previous(InstallClock(this)), m_startMilliseconds(ToMilliseconds(IsValidTime(start) ? start : DEFAULT_START))
{
}

ReplayClock::~ReplayClock()
{
    InstallClock(m_previous);
}

bool ReplayClock::IsValidTime(const SYSTEMTIME& time)
{
    const std::chrono::year_month_day date{std::chrono::year{time.year}, std::chrono::month{time.month},
                                           std::chrono::day{time.day}};
    return time.year >= 1601 && time.year <= 30827 && date.ok() && time.hour < 24 && time.minute < 60 &&
           time.second < 60 && time.milliseconds < 1000;
}

std::int64_t ReplayClock::PerformanceCounter()
{
    return m_counter.load(std::memory_order_acquire);
}

std::int64_t ReplayClock::PerformanceFrequency()
{
    return FREQUENCY;
}

SYSTEMTIME ReplayClock::LocalTime()
{
    // Multiplying before dividing keeps the part of a second: 10000 ticks give 16 ms, the fraction
    // dropped.
    return FromMilliseconds(m_startMilliseconds + PerformanceCounter() * 1000 / FREQUENCY);
}

void ReplayClock::Sleep(std::uint32_t milliseconds)
{
    m_counter.fetch_add(static_cast<std::int64_t>(milliseconds) * (FREQUENCY / 1000), std::memory_order_acq_rel);
    std::this_thread::yield();
}

void ReplayClock::OnFrameStart()
{
    m_frameStart = PerformanceCounter();
    m_frameRunning = true;
}

void ReplayClock::OnFramePresented()
{
    // Only the first present of a frame ends it.
    if (!m_frameRunning)
        return;
    m_frameRunning = false;
    std::int64_t now = PerformanceCounter();
    std::int64_t end = 0;
    // A failed exchange reloads now, so a sleep that another thread adds meanwhile is counted in
    // the next try, not overwritten.
    do
    {
        // Rounds up to whole frames, at least one: 0 ticks used give 1 frame, 10000 also 1, 12000
        // (a 20 ms sleep) give 2.
        const std::int64_t frames = std::max<std::int64_t>(1, (now - m_frameStart + FRAME_TICKS - 1) / FRAME_TICKS);
        end = m_frameStart + frames * FRAME_TICKS;
    } while (!m_counter.compare_exchange_weak(now, end, std::memory_order_acq_rel));
}
