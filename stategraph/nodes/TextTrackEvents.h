#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

namespace anim
{
struct text_track;
} // namespace anim

// The events of an animation's text track as a node with a local clock (SourceClock.h) reports them in
// graph time. The track repeats every cycle of D seconds: a window of local time that spans several
// cycles reports the track once per cycle it touches. Both ends of a window count, so an entry on a cycle
// boundary can show in two consecutive steps. A duration of 0 or less has no cycles and no events.
//
//   std::int32_t count = 0;
//   if (TextTrackEventsWithin(*track, clock, t, dt, duration, buffer, capacity, count)) ...

namespace stategraph
{
struct event;
struct source_clock;

// The entries in the local window from t - dt to t, at time entry + cycle start - offset; false (count
// written so far) when the buffer is full.
bool TextTrackEventsWithin(const text_track& track, const source_clock& clock, float t, float dt, float duration,
                           event* buffer, std::int32_t capacity, std::int32_t& count);

// The graph times of the entries named name (case-sensitive) closest before t (previous, from t - 3D on)
// and at or after t (next), looking into the neighbouring cycles too; whether a next time was found.
bool FindTextTrackEventTimes(const text_track& track, const source_clock& clock, float t, float duration,
                             const char* name, float& previous, float& next);
} // namespace stategraph
