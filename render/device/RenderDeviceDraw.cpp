#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/DrawDescriptors.h"
#include "render/device/IndexBufferBinding.h"
#include "render/device/RenderDevice.h"
#include "render/device/VertexBuffer.h"
#include "render/device/VertexDeclaration.h"

namespace
{
const void* VerticesFrom(const void* vertices, std::int32_t startVertex, std::int32_t stride)
{
    return static_cast<const std::uint8_t*>(vertices) + static_cast<std::ptrdiff_t>(startVertex) * stride;
}
} // namespace

void RenderDevice::DrawPrimitive(const DrawPrimitiveDesc& desc)
{
    VertexBuffer::Data* data = desc.vertexBuffer->BeginDraw();
    // Null when a hung writer kept the vertices past the wait limit, or when there is no device buffer
    // (its creation failed): the draw would read vertices still being written, or a stream that was
    // never set, so the mesh is left out of this frame instead.
    if (data == nullptr)
        return;
    m_device->DrawPrimitive(desc.primitiveType, static_cast<std::uint32_t>(desc.startVertex),
                            static_cast<std::uint32_t>(desc.primitiveCount));
    data->EndDraw();
}

void RenderDevice::DrawIndexedPrimitive(const DrawIndexedPrimitiveDesc& desc)
{
    VertexBuffer::Data* data = desc.vertexBuffer->BeginDraw();
    // As in DrawPrimitive: no vertices to draw from, so the mesh is left out of this frame, and the
    // index buffer is not bound for a draw that does not happen.
    if (data == nullptr)
        return;
    SetCurrentIndexBuffer(desc.indexBuffer);
    m_device->DrawIndexedPrimitive(desc.primitiveType, desc.baseVertexIndex, 0, static_cast<std::uint32_t>(desc.vertexCount),
                                   static_cast<std::uint32_t>(desc.startIndex),
                                   static_cast<std::uint32_t>(desc.primitiveCount));
    data->EndDraw();
}

void RenderDevice::DrawPrimitiveUP(const DrawPrimitiveUPDesc& desc)
{
    const std::int32_t stride = desc.declaration->GetStride();
    desc.declaration->Set();
    m_device->DrawPrimitiveUP(desc.primitiveType, static_cast<std::uint32_t>(desc.primitiveCount),
                              VerticesFrom(desc.vertices, desc.startVertex, stride), static_cast<std::uint32_t>(stride));
    // The device unbinds stream 0 after drawing from user memory.
    m_currentStream = nullptr;
}

void RenderDevice::DrawIndexedPrimitiveUP(const DrawIndexedPrimitiveUPDesc& desc)
{
    const std::int32_t stride = desc.declaration->GetStride();
    desc.declaration->Set();
    m_device->DrawIndexedPrimitiveUP(desc.primitiveType, 0, static_cast<std::uint32_t>(desc.vertexCount),
                                     static_cast<std::uint32_t>(desc.primitiveCount), desc.indices, desc.indexFormat,
                                     VerticesFrom(desc.vertices, desc.startVertex, stride),
                                     static_cast<std::uint32_t>(stride));
    m_currentStream = nullptr;
}

void RenderDevice::DrawNone(const DrawNoneDesc&)
{
}
