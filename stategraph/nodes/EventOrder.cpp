/*
 * Sorts an event buffer in place with the C library's qsort, comparing the Time of two records at
 * a time.
 */
#include "stategraph/nodes/EventOrder.h"

#include "stategraph/nodes/NodeEvent.h"

#include <cstdlib>

namespace stategraph
{
namespace
{
int CompareEventTimes(const void* left, const void* right)
{
    const float a = static_cast<const event*>(left)->Time;
    const float b = static_cast<const event*>(right)->Time;
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    return 0;
}
} // namespace

void SortEventsByTime(event* events, std::int32_t count)
{
    // A negative count would become a huge size in the cast, so it is stopped here.
    if (events != nullptr && count > 1)
        std::qsort(events, static_cast<std::size_t>(count), sizeof(event), &CompareEventTimes);
}
} // namespace stategraph
