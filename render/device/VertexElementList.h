#pragma once

#include "render/device/VertexElement.h"

#include <cstdint>
#include <vector>

// The layout of one interleaved vertex: its elements in order and the resulting stride.
class VertexElementList
{
public:
    void Add(const VertexElement& element);
    void RemoveUsage(std::int32_t usage);
    void RemoveUsage(std::int32_t usage, std::int32_t usageIndex);

    std::int32_t CountUsage(std::int32_t usage) const;
    bool HasUsage(std::int32_t usage) const;
    bool Has(std::int32_t usage, std::int32_t usageIndex) const;
    // The first element matching both; the first element of the list when none does, and an
    // element of usage -1 when the list is empty.
    const VertexElement& Find(std::int32_t usage, std::int32_t usageIndex) const;
    // Byte offset of the first element matching both; 0 when there is none.
    std::int32_t GetOffset(std::int32_t usage, std::int32_t usageIndex) const;

    const std::vector<VertexElement>& GetElements() const { return m_elements; }
    std::int32_t GetStride() const { return m_stride; }

    // Equal strides and pairwise equal usage, type and count.
    bool operator==(const VertexElementList& other) const;
    bool operator!=(const VertexElementList& other) const { return !(*this == other); }

private:
    void RecomputeStride();

    std::vector<VertexElement> m_elements;
    std::int32_t m_stride = 0;
};
