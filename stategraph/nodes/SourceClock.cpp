#include "stategraph/nodes/SourceClock.h"

#include <cmath>

namespace stategraph
{
float UnclampedLocalTime(const source_clock& clock, float t)
{
    return t * clock.Speed + clock.Offset;
}

float ClampedLocalTime(const source_clock& clock, float t, float duration)
{
    const float local = UnclampedLocalTime(clock, t);
    if (!clock.Clamped)
        return local;
    if (local <= 0.0f)
        return 0.0f;
    return local >= duration ? duration : local;
}

float PhaseAt(const source_clock& clock, float t, float duration)
{
    if (!(duration > 0.0f))
        return 0.0f;
    const float local = UnclampedLocalTime(clock, t);
    if (clock.Clamped)
        return ClampedLocalTime(clock, t, duration);
    float phase = std::fmod(local, duration);
    if (phase < 0.0f)
        phase += duration;
    // A tiny negative remainder rounds up to D itself.
    return phase < duration ? phase : 0.0f;
}

bool LoopedWithin(const source_clock& clock, float t, float dt, float duration)
{
    if (!(duration > 0.0f))
        return false;
    const float before = duration * std::trunc(UnclampedLocalTime(clock, t - dt) / duration);
    const float after = duration * std::trunc(UnclampedLocalTime(clock, t) / duration);
    return after - before > duration * 0.5f;
}
} // namespace stategraph
