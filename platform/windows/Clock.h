#pragma once

#include <cstdint>

// The one source of time of the Windows services layer: the performance counter, the local time of
// day and sleeping. The program runs on the system clock; tests install a ManualClock so that nothing
// depends on the wall clock.

// Calendar time as the services layer reports it (local time of the current time zone).
struct SYSTEMTIME
{
    std::uint16_t year;
    std::uint16_t month;     // 1-12
    std::uint16_t dayOfWeek; // 0 = Sunday
    std::uint16_t day;       // 1-31
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
    std::uint16_t milliseconds;
};

class Clock
{
public:
    virtual ~Clock() = default;

    // Ticks of a monotonic counter and the number of ticks per second.
    virtual std::int64_t PerformanceCounter() = 0;
    virtual std::int64_t PerformanceFrequency() = 0;
    virtual SYSTEMTIME LocalTime() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;

    // Frame pacing: the window's message loop reports each frame it is about to run, the display each
    // frame it shows. The system clock ignores both; a replay clock (ReplayClock.h) paces its time by
    // them.
    virtual void OnFrameStart() {}
    virtual void OnFramePresented() {}
};

// The clock in use. Installing null goes back to the system clock. Returns the previous clock (null
// for the system clock). The caller keeps the installed clock alive while it is installed.
Clock* InstallClock(Clock* clock);

bool QueryPerformanceCounter(std::int64_t* counter);
bool QueryPerformanceFrequency(std::int64_t* frequency);
void GetLocalTime(SYSTEMTIME* time);
void Sleep(std::uint32_t milliseconds);
// Passed on to the clock in use.
void NotifyFrameStart();
void NotifyFramePresented();
