#pragma once

#include "foundation/core/NonCopyable.h"

#include <array>
#include <cstdint>

class VertexBuffer;
class VertexElementList;

// Eight single-buffered write-only vertex buffers taken in turn, so that the draws of one frame do not
// wait for each other. A buffer too small for a request is replaced by one of exactly the requested size.
class VertexBufferRing : public NonCopyable
{
public:
    static constexpr std::int32_t SIZE = 8;
    static constexpr std::int32_t INITIAL_VERTEX_COUNT = 256;

    explicit VertexBufferRing(const VertexElementList& layout);
    ~VertexBufferRing() override;

    // The next buffer, holding at least vertexCount vertices; the ring moves on by one.
    VertexBuffer* Next(std::int32_t vertexCount);
    std::int32_t GetIndex() const { return m_index; }

private:
    std::array<VertexBuffer*, SIZE> m_buffers{};
    std::int32_t m_index = 0;
};
