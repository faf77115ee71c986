/*
 * Wraps a depth-stencil BufferSurface and tracks which depth buffer was bound last to each slot.
 * Bind records the buffer in the table and hands its surface to the device, while Unbind changes
 * only the records, so the device goes on using the surface until another call replaces it.
 */
#include "render/device/DepthBuffer.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderSlots.h"
#include "render/device/TextureBase.h"

namespace
{
// The entries hold no reference; the destructor has to clear its own.
DepthBuffer* g_depthBufferBound[RENDER_SLOT_COUNT] = {};
} // namespace

DepthBuffer::DepthBuffer(std::int32_t width, std::int32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                         const char*)
    : m_width(width), m_height(height), m_format(format), m_multisample(multisample)
{
    m_surface = std::make_unique<BufferSurface>(
        *this, BufferSurface::Description{BufferSurface::Kind::Depth, width, height, format, multisample});
}

DepthBuffer::DepthBuffer(RenderContext& context)
    : m_width(context.GetWidth()), m_height(context.GetHeight()), m_format(D3DFMT_D24S8), m_multisample(D3DMULTISAMPLE_NONE)
{
    // The null is the texture: only the context's depth-stencil surface is handed over.
    m_surface = std::make_unique<BufferSurface>(
        *this, BufferSurface::Description{BufferSurface::Kind::Depth, m_width, m_height, m_format, m_multisample}, nullptr,
        context.GetDepthStencilSurface());
}

DepthBuffer::~DepthBuffer()
{
    // A buffer released while still bound empties its slot first: the depth table would otherwise keep
    // the freed buffer, and GetBound would hand it to the next caller.
    if (IsValidRenderSlot(m_slot) && g_depthBufferBound[m_slot] == this)
        g_depthBufferBound[m_slot] = nullptr;
    // The texture exists only if GetTexture was called; this gives up the reference kept since
    // then.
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
    // The device has a single depth-stencil surface, so the slot only picks the table entry:
    // binding to slot 2 replaces what slot 0 set.
    RenderDevice::GetInstance()->GetDevice()->SetDepthStencilSurface(m_surface->GetSurface());
}

void DepthBuffer::Unbind()
{
    // An entry that a later Bind gave to another buffer is left alone.
    if (IsValidRenderSlot(m_slot) && g_depthBufferBound[m_slot] == this)
        g_depthBufferBound[m_slot] = nullptr;
    m_slot = -1;
}

DepthBuffer* DepthBuffer::GetBound(std::int32_t slot)
{
    return IsValidRenderSlot(slot) ? g_depthBufferBound[slot] : nullptr;
}
