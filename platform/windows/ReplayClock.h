#pragma once

#include "platform/windows/Clock.h"

#include <atomic>
#include <cstdint>

// The clock of a scripted run: time moves with the frames, so a run repeats exactly. While it lives it
// is the services layer's clock; destroying it puts the previous clock back.
//
// Every frame lasts exactly 1/60 s, as on a display that shows 60 frames a second: the counter stands
// at the frame's start when the message loop reports it (OnFrameStart) and moves on to the next
// sixtieth when the frame is shown (OnFramePresented). Sleeping moves the counter on by the time asked
// for at once, without waiting, so polling loops end; a frame that slept for longer than 1/60 s ends at
// the next whole sixtieth after its sleeps. The time of day starts at the given start time and moves
// with the counter.
//
//   ReplayClock clock(ReplayClock::DEFAULT_START);
//   ... the engine's loop runs; frame n starts at (n - 1) / 60 s after the first frame's start
class ReplayClock final : public Clock
{
public:
    static constexpr std::int64_t FREQUENCY = 600000; // ticks per second: a millisecond and a frame are whole
    static constexpr std::int64_t FRAME_TICKS = FREQUENCY / 60;
    // 2026-01-01 12:00:00.000, a Thursday.
    static constexpr SYSTEMTIME DEFAULT_START{2026, 1, 4, 1, 12, 0, 0, 0};

    // The start's day of the week is worked out from its date.
    explicit ReplayClock(const SYSTEMTIME& start = DEFAULT_START);
    ~ReplayClock() override;
    ReplayClock(const ReplayClock&) = delete;
    ReplayClock& operator=(const ReplayClock&) = delete;

    std::int64_t PerformanceCounter() override;
    std::int64_t PerformanceFrequency() override;
    SYSTEMTIME LocalTime() override;
    void Sleep(std::uint32_t milliseconds) override;
    void OnFrameStart() override;
    void OnFramePresented() override;

    // Whether the calendar date and the time of day exist (a year from 1601 to 30827, as the system's
    // calendar time allows).
    static bool IsValidTime(const SYSTEMTIME& time);

private:
    Clock* m_previous;
    std::int64_t m_startMilliseconds; // since 1970-01-01 00:00
    std::atomic<std::int64_t> m_counter{0};
    // The counter at the start of the frame being run, while one runs.
    std::int64_t m_frameStart = 0;
    bool m_frameRunning = false;
};
