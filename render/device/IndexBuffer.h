#pragma once

#include "foundation/core/ReferenceCounted.h"
#include "render/device/DeviceIndexBuffer.h"

#include <cstdint>

// 16- or 32-bit indices in a device buffer, shared by reference count.
class IndexBuffer : public ReferenceCounted
{
public:
    // A format of -1 means D3DFMT_INDEX16. Usage D3DUSAGE_DYNAMIC puts the buffer in the default pool.
    IndexBuffer(std::int32_t format, std::int32_t indexCount, std::uint32_t usage);

    // Locks count indices from first (all of them when count is 0) and answers the device's result; the
    // locked pointer is the device part's (GetLockedPointer), null when the device refuses.
    HRESULT Lock(std::int32_t first, std::int32_t count, std::uint32_t flags);
    void* GetLockedPointer() const { return m_deviceBuffer.GetLockedPointer(); }
    void Unlock();

    D3DFORMAT GetFormat() const { return m_format; }
    std::int32_t GetIndexCount() const { return m_indexCount; }
    std::int32_t GetLockedCount() const { return m_lockedCount; }
    const DeviceIndexBuffer& GetDeviceBuffer() const { return m_deviceBuffer; }

private:
    DeviceIndexBuffer m_deviceBuffer;
    D3DFORMAT m_format;
    std::int32_t m_indexCount;
    std::int32_t m_lockedCount = 0;
};
