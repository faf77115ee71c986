#pragma once

#include "foundation/core/NonCopyable.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/DefaultPoolEntry.h"

#include <cstdint>
#include <memory>

class IDirect3DIndexBuffer9;

// The Direct3D side of an index buffer: the device object and what it takes to create it again after
// a device loss. Dynamic buffers live in the default pool and join the index-buffer registry; all others
// are managed by Direct3D.
class DeviceIndexBuffer : public NonCopyable
{
public:
    // A format of -1 means D3DFMT_INDEX16.
    DeviceIndexBuffer(std::int32_t format, std::int32_t indexCount, std::uint32_t usage);
    ~DeviceIndexBuffer() override;

    // The device's answer to the lock; the locked pointer is kept (GetLockedPointer), null when refused.
    HRESULT Lock(std::int32_t first, std::int32_t count, std::uint32_t flags);
    void Unlock();
    void* GetLockedPointer() const { return m_locked; }

    D3DFORMAT GetFormat() const { return m_format; }
    // 2 for D3DFMT_INDEX16, 4 for D3DFMT_INDEX32, 0 for any other format.
    std::int32_t GetIndexSize() const { return m_indexSize; }
    D3DPOOL GetPool() const { return m_pool; }
    IDirect3DIndexBuffer9* GetDeviceObject() const { return m_buffer; }

    // Device loss: called by the registry walk under the device lock.
    void ReleaseDeviceObject();
    void CreateDeviceObject();

private:
    IDirect3DIndexBuffer9* m_buffer = nullptr;
    void* m_locked = nullptr;
    std::int32_t m_indexSize;
    D3DPOOL m_pool;
    D3DFORMAT m_format;
    std::int32_t m_indexCount;
    std::uint32_t m_usage;
    std::unique_ptr<DefaultPoolEntry<DeviceIndexBuffer>> m_registration;
};
