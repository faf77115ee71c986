#pragma once

#include "stategraph/StateGraphNamespace.h"

// The names that transitions and conditionals keep at the start of their family part: what a missing
// name reads as, and the swap of an own copy's name for a new one.
//
//   const char* shown = NameOrUnnamed(part->Name);
//   part.Edit().Name = ReplacedText(SourceFile, part->Name, "Run");

namespace stategraph
{
inline constexpr const char* UnnamedObject = "<unnamed>";

inline const char* NameOrUnnamed(const char* name)
{
    return name != nullptr ? name : UnnamedObject;
}

// Frees the old text (one of the object's own) and answers a copy of the new one (null for null), both
// under the owner's source name.
const char* ReplacedText(const char* sourceFile, const char* old, const char* text);
} // namespace stategraph
