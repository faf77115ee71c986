#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// Lists of texts in kind parts (a count and an array of text pointers, such as the name pairs of a
// renamer or a mirror): reading an entry where the array may lie unaligned in a file, the usable count of
// a damaged list, and the deep copies a node makes of its part.
//
//   for (std::int32_t i = 0; i + 1 < UsableTextCount(count, texts); i += 2) use(TextAt(texts, i), TextAt(texts, i + 1));

namespace stategraph
{
// The count, or 0 for a negative count or a missing array.
std::int32_t UsableTextCount(std::int32_t count, char* const* texts);
// Entry i (null for an empty entry).
const char* TextAt(char* const* texts, std::int32_t i);
// True for a missing or empty text.
bool IsEmptyText(const char* text);
// A copy of the array and of each text, under the source name of the kind that keeps it; null for none
// or without memory.
char** CopyTextList(const char* sourceFile, char* const* texts, std::int32_t count);
// Frees a list made by CopyTextList; null is ignored.
void FreeTextList(const char* sourceFile, char** texts, std::int32_t count);
} // namespace stategraph
