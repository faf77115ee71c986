#pragma once

#include <cstdint>

// The sound library counts in whole milliseconds, the engine in float seconds.
namespace SndlibMilliseconds
{
constexpr float PER_SECOND = 1000.0f;

// Truncated: 1.2345 s is 1234 ms.
inline std::int32_t FromSeconds(float seconds)
{
    return static_cast<std::int32_t>(seconds * PER_SECOND);
}

inline float ToSeconds(std::int32_t milliseconds)
{
    return static_cast<float>(milliseconds) / PER_SECOND;
}
} // namespace SndlibMilliseconds
