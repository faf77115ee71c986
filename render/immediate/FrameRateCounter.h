#pragma once

#include <cstdint>

// Frame times for the developer overlay: the last frame's and their average over a period.
class FrameRateCounter
{
public:
    // The application averages over 0.25 seconds.
    explicit FrameRateCounter(float averagingPeriod);

    // Takes the TimeInfo's measured (raw) frame time; once per frame.
    void Update();
    // A dark band along the bottom of the back buffer with the last and the average frame time and
    // rate; nothing before both are known.
    void Draw() const;

    float GetLastFrameTime() const { return m_lastFrameTime; }
    std::int32_t GetFramesCounted() const { return m_framesCounted; }
    float GetAccumulatedTime() const { return m_accumulatedTime; }
    float GetAverageFrameTime() const { return m_averageFrameTime; }

private:
    float m_lastFrameTime = 0.0f;
    std::int32_t m_framesCounted = 0;
    float m_accumulatedTime = 0.0f;
    float m_averagingPeriod;
    float m_averageFrameTime = 0.0f;
};
