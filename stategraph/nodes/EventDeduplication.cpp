/*
 * Compares each kept event with the ones after it in place, needing no second buffer; two null
 * texts count as equal.
 */
#include "stategraph/nodes/EventDeduplication.h"

#include "stategraph/nodes/NodeEvent.h"

#include <cstring>

namespace stategraph
{
namespace
{
bool SameText(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}
} // namespace

std::int32_t RemoveRepeatedEventTexts(event* events, std::int32_t count)
{
    std::int32_t kept = count > 0 ? count : 0;
    for (std::int32_t i = 0; i < kept; ++i)
    {
        for (std::int32_t j = i + 1; j < kept;)
        {
            // The event moved into j is still unchecked, so j stays: texts A, A, B become A, B.
            if (SameText(events[j].Text, events[i].Text))
                events[j] = events[--kept];
            else
                ++j;
        }
    }
    return kept;
}
} // namespace stategraph
