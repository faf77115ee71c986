#include "stategraph/character/CharacterInfoQueries.h"

#include "animation/records/ModelRecords.h"
#include "animation/tracks/NameComparison.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/EntryPointChecks.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/runtime/StateGraphLog.h"

using namespace stategraph;

const char* StateGraphGetAnimationSetName(const character_info* info, std::int32_t setIndex)
{
    constexpr const char* Function = "StateGraphGetAnimationSetName";
    if (Fails(info != nullptr, "Info is NULL in %s\n", Function) ||
        Fails(setIndex >= 0 && setIndex < SetCount(info), "SetIndex out of bounds in %s\n", Function))
        return nullptr;
    const animation_set* set = ReferenceAt(info->AnimationSets, setIndex);
    return set != nullptr ? set->Name : nullptr;
}

std::int32_t StateGraphSetIndexFromSetName(const character_info* info, const char* setName)
{
    constexpr const char* Function = "StateGraphSetIndexFromSetName";
    if (Fails(info != nullptr, "Info is NULL in %s\n", Function) ||
        Fails(setName != nullptr, "SetName is NULL in %s\n", Function))
        return 0;
    for (std::int32_t index = 0; index < SetCount(info); ++index)
    {
        const animation_set* set = ReferenceAt(info->AnimationSets, index);
        if (Fails(set != nullptr, "Info->AnimationSets[Idx] is NULL in %s\n", Function))
            continue;
        if (NamesEqualIgnoringAsciiCase(set->Name, setName))
            return index;
    }
    Log(__FILE__, __LINE__, LogWarning, "%s: Set '%s' not found\n", Function, setName);
    return -1;
}
