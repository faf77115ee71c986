/*
 * Finds the hotspot a direction key leads to, by position on a grid or by list order in a stack.
 * Both searches only read the hotspots and return an index; they skip disabled entries and fall
 * back to the start when nothing else fits.
 */
#include "ui/hud/HudNavigation.h"

namespace
{
// Where the grid search starts from: farther than any two points of the layout.
constexpr std::int64_t kNoDistance = 10000000;

// The distance of the candidate along the move, or a negative one when it lies the other way.
std::int64_t Along(const Hotspot& start, const Hotspot& candidate, std::int32_t direction)
{
    // Screen y grows downwards, so moving up from y 300 to y 200 gives 100, while a candidate at y
    // 400 gives -100. The 64-bit subtraction cannot overflow.
    switch (direction)
    {
    case HOTSPOT_UP:
        return std::int64_t{start.y} - candidate.y;
    case HOTSPOT_DOWN:
        return std::int64_t{candidate.y} - start.y;
    case HOTSPOT_LEFT:
        return std::int64_t{start.x} - candidate.x;
    case HOTSPOT_RIGHT:
        return std::int64_t{candidate.x} - start.x;
    default:
        return -1;
    }
}

bool SameLine(const Hotspot& start, const Hotspot& candidate, std::int32_t direction)
{
    // An unknown direction is compared by column here, but Along then returns -1 and rules out
    // each candidate.
    const bool horizontal = direction == HOTSPOT_LEFT || direction == HOTSPOT_RIGHT;
    return horizontal ? candidate.y == start.y : candidate.x == start.x;
}
} // namespace

std::int32_t HudNavigation::Grid(std::span<const Hotspot> hotspots, std::int32_t start, std::int32_t direction)
{
    const auto count = static_cast<std::int64_t>(hotspots.size());
    if (start < 0 || start >= count)
        return 0;
    const Hotspot& from = hotspots[static_cast<std::size_t>(start)];
    std::int32_t best = start;
    std::int64_t bestDistance = kNoDistance;
    for (std::int32_t index = 0; index < count; ++index)
    {
        const Hotspot& candidate = hotspots[static_cast<std::size_t>(index)];
        if (index == start || !candidate.enabled || !SameLine(from, candidate, direction))
            continue;
        const std::int64_t distance = Along(from, candidate, direction);
        // The strict comparison keeps the earlier hotspot on a tie, and zero is let through so
        // that overlapping hotspots can be reached.
        if (distance >= 0 && distance < bestDistance)
        {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

std::int32_t HudNavigation::Stacked(std::span<const Hotspot> hotspots, std::int32_t start, std::int32_t direction)
{
    const auto count = static_cast<std::int64_t>(hotspots.size());
    if (count == 0 || (direction != HOTSPOT_UP && direction != HOTSPOT_DOWN))
        return start;
    const std::int64_t step = direction == HOTSPOT_UP ? -1 : 1;
    std::int64_t index = start;
    for (std::int64_t visited = 0; visited < count; ++visited)
    {
        // The remainder of a negative number is negative in C++, so count is added before the
        // second one: with five hotspots, up from 0 gives (-1 + 5) % 5 = 4. This also brings a
        // start outside the list into range; the loop's bound then ends the search, as index never
        // equals such a start.
        index = ((index + step) % count + count) % count;
        if (index == start)
            return start;
        if (hotspots[static_cast<std::size_t>(index)].enabled)
            return static_cast<std::int32_t>(index);
    }
    return start;
}
