#include "render/device/DepthBuffer.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderSlots.h"
#include "render/device/TextureBase.h"

namespace
{
DepthBuffer* g_depthBufferBound[RENDER_SLOT_COUNT] = {};
} // namespace

DepthBufferSurface::DepthBufferSurface(DepthBuffer& owner)
    : m_owner(owner),
      m_viewPort(0, 0, static_cast<std::uint32_t>(owner.GetWidth()), static_cast<std::uint32_t>(owner.GetHeight()))
{
    m_registration = std::make_unique<DefaultPoolEntry<DepthBufferSurface>>(DeviceResourceKind::DepthBuffers, *this);
    DeviceLock lock;
    CreateDeviceObject();
}

DepthBufferSurface::DepthBufferSurface(DepthBuffer& owner, IDirect3DSurface9* surface)
    : m_owner(owner),
      m_viewPort(0, 0, static_cast<std::uint32_t>(owner.GetWidth()), static_cast<std::uint32_t>(owner.GetHeight()))
{
    SetSurface(surface);
}

DepthBufferSurface::~DepthBufferSurface()
{
    m_registration.reset();
    DeviceLock lock;
    ReleaseDeviceObject();
}

void DepthBufferSurface::SetSurface(IDirect3DSurface9* surface)
{
    if (surface != nullptr)
        surface->AddRef();
    if (m_surface != nullptr)
        m_surface->Release();
    m_surface = surface;
}

void DepthBufferSurface::ReleaseDeviceObject()
{
    SetSurface(nullptr);
}

void DepthBufferSurface::CreateDeviceObject()
{
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    if (device == nullptr || m_surface != nullptr)
        return;
    device->CreateDepthStencilSurface(static_cast<std::uint32_t>(m_owner.GetWidth()),
                                      static_cast<std::uint32_t>(m_owner.GetHeight()), m_owner.GetFormat(),
                                      m_owner.GetMultisampleType(), 0, 1, &m_surface, nullptr);
}

DepthBuffer::DepthBuffer(std::int32_t width, std::int32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                         const char*)
    : m_width(width), m_height(height), m_format(format), m_multisample(multisample)
{
    m_surface = std::make_unique<DepthBufferSurface>(*this);
}

DepthBuffer::DepthBuffer(RenderContext& context)
    : m_width(context.GetWidth()), m_height(context.GetHeight()), m_format(D3DFMT_D24S8), m_multisample(D3DMULTISAMPLE_NONE)
{
    m_surface = std::make_unique<DepthBufferSurface>(*this, context.GetDepthStencilSurface());
}

DepthBuffer::~DepthBuffer()
{
    if (IsValidRenderSlot(m_slot) && g_depthBufferBound[m_slot] == this)
        g_depthBufferBound[m_slot] = nullptr;
    if (m_texture != nullptr)
        m_texture->Release();
}

TextureBase<TextureImpl>* DepthBuffer::GetTexture()
{
    DeviceLock lock;
    if (m_texture == nullptr)
        m_texture = new TextureBase<TextureImpl>(*this);
    return m_texture;
}

void DepthBuffer::Bind(std::int32_t slot)
{
    if (!IsValidRenderSlot(slot))
        return;
    g_depthBufferBound[slot] = this;
    m_slot = slot;
    RenderDevice::GetInstance()->GetDevice()->SetDepthStencilSurface(m_surface->GetSurface());
}

void DepthBuffer::Unbind()
{
    if (IsValidRenderSlot(m_slot) && g_depthBufferBound[m_slot] == this)
        g_depthBufferBound[m_slot] = nullptr;
    m_slot = -1;
}

DepthBuffer* DepthBuffer::GetBound(std::int32_t slot)
{
    return IsValidRenderSlot(slot) ? g_depthBufferBound[slot] : nullptr;
}
