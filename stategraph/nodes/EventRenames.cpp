/*
 * Looks names up in a flat list of pairs, forward to rename an event and backward to find the name
 * it had. Both directions scan from the start and take the first pair that fits.
 */
#include "stategraph/nodes/EventRenames.h"

#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/nodes/TextList.h"

#include <cstring>

namespace stategraph
{
namespace
{
bool EventRenamesSameName(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

std::int32_t PairCount(char* const* renames, std::int32_t renameCount)
{
    // Integer division drops an unpaired last entry: 5 usable texts make 2 pairs.
    return UsableTextCount(renameCount, renames) / 2;
}
} // namespace

void RenameEvent(event& renamed, char* const* renames, std::int32_t renameCount)
{
    for (std::int32_t pair = 0; pair < PairCount(renames, renameCount); ++pair)
    {
        const char* from = TextAt(renames, 2 * pair);
        const char* to = TextAt(renames, 2 * pair + 1);
        // A pair without a new name (a damaged file) renames nothing: events always keep a text.
        if (IsEmptyText(from) || to == nullptr || !EventRenamesSameName(from, renamed.Text))
            continue;
        // The event now points at the table's text, which must outlive it. Returning here prevents
        // chains: with A to B and B to C, an A becomes B, not C.
        renamed.Text = to;
        return;
    }
}

const char* OriginalEventName(const char* name, char* const* renames, std::int32_t renameCount)
{
    for (std::int32_t pair = 0; pair < PairCount(renames, renameCount); ++pair)
        if (EventRenamesSameName(TextAt(renames, 2 * pair + 1), name))
            return TextAt(renames, 2 * pair);
    return name;
}
} // namespace stategraph
