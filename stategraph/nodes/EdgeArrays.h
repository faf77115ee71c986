#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The arrays a node edits in its own copies of token parts: each addition grows an array by exactly one
// element (new block, copy, old block freed), each removal moves the tail down. Edge names are the
// node's own copies once it owns its token. The memory is recorded under the caller's source file and line.
//
//   edge_record* edges = part.InputEdges;
//   if (GrowArrayByOne(__FILE__, __LINE__, edges, count))
//       edges[count] = NewEdge(__FILE__, __LINE__, PoseEdge, "Pose", -1);

namespace stategraph
{
inline std::size_t ClampedCount(std::int32_t count)
{
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

// Replaces the array by one of count + 1 elements holding the first count; false (array unchanged) when
// no memory can be had.
template <typename Element>
bool GrowArrayByOne(const char* sourceFile, std::int32_t line, Element*& array, std::int32_t count)
{
    const std::size_t kept = ClampedCount(count) * sizeof(Element);
    auto* grown = static_cast<Element*>(Allocate(sourceFile, line, kept + sizeof(Element)));
    if (grown == nullptr)
        return false;
    if (kept != 0)
        std::memcpy(static_cast<void*>(grown), static_cast<const void*>(array), kept);
    Free(sourceFile, line, static_cast<void*>(array));
    array = grown;
    return true;
}

// Moves the elements behind index down by one; the caller counts one fewer.
template <typename Element>
void RemoveArrayElement(Element* array, std::int32_t count, std::int32_t index)
{
    const std::size_t tail = ClampedCount(count - index - 1) * sizeof(Element);
    if (tail != 0)
        std::memmove(static_cast<void*>(array + index), static_cast<const void*>(array + index + 1), tail);
}

// A new external edge with a copy of the name, no link and the forward edge given.
inline edge_record NewEdge(const char* sourceFile, std::int32_t line, std::int32_t edgeType, const char* name,
                           std::int32_t forwardEdge)
{
    return {DuplicateText(sourceFile, line, name), edgeType, 0, forwardEdge, {nullptr, nullptr}, -1};
}

// A copy of the edges with copies of their names; null for none (or without memory).
inline edge_record* CopyEdgeArray(const char* sourceFile, std::int32_t line, const edge_record* edges,
                                  std::int32_t count)
{
    auto* copy =
        static_cast<edge_record*>(Duplicate(sourceFile, line, edges, ClampedCount(count) * sizeof(edge_record)));
    for (std::size_t i = 0; copy != nullptr && i < ClampedCount(count); ++i)
        copy[i].EdgeName = DuplicateText(sourceFile, line, copy[i].EdgeName);
    return copy;
}

inline void FreeEdgeArray(const char* sourceFile, std::int32_t line, edge_record* edges, std::int32_t count)
{
    for (std::size_t i = 0; edges != nullptr && i < ClampedCount(count); ++i)
        Free(sourceFile, line, const_cast<char*>(edges[i].EdgeName));
    Free(sourceFile, line, edges);
}

// Replaces the edge's own name with a copy of the text (null clears it); true when the text is not null.
inline bool ReplaceEdgeName(const char* sourceFile, std::int32_t line, edge_record* edge, const char* name)
{
    if (edge == nullptr)
        return false;
    Free(sourceFile, line, const_cast<char*>(edge->EdgeName));
    edge->EdgeName = DuplicateText(sourceFile, line, name);
    return name != nullptr;
}
} // namespace stategraph
