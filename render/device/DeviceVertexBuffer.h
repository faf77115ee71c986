#pragma once

#include "foundation/core/NonCopyable.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/DefaultPoolEntry.h"

#include <cstdint>
#include <memory>

class IDirect3DVertexBuffer9;
class VertexDeclaration;
class VertexElementList;

// The Direct3D side of a vertex buffer: the device object, the shared declaration of its layout and
// what it takes to create the object again after a device loss. Dynamic buffers live in the default
// pool and join the vertex-buffer registry; all others are managed by Direct3D.
class DeviceVertexBuffer : public NonCopyable
{
public:
    DeviceVertexBuffer(const VertexElementList& list, std::int32_t vertexCount, std::uint32_t usage);
    ~DeviceVertexBuffer() override;

    // The locked pointer, or null when the device refuses the lock.
    void* Lock(std::uint32_t offset, std::uint32_t size, std::uint32_t flags);
    void Unlock();
    void* GetLockedPointer() const { return m_locked; }

    // Binds this buffer to stream 0 with its declaration unless it already is bound. False when it has
    // no device object, and so nothing to draw from.
    bool Bind();

    D3DPOOL GetPool() const { return m_pool; }
    IDirect3DVertexBuffer9* GetDeviceObject() const { return m_buffer; }
    VertexDeclaration* GetDeclaration() const { return m_declaration; }

    // Device loss: called by the registry walk under the device lock.
    void ReleaseDeviceObject();
    void CreateDeviceObject();

private:
    IDirect3DVertexBuffer9* m_buffer = nullptr;
    VertexDeclaration* m_declaration;
    void* m_locked = nullptr;
    std::uint32_t m_length;
    D3DPOOL m_pool;
    std::uint32_t m_usage;
    std::unique_ptr<DefaultPoolEntry<DeviceVertexBuffer>> m_registration;
};
