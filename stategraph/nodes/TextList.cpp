/*
 * Reads, copies and frees counted arrays of text pointers, with the copy relying on the same
 * usable count and entry reader that other callers use.
 */
#include "stategraph/nodes/TextList.h"

#include "animation/records/ModelRecords.h"
#include "stategraph/runtime/StateGraphMemory.h"

namespace stategraph
{
std::int32_t UsableTextCount(std::int32_t count, char* const* texts)
{
    return count > 0 && texts != nullptr ? count : 0;
}

const char* TextAt(char* const* texts, std::int32_t i)
{
    return ReferenceAt(texts, i);
}

bool IsEmptyText(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

char** CopyTextList(const char* sourceFile, char* const* texts, std::int32_t count)
{
    const std::int32_t usable = UsableTextCount(count, texts);
    if (usable == 0)
        return nullptr;
    auto* copy = static_cast<char**>(Allocate(sourceFile, __LINE__, sizeof(char*) * static_cast<std::size_t>(usable)));
    // A failed array allocation skips the loop through its condition, so null is returned.
    for (std::int32_t i = 0; copy != nullptr && i < usable; ++i)
        copy[i] = DuplicateText(sourceFile, __LINE__, TextAt(texts, i));
    return copy;
}

void FreeTextList(const char* sourceFile, char** texts, std::int32_t count)
{
    // The count must not exceed the entries copied, since each slot up to it is read; a negative
    // one skips the loop but still frees the array.
    for (std::int32_t i = 0; texts != nullptr && i < count; ++i)
        Free(sourceFile, __LINE__, texts[i]);
    Free(sourceFile, __LINE__, texts);
}
} // namespace stategraph
