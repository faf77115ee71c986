#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// The number of elements a list of loaded file data holds: its stored count, or 0 when the list has no
// array (a damaged file may store a count without one; the file checks let that pass as an empty list).
//
//   for (std::int32_t i = 0; i < FileListCount(set->SourceFileReferenceCount, set->SourceFileReferences); ++i)

namespace stategraph
{
template <typename Element>
std::int32_t FileListCount(std::int32_t count, const Element* array)
{
    return array != nullptr && count > 0 ? count : 0;
}

// The animation sets of a character info.
template <typename Info>
std::int32_t SetCount(const Info* info)
{
    return FileListCount(info->AnimationSetCount, info->AnimationSets);
}
} // namespace stategraph
