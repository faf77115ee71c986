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
    // An animation of length 0 has no cycle: the remainder would divide by zero and give a NaN clock, and
    // with it NaN poses; such an animation stays at its start.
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
    // No cycle, no loop: the cycle starts would divide by zero.
    if (!(duration > 0.0f))
        return false;
    const float before = duration * std::trunc(UnclampedLocalTime(clock, t - dt) / duration);
    const float after = duration * std::trunc(UnclampedLocalTime(clock, t) / duration);
    return after - before > duration * 0.5f;
}
} // namespace stategraph
