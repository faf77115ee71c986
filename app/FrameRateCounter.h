#pragma once

#include <cstdint>

// The average frame time over windows of a fixed length: every frame adds its measured time; once the
// accumulated time reaches the window, the average becomes accumulated time / frames and both restart.
class FrameRateCounter
{
public:
    explicit FrameRateCounter(float window);

    void Update(float lastFrameTime);

    float GetLastFrameTime() const { return m_lastFrameTime; }
    // 0 until the first window is complete.
    float GetAverageFrameTime() const { return m_averageFrameTime; }

private:
    float m_window;
    float m_lastFrameTime = 0.0f;
    float m_accumulated = 0.0f;
    std::int32_t m_frames = 0;
    float m_averageFrameTime = 0.0f;
};
