/*
 * Follows a stroke to the right using only the x motion. Update remembers the previous frame's x,
 * so that a single slow frame does not end a tilt, and smooths the speed that GetStrength rates.
 * Begin and End change the state before they notify, so a callback already sees the new one.
 */
#include "input/gestures/TiltGesture.h"

#include "input/gestures/GestureSmoothing.h"

#include <cstdlib>

void TiltGesture::SetEnabled(bool enabled)
{
    if (enabled != m_enabled && m_tilting)
        End();
    m_enabled = enabled;
}

void TiltGesture::Update(float)
{
    if (!m_enabled)
        return;
    const std::int32_t x = ReadMotion().x;
    const std::int32_t previousX = m_lastX;
    m_lastX = x;
    if (!m_tilting)
    {
        if (x >= START_THRESHOLD)
            Begin();
        return;
    }
    // Leftward motion also keeps a tilt going: x = -5 counts as speed 5.
    const std::int32_t speed = std::abs(x);
    const std::int32_t previousSpeed = std::abs(previousX);
    // After a start at 12, a frame of 2 goes on because the previous one was 12; a second 2 ends
    // the tilt.
    if (speed < CONTINUE_THRESHOLD && previousSpeed < CONTINUE_THRESHOLD)
    {
        m_smoothedSpeed = 0.0f;
        End();
        return;
    }
    if (speed < 1 || previousSpeed < 1)
    {
        End();
        return;
    }
    ++m_sampleCount;
    m_smoothedSpeed = SmoothStrokeSpeed(m_smoothedSpeed, static_cast<float>(speed), SPEED_LIMIT);
}

float TiltGesture::GetStrength() const
{
    return StrokeStrength(m_smoothedSpeed, m_sampleCount, SPEED_LIMIT);
}

void TiltGesture::Begin()
{
    m_tilting = true;
    if (m_startCallback.IsBound())
        m_startCallback();
    SendStartEvent();
}

void TiltGesture::End()
{
    m_tilting = false;
    if (m_endCallback.IsBound())
        m_endCallback();
    SendEndEvent();
}
