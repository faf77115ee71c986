#pragma once

#include <cstdint>

// One component group of a vertex: what it means (a declaration usage), how it is stored and how many
// components it has. `extra` travels with the element from the mesh description and takes no part in
// declarations or element comparisons.
struct VertexElement
{
    VertexElement() = default;
    VertexElement(std::int32_t usage, std::int32_t type, std::int32_t count, std::int32_t usageIndex,
                  std::int32_t extra);

    // Bytes per component of `type`; 0 for an unknown type.
    std::int32_t GetComponentSize() const;
    std::int32_t GetSize() const { return GetComponentSize() * count; }

    std::int32_t usage = -1;
    std::int32_t type = 0;
    std::int32_t count = 0;
    std::int32_t usageIndex = 0;
    std::int32_t extra = 0;
};

static_assert(sizeof(VertexElement) == 20);
