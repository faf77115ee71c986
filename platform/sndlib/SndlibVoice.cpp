/*
 * Keeps one sound's status and position in step with a clock that the caller supplies. Stop, End
 * and SetPosition run Advance first, so elapsed time is booked under the old state before anything
 * changes. Advance turns elapsed time into passes through the file and hands the end to Finish,
 * which sets the status and passes the time back.
 */
#include "platform/sndlib/SndlibVoice.h"

#include <cmath>


void SndlibVoice::Bind(const std::string& file, std::uint32_t lengthMs, bool hasFile)
{
    m_file = file;
    m_lengthMs = lengthMs;
    m_positionMs = 0.0;
    m_loopsPlayed = 0;
    m_status = hasFile ? SNDLIB_STATUS_DONE : SNDLIB_STATUS_FREE;
}

void SndlibVoice::Start(double nowMs)
{
    m_positionMs = 0.0;
    m_loopsPlayed = 0;
    m_lastMs = nowMs;
    m_status = SNDLIB_STATUS_PLAYING;
}

void SndlibVoice::Stop(double nowMs)
{
    Advance(nowMs);
    if (m_status == SNDLIB_STATUS_PLAYING)
        m_status = SNDLIB_STATUS_STOPPED;
}

void SndlibVoice::Resume(double nowMs)
{
    if (m_status != SNDLIB_STATUS_STOPPED)
        return;
    // Advance counts from m_lastMs, so moving it here keeps the time spent halted out of the
    // position.
    m_lastMs = nowMs;
    m_status = SNDLIB_STATUS_PLAYING;
}

void SndlibVoice::End(double nowMs)
{
    Advance(nowMs);
    if (m_status == SNDLIB_STATUS_PLAYING || m_status == SNDLIB_STATUS_STOPPED)
        m_status = SNDLIB_STATUS_DONE;
}

void SndlibVoice::SetPosition(double nowMs, std::uint32_t positionMs)
{
    Advance(nowMs);
    m_positionMs = static_cast<double>(positionMs < m_lengthMs ? positionMs : m_lengthMs);
}

std::optional<double> SndlibVoice::Advance(double nowMs)
{
    if (m_status != SNDLIB_STATUS_PLAYING)
        return std::nullopt;
    const double startMs = m_lastMs;
    // A rate of zero or below holds the position, yet m_lastMs still moves on, so that time is not
    // made up later.
    const double elapsedMs = rate > 0.0f ? (nowMs - startMs) * static_cast<double>(rate) : 0.0;
    m_lastMs = nowMs;
    // Must stay ahead of the division by length below.
    if (m_lengthMs == 0)
        return m_isStream ? std::nullopt : std::optional<double>(Finish(startMs));

    const double length = static_cast<double>(m_lengthMs);
    const double startPosition = m_positionMs;
    const double reached = startPosition + elapsedMs;
    if (reached < length)
    {
        m_positionMs = reached;
        return std::nullopt;
    }
    // With length 1000, position 900 and 1300 ms at rate 1, reached is 2200: two passes, and the
    // wrapped position is 200.
    const double passes = std::floor(reached / length);
    const double passesLeft = static_cast<double>(loopCount - m_loopsPlayed);
    // A loopCount of zero or less skips this branch and loops without end.
    if (loopCount > 0 && passes >= passesLeft)
    {
        // Played out in this step: at the end of the last pass, at its own point in time.
        m_loopsPlayed = loopCount;
        m_positionMs = length;
        // With two passes left, length 1000 and position 900, distance is 1100; at rate 2 the end
        // falls 550 ms after startMs.
        const double distance = passesLeft * length - startPosition;
        return Finish(startMs + (distance > 0.0 ? distance / static_cast<double>(rate) : 0.0));
    }
    if (loopCount > 0)
        m_loopsPlayed += static_cast<std::int32_t>(passes);
    m_positionMs = reached - passes * length;
    return std::nullopt;
}

double SndlibVoice::Finish(double atMs)
{
    m_status = SNDLIB_STATUS_DONE;
    return atMs;
}
