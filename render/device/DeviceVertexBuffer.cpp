#include "render/device/DeviceVertexBuffer.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DVertexBuffer9.h"
#include "render/device/BufferLength.h"
#include "render/device/RenderDevice.h"
#include "render/device/VertexDeclaration.h"
#include "render/device/VertexElementList.h"

DeviceVertexBuffer::DeviceVertexBuffer(const VertexElementList& list, std::int32_t vertexCount, std::uint32_t usage)
    : m_declaration(GetVertexDeclaration(list)),
      // Vertices whose bytes have no length (damaged data) ask the device for 0 bytes, which it refuses.
      m_length(BufferLength(list.GetStride(), vertexCount).value_or(0)),
      m_pool((usage & D3DUSAGE_DYNAMIC) != 0 ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED),
      m_usage(usage)
{
    if (m_pool == D3DPOOL_DEFAULT)
        m_registration = std::make_unique<DefaultPoolEntry<DeviceVertexBuffer>>(DeviceResourceKind::VertexBuffers, *this);
    RenderDevice& device = *RenderDevice::GetInstance();
    device.Lock();
    CreateDeviceObject();
    device.Unlock();
}

DeviceVertexBuffer::~DeviceVertexBuffer()
{
    // Out of the registry before the object goes: a device-loss walk must not create it again for a
    // buffer that is being destroyed, where nothing would ever release it (and a default-pool object
    // left alive makes every later reset of the device fail).
    m_registration.reset();
    RenderDevice& device = *RenderDevice::GetInstance();
    device.Lock();
    // The device remembers stream 0 by this address: a buffer made later at the same address would
    // pass for bound and draw from the released object without ever being set.
    if (device.IsCurrentStream(this))
        device.SetCurrentStream(nullptr);
    ReleaseDeviceObject();
    device.Unlock();
    ReleaseVertexDeclaration(&m_declaration);
}

// A buffer without a device object (its creation failed, or a device loss released it) has nothing to
// lock, and calling through the null object would crash: it answers null like a refused lock.
void* DeviceVertexBuffer::Lock(std::uint32_t offset, std::uint32_t size, std::uint32_t flags)
{
    void* data = nullptr;
    if (m_buffer == nullptr || m_buffer->Lock(offset, size, &data, flags) != D3D_OK)
        return nullptr;
    m_locked = data;
    return m_locked;
}

void DeviceVertexBuffer::Unlock()
{
    // Nothing locked (the lock was refused, or the buffer has no device object since a device loss): there
    // is nothing to unlock, and the object may be null.
    if (m_locked == nullptr)
        return;
    m_buffer->Unlock();
    m_locked = nullptr;
}

// A buffer without a device object (its creation was refused, e.g. for damaged vertex counts, or a device
// loss released it) cannot be set as a stream: it answers false, so that its draw is dropped rather than
// drawn from whatever stream and declaration the previous draw left bound.
bool DeviceVertexBuffer::Bind()
{
    if (m_buffer == nullptr)
        return false;
    RenderDevice& device = *RenderDevice::GetInstance();
    if (device.IsCurrentStream(this))
        return true;
    device.GetDevice()->SetStreamSource(0, m_buffer, 0, static_cast<std::uint32_t>(m_declaration->GetStride()));
    m_declaration->Set();
    device.SetCurrentStream(this);
    return true;
}

void DeviceVertexBuffer::ReleaseDeviceObject()
{
    // A buffer whose creation failed, or that a device loss already released, has no object: releasing it
    // would go through null.
    if (m_buffer == nullptr)
        return;
    m_buffer->Release();
    m_buffer = nullptr;
    m_locked = nullptr;
}

// Before the device is open there is nothing to create the buffer on (the call would go through null):
// the buffer stays without a device object, and Bind refuses its draws.
void DeviceVertexBuffer::CreateDeviceObject()
{
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    if (device != nullptr)
        device->CreateVertexBuffer(m_length, m_usage, 0, m_pool, &m_buffer, nullptr);
}
