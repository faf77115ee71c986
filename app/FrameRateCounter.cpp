/*
 * Publishes a frame-time average only when a window fills; in between, readers keep seeing the
 * previous window's result.
 */
#include "app/FrameRateCounter.h"

FrameRateCounter::FrameRateCounter(float window) : m_window(window)
{
}

void FrameRateCounter::Update(float lastFrameTime)
{
    m_lastFrameTime = lastFrameTime;
    ++m_frames;
    m_accumulated += lastFrameTime;
    if (m_accumulated >= m_window)
    {
        m_averageFrameTime = m_accumulated / static_cast<float>(m_frames);
        m_frames = 0;
        m_accumulated = 0.0f;
    }
}
