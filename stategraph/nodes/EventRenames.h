#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// A table of event name pairs: entry 2i is an event name, entry 2i + 1 the name it becomes (an odd last
// entry pairs with nothing and is ignored). Names compare case-sensitively. An event takes the first
// pair whose first entry is its name and changes its name once; pairs with an empty first entry, or
// without a second, are skipped.
//
//   RenameEvent(events[i], part.Renames, part.RenameCount);          // "Step" -> "Footstep"
//   name = OriginalEventName("Footstep", part.Renames, part.RenameCount);   // -> "Step"

namespace stategraph
{
struct event;

void RenameEvent(event& renamed, char* const* renames, std::int32_t renameCount);
// The name an event had before renaming: the first entry of the first pair whose second entry is the
// name, else the name itself.
const char* OriginalEventName(const char* name, char* const* renames, std::int32_t renameCount);
} // namespace stategraph
