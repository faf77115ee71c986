#pragma once

#include "platform/windows/Clock.h"

#include <atomic>
#include <mutex>

// A clock that moves only when told to. While it lives it is the services layer's clock; destroying it
// puts the previous clock back.
//
//   ManualClock clock;
//   clock.SetLocalTime({2026, 12, 0, 13, 9, 5, 7, 250});
//   clock.AdvanceMilliseconds(16);
//
// Sleep returns at once after advancing the counter by the time asked for, so code that sleeps in a
// polling loop keeps polling without waiting on the wall clock.
class ManualClock final : public Clock
{
public:
    static constexpr std::int64_t FREQUENCY = 1000000; // one tick per microsecond

    ManualClock();
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void AdvanceTicks(std::int64_t ticks);
    void AdvanceMilliseconds(std::int64_t milliseconds);
    void SetLocalTime(const SYSTEMTIME& time);

    std::int64_t PerformanceCounter() override;
    std::int64_t PerformanceFrequency() override;
    SYSTEMTIME LocalTime() override;
    void Sleep(std::uint32_t milliseconds) override;

private:
    Clock* m_previous;
    std::atomic<std::int64_t> m_counter{0};
    std::mutex m_localTimeLock;
    SYSTEMTIME m_localTime{2000, 1, 6, 1, 0, 0, 0, 0};
};
