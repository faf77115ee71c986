#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

namespace stategraph
{
struct character_info;

// Questions about a character info's animation sets. Misuse is logged (naming the function) and answered
// with the values below.
//
//   const std::int32_t set = StateGraphSetIndexFromSetName(info, "base");   // finds "Base"

// The name of the set at the index; null for an index outside the sets.
const char* StateGraphGetAnimationSetName(const stategraph::character_info* info, std::int32_t setIndex);

// The index of the first set whose name equals the name, letter case ignored; -1 when none does; 0 for a
// null info or a null name. Null sets are reported and passed over.
std::int32_t StateGraphSetIndexFromSetName(const stategraph::character_info* info, const char* setName);
} // namespace stategraph
