/*
 * Looks up a character info's animation sets in both directions, from index to name and from name
 * to index. Arguments go through Fails first, which logs the broken rule and lets the function
 * return its fallback. Both take their bound from SetCount, so a stored count without an array
 * reads as no sets at all.
 */
#include "stategraph/character/CharacterInfoQueries.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/records/ModelRecords.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/EntryPointChecks.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/runtime/StateGraphLog.h"

namespace stategraph
{
const char* StateGraphGetAnimationSetName(const stategraph::character_info* info, std::int32_t setIndex)
{
    constexpr const char* Function = "StateGraphGetAnimationSetName";
    // A null info would be read through null; it is refused like every entry point's.
    if (stategraph::Fails(info != nullptr, "Info is NULL in %s\n", Function) ||
        stategraph::Fails(setIndex >= 0 && setIndex < stategraph::SetCount(info), "SetIndex out of bounds in %s\n",
                          Function))
        return nullptr;
    const stategraph::animation_set* set = ReferenceAt(info->AnimationSets, setIndex);
    // A damaged file may hold a null set, which has no name to read.
    return set != nullptr ? set->Name : nullptr;
}

std::int32_t StateGraphSetIndexFromSetName(const stategraph::character_info* info, const char* setName)
{
    constexpr const char* Function = "StateGraphSetIndexFromSetName";
    if (stategraph::Fails(info != nullptr, "Info is NULL in %s\n", Function) ||
        stategraph::Fails(setName != nullptr, "SetName is NULL in %s\n", Function))
        return 0;
    for (std::int32_t index = 0; index < stategraph::SetCount(info); ++index)
    {
        const stategraph::animation_set* set = ReferenceAt(info->AnimationSets, index);
        if (stategraph::Fails(set != nullptr, "Info->AnimationSets[Idx] is NULL in %s\n", Function))
            continue;
        // The first match wins: with sets "Run" and "RUN", a search for "run" gives 0 and the
        // second set is not found by name.
        if (Gr2Api::NamesEqualIgnoringAsciiCase(set->Name, setName))
            return index;
    }
    // A miss is logged as a warning, not an error, and -1 lies outside the valid range, so
    // instance creation refuses it if it is passed on.
    stategraph::Log(__FILE__, __LINE__, stategraph::LogWarning, "%s: Set '%s' not found\n", Function, setName);
    return -1;
}
} // namespace stategraph
