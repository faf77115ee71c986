/*
 * Follows a stroke frame by frame from the motion that ReadMotion gives. Update either waits for a
 * motion long enough to begin or, during a stroke, smooths its speed until a frame falls below the
 * continue threshold. Begin and End call their callback first, then send the event.
 */
#include "input/gestures/SwingGesture.h"

#include "input/gestures/GestureSmoothing.h"

#include <cmath>
#include <cstdlib>

void SwingGesture::SetEnabled(bool enabled)
{
    if (enabled != m_enabled && m_swinging)
        End();
    m_enabled = enabled;
}

void SwingGesture::Update(float)
{
    if (!m_enabled)
        return;
    const Motion motion = ReadMotion();
    // 64 bits keep the squares of large motions from overflowing.
    const std::int64_t x = motion.x;
    const std::int64_t y = motion.y;
    const std::int64_t lengthSquared = x * x + y * y;
    if (!m_swinging)
    {
        const std::int64_t start = m_startThreshold;
        // Comparing squares needs no root: a motion of (6, 8) gives 100 and just reaches the
        // threshold of 10.
        if (lengthSquared >= start * start)
            Begin(motion);
        return;
    }
    const float speed = std::sqrt(static_cast<float>(lengthSquared));
    if (speed < static_cast<float>(m_continueThreshold))
    {
        End();
        return;
    }
    ++m_sampleCount;
    m_smoothedSpeed = SmoothStrokeSpeed(m_smoothedSpeed, speed, SPEED_LIMIT);
}

float SwingGesture::GetStrength() const
{
    return StrokeStrength(m_smoothedSpeed, m_sampleCount, SPEED_LIMIT);
}

void SwingGesture::Begin(const Motion& motion)
{
    // On a tie y decides: (8, -8) gives -1.
    const std::int32_t decisive = std::abs(motion.x) > std::abs(motion.y) ? motion.x : motion.y;
    m_direction = decisive > 0 ? 1 : (decisive < 0 ? -1 : 0);
    m_smoothedSpeed = 0.0f;
    m_sampleCount = 0;
    m_swinging = true;
    if (m_startCallback.IsBound())
        m_startCallback();
    SendStartEvent();
}

void SwingGesture::End()
{
    m_swinging = false;
    if (m_endCallback.IsBound())
        m_endCallback();
    SendEndEvent();
}
