/*
 * Swaps an owned text for a copy of another; text must not point into old, which is freed first.
 */
#include "stategraph/nodes/PartNames.h"

#include "stategraph/runtime/StateGraphMemory.h"

namespace stategraph
{
const char* ReplacedText(const char* sourceFile, const char* old, const char* text)
{
    Free(sourceFile, __LINE__, const_cast<char*>(old));
    return DuplicateText(sourceFile, __LINE__, text);
}
} // namespace stategraph
