/*
 * Swaps the system clock for a ManualClock inside a scope and expects the Windows-style time calls
 * to follow it there, then to answer from the system again, whose date fields must lie in calendar
 * ranges.
 */
#include "platform/windows/ManualClock.h"

#include <gtest/gtest.h>

TEST(Clock, ManualClockReplacesTheSystemClockWhileItLives)
{
    std::int64_t frequency = 0;
    {
        ManualClock clock;
        clock.SetLocalTime({2026, 12, 0, 13, 9, 5, 7, 250});

        std::int64_t counter = -1;
        QueryPerformanceFrequency(&frequency);
        EXPECT_EQ(frequency, ManualClock::FREQUENCY);
        QueryPerformanceCounter(&counter);
        EXPECT_EQ(counter, 0);

        clock.AdvanceMilliseconds(16);
        Sleep(100); // moves the counter instead of waiting
        QueryPerformanceCounter(&counter);
        // Both steps add up: 16 ms + 100 ms = 116 ms, read as 116000, so a millisecond is 1000
        // ticks.
        EXPECT_EQ(counter, 116000);

        SYSTEMTIME time{};
        GetLocalTime(&time);
        EXPECT_EQ(time.year, 2026);
        EXPECT_EQ(time.milliseconds, 250);
    }
    // The inner scope has ended, so the manual clock is already destroyed when this asks again.
    QueryPerformanceFrequency(&frequency);
    EXPECT_EQ(frequency, 1000000000) << "system clock counts nanoseconds";
}

TEST(Clock, SystemTimeIsACalendarDate)
{
    SYSTEMTIME time{};
    GetLocalTime(&time);
    EXPECT_GE(time.year, 2000);
    EXPECT_GE(time.month, 1);
    EXPECT_LE(time.month, 12);
    EXPECT_GE(time.day, 1);
    EXPECT_LE(time.day, 31);
    EXPECT_LE(time.milliseconds, 999);
}
