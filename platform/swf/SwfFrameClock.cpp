/*
 * Spaces movie frames in whole counter ticks and carries the leftover fraction between frames.
 */
#include "platform/swf/SwfFrameClock.h"

#include "platform/swf/SwfFormat.h"

void SwfFrameClock::Start(std::int64_t now, std::uint32_t rate, std::int64_t frequency)
{
    m_started = rate > 0;
    m_rate = rate;
    if (!m_started)
        return;
    const std::int64_t ticksTimesRate = frequency * SwfFormat::FRAME_RATE_ONE;
    // With 1000 ticks a second and a rate of 7680 (30 frames a second), 256000 / 7680 gives 33
    // ticks and fraction 2560.
    m_period = ticksTimesRate / rate;
    m_fraction = ticksTimesRate % rate;
    m_remainder = 0;
    // MAXIMUM_BACKLOG - 1 frame periods, the carried fractions rounded up.
    const std::int64_t frames = MAXIMUM_BACKLOG - 1;
    m_backlog = frames * m_period + (frames * m_fraction + rate - 1) / rate;
    m_due = now;
    Advance(now);
}

bool SwfFrameClock::IsDue(std::int64_t now) const
{
    return m_started && now >= m_due;
}

void SwfFrameClock::Advance(std::int64_t now)
{
    m_due += m_period;
    m_remainder += m_fraction;
    // Three fractions of 2560 make up 7680, so each third frame lasts 34 ticks instead of 33.
    if (m_remainder >= m_rate)
    {
        m_remainder -= m_rate;
        ++m_due;
    }
    // Frames still due after the one just run: at most MAXIMUM_BACKLOG.
    if (now - m_due > m_backlog)
    {
        m_due = now - m_backlog;
        m_remainder = 0;
    }
}
