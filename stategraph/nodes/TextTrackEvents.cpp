/*
 * Finds the events of a repeating text track: those that fall in a time step, or the ones of a
 * given name around a time. Both searches turn graph time into local time through the clock, then
 * split it into the start of a cycle (base) and a rest inside that cycle, because entry time
 * stamps count from the cycle start. Nothing is kept between calls.
 */
#include "stategraph/nodes/TextTrackEvents.h"

#include "animation/records/AnimationRecords.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/nodes/SourceClock.h"

#include <cmath>
#include <cstring>

namespace stategraph
{
namespace
{
constexpr float PreviousSearchCycles = 3.0f;

std::int32_t EntryCount(const text_track& track)
{
    return FileListCount(track.EntryCount, track.Entries);
}

text_track_entry EntryAt(const text_track& track, std::int32_t i)
{
    return track.Entries[i];
}

// An entry without text, or a null name, matches nothing.
bool Named(const text_track_entry& entry, const char* name)
{
    return entry.Text != nullptr && name != nullptr && std::strcmp(entry.Text, name) == 0;
}
} // namespace

bool TextTrackEventsWithin(const text_track& track, const source_clock& clock, float t, float dt, float duration,
                           event* buffer, std::int32_t capacity, std::int32_t& count)
{
    count = 0;
    // Without a cycle the walk below would never end (it steps back one cycle of length 0 at a time); an
    // animation of length 0 has no time in which an event could fall, so none is reported.
    if (!(duration > 0.0f))
        return true;
    const float cycle = duration;
    const float hi = ClampedLocalTime(clock, t, duration);
    const float lo = ClampedLocalTime(clock, t - dt, duration);
    float base = cycle * std::trunc(lo / cycle);
    float n = lo - base;
    float m = hi - base;
    // trunc rounds toward zero, so a negative lo leaves n below 0. With a cycle of 2, lo = -0.5
    // becomes n = 1.5 and base = -2; m moves along to keep the window's length.
    while (n < 0.0f)
    {
        n += cycle;
        base -= cycle;
        m += cycle;
    }
    const std::int32_t entries = EntryCount(track);
    // Each pass slides the window back one cycle and base forward. With a cycle of 2 and a window
    // from 1.5 to 4.5, the passes test 1.5 to 4.5, -0.5 to 2.5 and -2.5 to 0.5, so an entry at 0.3
    // is reported from bases 2 and 4.
    while (m > 0.0f)
    {
        for (std::int32_t i = 0; i < entries; ++i)
        {
            const text_track_entry entry = EntryAt(track, i);
            if (entry.TimeStamp < n || entry.TimeStamp > m)
                continue;
            // Checked only once an entry matches, so exactly capacity events still return true.
            if (count >= capacity)
                return false;
            buffer[count++] = event{entry.TimeStamp + base - clock.Offset, entry.Text};
        }
        m -= cycle;
        n -= cycle;
        base += cycle;
    }
    return true;
}

bool FindTextTrackEventTimes(const text_track& track, const source_clock& clock, float t, float duration,
                             const char* name, float& previous, float& next)
{
    // Graph times are local times divided by the speed and found by cycles of the duration: a stopped clock
    // or an animation of length 0 would divide by zero, and neither ever reaches another event.
    if (!(duration > 0.0f) || clock.Speed == 0.0f)
        return false;
    const float cycle = duration;
    const float x = ClampedLocalTime(clock, t, duration);
    float base = cycle * std::trunc(x / cycle);
    float remainder = x - base;
    while (remainder < 0.0f)
    {
        remainder += cycle;
        base -= cycle;
    }
    // Adding a cycle to a tiny negative remainder can round to the full cycle, which belongs to
    // the next one.
    if (remainder >= cycle)
        base += cycle;
    // This is both the search limit and the value the caller gets when no earlier entry is found.
    previous = t - PreviousSearchCycles * duration;
    bool foundNext = false;
    bool foundPrevious = false;
    const auto graphTime = [&](float entryTime, float shift) { return (base + entryTime + shift - clock.Offset) / clock.Speed; };
    const std::int32_t entries = EntryCount(track);
    for (std::int32_t i = 0; i < entries; ++i)
    {
        const text_track_entry entry = EntryAt(track, i);
        if (!Named(entry, name))
            continue;
        const float g = graphTime(entry.TimeStamp, 0.0f);
        // The first match in track order wins for next, so graph times must ascend along the track
        // for it to be the closest; previous keeps the largest instead.
        if (g >= t && !foundNext)
        {
            next = g;
            foundNext = true;
        }
        else if (g < t && g > previous)
        {
            previous = g;
            foundPrevious = true;
        }
    }
    if (foundNext && foundPrevious)
        return true;
    // The neighbouring cycles fill what the current one lacked. With speed 1, offset 0, a duration
    // of 2 and local time 4.5, an entry at 1.5 gives next = 5.5 above and previous = 3.5 here.
    for (std::int32_t i = 0; i < entries; ++i)
    {
        const text_track_entry entry = EntryAt(track, i);
        if (!Named(entry, name))
            continue;
        const float following = graphTime(entry.TimeStamp, duration);
        if (!foundNext && following >= t)
        {
            next = following;
            foundNext = true;
        }
        const float preceding = graphTime(entry.TimeStamp, -duration);
        if (preceding < t && preceding > previous)
            previous = preceding;
    }
    return foundNext;
}
} // namespace stategraph
