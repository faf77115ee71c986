#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstddef>
#include <cstring>

// How a container finds a node below it by path: segments separated by '|', the last naming the node,
// the others naming the containers on the way.
// - A path without '|' names a direct child (letter case ignored, whole name).
// - A segment that starts with '*' is a wildcard (the rest of the segment is ignored): the rest of the
//   path is searched in every child container in child order and the first hit wins.
// - Any other segment descends into the first child container whose name begins with the segment
//   (letter case ignored), so a segment may abbreviate a longer name; no such child: not found, silently.
// - An empty path, a path that starts with '|' (also an empty segment met after descending) and a '*'
//   inside a segment after its first character are invalid. The last segment is always a plain name, so
//   a lone "*" there looks for a child named "*".
// The walk reports an invalid path through the container's own handler with the path that remained
// where the fault was found, and answers null.
//
//   Node* hand = FindChildByPath(root, "Upper|*|Hand");

namespace stategraph
{
inline constexpr char ChildPathSeparator = '|';
inline constexpr char ChildPathWildcard = '*';

// Whether the first length letters of the name equal the text's, ASCII letter case ignored; a name
// shorter than length differs.
bool NamePrefixEqualsNoCase(const char* name, const char* text, std::size_t length);

// Container: GetChildCount(), GetChild(i) → Node*, ChildByName(name) → Node*, and
// ReportInvalidPath(remaining path); Node: GetName(), AsContainer() → Container*.
template <typename Container>
auto FindChildByPath(Container* container, const char* path) -> decltype(container->GetChild(0))
{
    if (path == nullptr || *path == '\0' || *path == ChildPathSeparator)
    {
        container->ReportInvalidPath(path != nullptr ? path : "");
        return nullptr;
    }
    const char* separator = std::strchr(path, ChildPathSeparator);
    if (separator == nullptr)
        return container->ChildByName(path);
    const std::size_t segmentLength = static_cast<std::size_t>(separator - path);
    const void* star = std::memchr(path, ChildPathWildcard, segmentLength);
    if (star != nullptr && star != path)
    {
        container->ReportInvalidPath(path);
        return nullptr;
    }
    const char* rest = separator + 1;
    for (int i = 0; i < container->GetChildCount(); ++i)
    {
        auto* child = container->GetChild(i);
        Container* inner = child != nullptr ? child->AsContainer() : nullptr;
        if (inner == nullptr)
            continue;
        if (star != nullptr)
        {
            if (auto* found = FindChildByPath(inner, rest))
                return found;
        }
        else if (NamePrefixEqualsNoCase(child->GetName(), path, segmentLength))
            return FindChildByPath(inner, rest);
    }
    return nullptr;
}
} // namespace stategraph
