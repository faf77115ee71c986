/*
 * Picks the next index for a selection move from the list alone, holding no state. Next walks the
 * list by repeated calls of Step until it meets an enabled hotspot or is back at its start.
 * InDirection works on coordinates instead: it runs Search with strict limits and, if that finds
 * nothing, again with loose ones. Search in turn lets DistanceInDirection accept or reject each
 * candidate.
 */
#include "ui/base/HotspotSearch.h"

#include "foundation/diagnostics/Log.h"

#include <cstddef>

namespace
{
// Where the running best distance of a directional search starts.
constexpr std::int32_t FAR_AWAY = 100000;

std::int32_t StepOf(std::int32_t direction)
{
    switch (direction)
    {
    case HOTSPOT_UP:
    case HOTSPOT_LEFT:
        return -1;
    case HOTSPOT_DOWN:
    case HOTSPOT_RIGHT:
        return 1;
    default:
        return 0;
    }
}

// The distance of candidate j in the direction, or -1 when the search with the tolerance does not
// accept it. dx and dy are the start's coordinates minus the candidate's.
std::int32_t DistanceInDirection(std::int32_t direction, std::int64_t dx, std::int64_t dy, std::int32_t tolerance,
                                 bool strict)
{
    // Both ends count as inside.
    const auto within = [tolerance](std::int64_t value) { return -tolerance <= value && value <= tolerance; };
    std::int64_t along = 0;
    std::int64_t across = 0;
    switch (direction)
    {
    case HOTSPOT_UP:
        along = dy;
        across = dx;
        break;
    case HOTSPOT_DOWN:
        along = -dy;
        across = dx;
        break;
    case HOTSPOT_LEFT:
        along = dx;
        across = dy;
        break;
    case HOTSPOT_RIGHT:
        along = -dx;
        across = dy;
        break;
    default:
        return -1;
    }
    // After the switch, along is positive when the candidate lies in the wanted direction. Going
    // up from 100, 200, a candidate at 105, 150 has along 50 and across -5 and passes the strict
    // search; one at 130, 150 has across -30 and passes only the loose one.
    if (along < tolerance || (strict && !within(across)))
        return -1;
    // The cap makes the value fit 32 bits. A capped distance is never chosen, because Search
    // demands at least the tolerance less than its starting best.
    return along > FAR_AWAY ? FAR_AWAY : static_cast<std::int32_t>(along);
}

std::int32_t Search(std::span<const Hotspot> hotspots, std::int32_t index, std::int32_t direction,
                    std::int32_t tolerance, bool strict)
{
    const Hotspot& start = hotspots[static_cast<std::size_t>(index)];
    std::int32_t best = FAR_AWAY;
    std::int32_t found = HotspotSearch::NONE;
    for (std::size_t j = 0; j < hotspots.size(); ++j)
    {
        const Hotspot& candidate = hotspots[j];
        if (static_cast<std::int32_t>(j) == index || !candidate.enabled)
            continue;
        const std::int32_t distance =
            DistanceInDirection(direction, std::int64_t{start.x} - candidate.x, std::int64_t{start.y} - candidate.y,
                                tolerance, strict);
        // With tolerance 10 and distances 50, 45 and 40 in list order, 50 is taken, 45 is passed
        // over because it exceeds 40, and 40 is taken.
        if (distance >= 0 && distance <= best - tolerance)
        {
            best = distance;
            found = static_cast<std::int32_t>(j);
        }
    }
    return found;
}
} // namespace

std::int32_t HotspotSearch::Step(std::int32_t count, std::int32_t index, std::int32_t direction)
{
    const std::int64_t start = index < 0 ? 0 : index;
    // The remainder of a negative number is negative in C++, hence the added count: with four
    // hotspots, up from 0 gives -1, then 3. The sum is made in 64 bits so that a large index
    // cannot overflow.
    return static_cast<std::int32_t>(((start + StepOf(direction)) % count + count) % count);
}

std::int32_t HotspotSearch::Next(std::span<const Hotspot> hotspots, std::int32_t index, std::int32_t direction)
{
    const auto count = static_cast<std::int32_t>(hotspots.size());
    if (count == 0)
        return NONE;
    std::int32_t current = index;
    // The bound ends the walk when index is -1, which current never equals. Down from -1 over
    // three hotspots visits 1, 2 and then 0.
    for (std::int32_t visited = 0; visited < count; ++visited)
    {
        current = Step(count, current, direction);
        if (hotspots[static_cast<std::size_t>(current)].enabled || current == index)
            return current;
    }
    return index;
}

std::int32_t HotspotSearch::InDirection(std::span<const Hotspot> hotspots, std::int32_t index, std::int32_t direction)
{
    if (hotspots.empty())
        return index;
    if (index < 0 || static_cast<std::size_t>(index) >= hotspots.size())
    {
        Log("HotspotInDirection: no hotspot %d among %d", index, static_cast<std::int32_t>(hotspots.size()));
        return index;
    }
    // The strict pass goes first so that a hotspot in line wins over a nearer one off to the side.
    std::int32_t found = Search(hotspots, index, direction, STRICT_TOLERANCE, true);
    if (found == NONE)
        found = Search(hotspots, index, direction, LOOSE_TOLERANCE, false);
    return found == NONE ? index : found;
}
