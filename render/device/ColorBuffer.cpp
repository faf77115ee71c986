/*
 * Keeps three records of a binding in step: the device's render target, a table of the buffer
 * bound to each slot, and the buffer's own slot number. Bind writes them all; Unbind and the
 * destructor take the buffer's table entry out again. The storage sits in a BufferSurface, which
 * either creates it or receives it from a render context.
 */
#include "render/device/ColorBuffer.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderSlots.h"
#include "render/device/TextureBase.h"

namespace
{
// Plain pointers that hold no reference, so a table entry does not keep its buffer alive.
ColorBuffer* g_bound[RENDER_SLOT_COUNT] = {};
} // namespace

ColorBuffer::ColorBuffer(std::int32_t width, std::int32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                         const char*)
    : m_width(width), m_height(height), m_format(format), m_multisample(multisample), m_isBackBuffer(false)
{
    m_surface = std::make_unique<BufferSurface>(
        *this, BufferSurface::Description{BufferSurface::Kind::Colour, width, height, format, multisample});
}

ColorBuffer::ColorBuffer(RenderContext& context)
    : m_width(context.GetWidth()), m_height(context.GetHeight()), m_format(D3DFMT_A8R8G8B8),
      m_multisample(D3DMULTISAMPLE_NONE), m_isBackBuffer(true)
{
    // Texture and surface come from two separate context getters here, instead of the surface
    // being level 0 of the texture.
    m_surface = std::make_unique<BufferSurface>(
        *this, BufferSurface::Description{BufferSurface::Kind::Colour, m_width, m_height, m_format, m_multisample},
        context.GetCopyTexture(), context.GetBackBufferSurface());
}

ColorBuffer::~ColorBuffer()
{
    // A buffer released while still bound empties its slot first: the colour table would otherwise keep
    // the freed buffer, and GetBound would hand it to the next caller.
    if (IsValidRenderSlot(m_slot) && g_bound[m_slot] == this)
        g_bound[m_slot] = nullptr;
    m_surface.reset();
    if (m_texture != nullptr)
        m_texture->Release();
}

void ColorBuffer::Bind(std::int32_t slot)
{
    if (!IsValidRenderSlot(slot))
        return;
    g_bound[slot] = this;
    m_slot = slot;
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    device->SetRenderTarget(static_cast<std::uint32_t>(slot), m_surface->GetSurface());
    // Direct3D 9 needs a depth surface at least as large as the render target, so one left over
    // from earlier drawing could make draws fail.
    if (RenderBuffer::GetCurrentDepthBuffer() == nullptr)
        device->SetDepthStencilSurface(nullptr);
}

void ColorBuffer::Unbind()
{
    if (IsValidRenderSlot(m_slot))
    {
        // Another buffer may have taken the slot since; its table entry then stays.
        if (g_bound[m_slot] == this)
            g_bound[m_slot] = nullptr;
        if (m_slot != 0)
            RenderDevice::GetInstance()->GetDevice()->SetRenderTarget(static_cast<std::uint32_t>(m_slot), nullptr);
        m_slot = -1;
    }
    // Outside the slot check, so a back buffer that holds no slot sets the mark too.
    if (m_isBackBuffer)
        if (RenderContext* context = RenderDevice::GetInstance()->GetContext())
            context->SetBackBufferChanged();
}

TextureBase<TextureImpl>* ColorBuffer::GetTexture()
{
    DeviceLock lock;
    // Tested under the lock, so that two threads asking first cannot each create a texture.
    if (m_texture == nullptr)
        m_texture = new TextureBase<TextureImpl>(*this);
    return m_texture;
}

ColorBuffer* ColorBuffer::GetBound(std::int32_t slot)
{
    return IsValidRenderSlot(slot) ? g_bound[slot] : nullptr;
}
