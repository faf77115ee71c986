#include "stategraph/nodes/MirroredBoneName.h"

#include "stategraph/nodes/Mirror.h"
#include "stategraph/nodes/TextList.h"
#include "stategraph/runtime/StateGraphLog.h"

#include <cstring>

namespace stategraph
{
namespace
{
char FoldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(const char* name, const char* prefix)
{
    for (; *prefix != '\0'; ++name, ++prefix)
        if (*name == '\0' || FoldedAscii(*name) != FoldedAscii(*prefix))
            return false;
    return true;
}

// The buffer gets the text; false, logged, when it does not fit with its terminator.
bool Compose(char* buffer, std::int32_t bufferSize, const char* replacement, const char* rest)
{
    const std::size_t head = std::strlen(replacement);
    const std::size_t tail = std::strlen(rest);
    if (bufferSize <= 0 || head + tail + 1 > static_cast<std::size_t>(bufferSize))
    {
        Log(mirror::SourceFile, __LINE__, LogError, "construction of mirrored name buffer failed!");
        return false;
    }
    std::memcpy(buffer, replacement, head);
    std::memcpy(buffer + head, rest, tail + 1);
    return true;
}
} // namespace

bool MirroredBoneName(const char* boneName, char* buffer, std::int32_t bufferSize, char* const* nameSwaps,
                      std::int32_t nameSwapCount)
{
    // A bone without a name (a damaged model file) has none to mirror: reading it would go through null.
    // The bone then finds no partner and the mirror's bind fails.
    if (boneName == nullptr)
        return false;
    const std::int32_t pairs = UsableTextCount(nameSwapCount, nameSwaps) / 2;
    for (std::int32_t pair = 0; pair < pairs; ++pair)
    {
        const char* first = TextAt(nameSwaps, 2 * pair);
        const char* second = TextAt(nameSwaps, 2 * pair + 1);
        if (IsEmptyText(first) || IsEmptyText(second))
            continue;
        if (StartsWithIgnoringCase(boneName, first))
            return Compose(buffer, bufferSize, second, boneName + std::strlen(first));
        if (StartsWithIgnoringCase(boneName, second))
            return Compose(buffer, bufferSize, first, boneName + std::strlen(second));
    }
    if (bufferSize <= 0 || std::strlen(boneName) >= static_cast<std::size_t>(bufferSize))
    {
        Log(mirror::SourceFile, __LINE__, LogError, "insufficient buffer size for mirror buffer");
        return false;
    }
    std::memcpy(buffer, boneName, std::strlen(boneName) + 1);
    return true;
}
} // namespace stategraph
