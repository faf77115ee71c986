#include "render/device/BufferSurface.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderDevice.h"

namespace
{
template <typename Object>
void Replace(Object*& slot, Object* object)
{
    if (object != nullptr)
        object->AddRef();
    if (slot != nullptr)
        slot->Release();
    slot = object;
}

ViewPort WholeBuffer(const BufferSurface::Description& description)
{
    return ViewPort(0, 0, static_cast<std::uint32_t>(description.width), static_cast<std::uint32_t>(description.height));
}
} // namespace

BufferSurface::BufferSurface(ReferenceCounted& owner, const Description& description)
    : m_owner(&owner), m_description(description), m_viewPort(WholeBuffer(description))
{
    const DeviceResourceKind registry =
        description.kind == Kind::Colour ? DeviceResourceKind::ColorBuffers : DeviceResourceKind::DepthBuffers;
    m_registration = std::make_unique<DefaultPoolEntry<BufferSurface>>(registry, *this);
    DeviceLock lock;
    CreateDeviceObject();
}

BufferSurface::BufferSurface(ReferenceCounted& owner, const Description& description, IDirect3DTexture9* texture,
                             IDirect3DSurface9* surface)
    : m_owner(&owner), m_description(description), m_viewPort(WholeBuffer(description))
{
    SetSurfaces(texture, surface);
}

BufferSurface::~BufferSurface()
{
    // Out of the registry before the surface goes: a device-loss walk must not create it again for a
    // buffer that is being destroyed, where nothing would ever release it (and a default-pool object
    // left alive makes every later reset of the device fail).
    m_registration.reset();
    DeviceLock lock;
    ReleaseDeviceObject();
}

void BufferSurface::SetSurfaces(IDirect3DTexture9* texture, IDirect3DSurface9* surface)
{
    Replace(m_texture, texture);
    Replace(m_surface, surface);
}

// The view port stays: it is plain numbers, not a device object, and nothing creates it again after
// the reset, so dropping it here would leave the buffer without one for the rest of the run.
void BufferSurface::ReleaseDeviceObject()
{
    SetSurfaces(nullptr, nullptr);
}

void BufferSurface::CreateDeviceObject()
{
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    // One that already holds its storage is not made again, which would leak the first.
    if (m_surface != nullptr || m_texture != nullptr)
        return;
    const auto width = static_cast<std::uint32_t>(m_description.width);
    const auto height = static_cast<std::uint32_t>(m_description.height);
    if (m_description.kind == Kind::Depth)
    {
        device->CreateDepthStencilSurface(width, height, m_description.format, m_description.multisample, 0, 1,
                                          &m_surface, nullptr);
        return;
    }
    device->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, m_description.format, D3DPOOL_DEFAULT, &m_texture,
                          nullptr);
    if (m_texture != nullptr)
        m_texture->GetSurfaceLevel(0, &m_surface);
}
