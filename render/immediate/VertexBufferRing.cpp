/*
 * Creates all buffers up front with one layout, hands them out round robin and releases them
 * itself at destruction.
 */
#include "render/immediate/VertexBufferRing.h"

#include "platform/d3d9/D3D9Types.h"
#include "render/device/VertexBuffer.h"
#include "render/device/VertexElementList.h"

VertexBufferRing::VertexBufferRing(const VertexElementList& layout)
{
    for (VertexBuffer*& buffer : m_buffers)
        buffer = new VertexBuffer(layout, INITIAL_VERTEX_COUNT, D3DUSAGE_WRITEONLY, false);
}

VertexBufferRing::~VertexBufferRing()
{
    for (VertexBuffer* buffer : m_buffers)
        buffer->Release();
}

VertexBuffer* VertexBufferRing::Next(std::int32_t vertexCount)
{
    // A reference to the slot, so that a replacement made below is stored in the ring.
    VertexBuffer*& buffer = m_buffers[static_cast<std::size_t>(m_index)];
    m_index = (m_index + 1) % SIZE;
    if (buffer->GetVertexCount() < vertexCount)
    {
        // Copied before Release, which can destroy the buffer that the layout is read from.
        const VertexElementList layout = buffer->GetElements();
        buffer->Release();
        buffer = new VertexBuffer(layout, vertexCount, D3DUSAGE_WRITEONLY, false);
    }
    return buffer;
}
