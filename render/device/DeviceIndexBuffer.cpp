#include "render/device/DeviceIndexBuffer.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DIndexBuffer9.h"
#include "render/device/BufferLength.h"
#include "render/device/RenderDevice.h"

namespace
{
std::int32_t IndexSizeOf(D3DFORMAT format)
{
    switch (format)
    {
    case D3DFMT_INDEX16: return 2;
    case D3DFMT_INDEX32: return 4;
    default: return 0;
    }
}
} // namespace

DeviceIndexBuffer::DeviceIndexBuffer(std::int32_t format, std::int32_t indexCount, std::uint32_t usage)
    : m_format(format == -1 ? D3DFMT_INDEX16 : static_cast<D3DFORMAT>(format)),
      m_indexCount(indexCount),
      m_usage(usage)
{
    m_indexSize = IndexSizeOf(m_format);
    m_pool = (usage & D3DUSAGE_DYNAMIC) != 0 ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    if (m_pool == D3DPOOL_DEFAULT)
        m_registration = std::make_unique<DefaultPoolEntry<DeviceIndexBuffer>>(DeviceResourceKind::IndexBuffers, *this);
    RenderDevice& device = *RenderDevice::GetInstance();
    device.Lock();
    CreateDeviceObject();
    device.Unlock();
}

DeviceIndexBuffer::~DeviceIndexBuffer()
{
    // Out of the registry before the object goes: a device-loss walk must not create it again for a
    // buffer that is being destroyed, where nothing would ever release it.
    m_registration.reset();
    RenderDevice& device = *RenderDevice::GetInstance();
    device.Lock();
    ReleaseDeviceObject();
    device.Unlock();
}

// A buffer without a device object (its creation failed, or a device loss released it) has nothing to
// lock, and calling through the null object would crash: it answers D3DERR_INVALIDCALL like a refused
// lock, as it does for a range whose bytes have no length.
HRESULT DeviceIndexBuffer::Lock(std::int32_t first, std::int32_t count, std::uint32_t flags)
{
    const std::optional<std::uint32_t> offset = BufferLength(m_indexSize, first);
    const std::optional<std::uint32_t> size = BufferLength(m_indexSize, count);
    if (m_buffer == nullptr || !offset.has_value() || !size.has_value())
        return D3DERR_INVALIDCALL;
    void* data = nullptr;
    const HRESULT result = m_buffer->Lock(*offset, *size, &data, flags);
    if (result == D3D_OK)
        m_locked = data;
    return result;
}

void DeviceIndexBuffer::Unlock()
{
    // Nothing locked (the lock was refused, or the buffer has no device object since a device loss): there
    // is nothing to unlock, and the object may be null.
    if (m_locked == nullptr)
        return;
    m_buffer->Unlock();
    m_locked = nullptr;
}

void DeviceIndexBuffer::ReleaseDeviceObject()
{
    // A buffer whose creation failed, or that a device loss already released, has no object: releasing it
    // would go through null.
    if (m_buffer == nullptr)
        return;
    m_buffer->Release();
    m_buffer = nullptr;
    m_locked = nullptr;
}

// Indices whose bytes have no length (damaged data) ask the device for 0 bytes, which it refuses: the
// buffer is left without a device object. So is a buffer made before the device is open: there is
// nothing to create it on, and the call would go through null.
void DeviceIndexBuffer::CreateDeviceObject()
{
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    if (device != nullptr)
        device->CreateIndexBuffer(BufferLength(m_indexSize, m_indexCount).value_or(0), m_usage, m_format, m_pool,
                                  &m_buffer, nullptr);
}
