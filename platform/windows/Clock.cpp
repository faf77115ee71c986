/*
 * Answers the time, sleep and frame calls by handing each to the installed clock, or to a built-in
 * system clock when none is installed. The choice is one atomic pointer, loaded afresh for each
 * call, so a counter and a frequency are comparable only if the same clock gave both.
 */
#include "platform/windows/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace
{
class SystemClock final : public Clock
{
public:
    std::int64_t PerformanceCounter() override
    {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        // The seconds are widened before the multiplication so the product is formed in 64 bits: 2
        // s and 5 ns give 2000000005.
        return static_cast<std::int64_t>(now.tv_sec) * NANOSECONDS_PER_SECOND + now.tv_nsec;
    }

    std::int64_t PerformanceFrequency() override { return NANOSECONDS_PER_SECOND; }

    SYSTEMTIME LocalTime() override
    {
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        tm local;
        localtime_r(&now.tv_sec, &local);
        SYSTEMTIME time;
        // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
        time.year = static_cast<std::uint16_t>(local.tm_year + 1900);
        time.month = static_cast<std::uint16_t>(local.tm_mon + 1);
        time.dayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
        time.day = static_cast<std::uint16_t>(local.tm_mday);
        time.hour = static_cast<std::uint16_t>(local.tm_hour);
        time.minute = static_cast<std::uint16_t>(local.tm_min);
        // A leap second is reported as the last second of its minute.
        time.second = static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
        // Truncates, so 999999999 ns gives 999 and not 1000.
        time.milliseconds = static_cast<std::uint16_t>(now.tv_nsec / 1000000);
        return time;
    }

    void Sleep(std::uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

private:
    static constexpr std::int64_t NANOSECONDS_PER_SECOND = 1000000000;
};

SystemClock g_systemClock;
std::atomic<Clock*> g_installedClock{nullptr};

Clock& CurrentClock()
{
    // The acquire pairs with the exchange in InstallClock: a thread that sees the new pointer also
    // sees the clock fully built.
    Clock* clock = g_installedClock.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : g_systemClock;
}
} // namespace

Clock* InstallClock(Clock* clock)
{
    // A call that loaded the old pointer earlier may still be running on that clock after this
    // returns.
    return g_installedClock.exchange(clock, std::memory_order_acq_rel);
}

bool QueryPerformanceCounter(std::int64_t* counter)
{
    *counter = CurrentClock().PerformanceCounter();
    return true;
}

bool QueryPerformanceFrequency(std::int64_t* frequency)
{
    *frequency = CurrentClock().PerformanceFrequency();
    return true;
}

void GetLocalTime(SYSTEMTIME* time)
{
    *time = CurrentClock().LocalTime();
}

void Sleep(std::uint32_t milliseconds)
{
    CurrentClock().Sleep(milliseconds);
}

void NotifyFrameStart()
{
    CurrentClock().OnFrameStart();
}

void NotifyFramePresented()
{
    CurrentClock().OnFramePresented();
}
