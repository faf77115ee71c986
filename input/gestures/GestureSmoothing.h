#pragma once

#include <algorithm>
#include <cstdint>

// Moves a smoothed stroke speed halfway towards the frame's speed, limited to the gesture's maximum.
inline float SmoothStrokeSpeed(float smoothed, float speed, float limit)
{
    return smoothed + (std::min(speed, limit) - smoothed) * 0.5f;
}

// A smoothed speed against the gesture's maximum, 0 ... 1; 0 before the first sample.
inline float StrokeStrength(float smoothed, std::int32_t samples, float limit)
{
    return samples > 0 ? std::clamp(smoothed / limit, 0.0f, 1.0f) : 0.0f;
}
