#pragma once

#include <cstdint>

// When a movie's next frame is due, in ticks of the platform clock's performance counter, for a frame
// rate in 8.8 fixed point. Frame times are exact: the fraction of a counter tick is carried from frame
// to frame. A movie that fell far behind has at most MAXIMUM_BACKLOG frames still due after the one it
// runs, so that a caller that ticks while frames are due catches up briefly instead of without end.
//
//   clock.Start(now, movieRate, frequency);
//   while (clock.IsDue(now)) { RunFrame(); clock.Advance(now); }
class SwfFrameClock
{
public:
    static constexpr std::int64_t MAXIMUM_BACKLOG = 8;

    // The first frame is due one frame period after now; a rate of 0 is never due.
    void Start(std::int64_t now, std::uint32_t rate, std::int64_t frequency);
    bool IsDue(std::int64_t now) const;
    // Moves on by one frame period.
    void Advance(std::int64_t now);

private:
    bool m_started = false;
    std::uint32_t m_rate = 0;
    std::int64_t m_due = 0;
    // Ticks per frame: m_period and m_fraction / m_rate.
    std::int64_t m_period = 0;
    std::int64_t m_fraction = 0;
    std::int64_t m_remainder = 0;
    // The time MAXIMUM_BACKLOG - 1 frames take.
    std::int64_t m_backlog = 0;
};
