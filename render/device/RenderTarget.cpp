/*
 * Groups colour buffers, an optional depth buffer and textures made on demand into one target, and
 * keeps a table of the target last bound to each slot. Parts handed in from outside gain a
 * reference through RenderTargetReplace, and Release gives up the references held. Bind and Unbind
 * update the table and pass the call on to the buffers. Observers hear of a target once its parts
 * are in place, and again before they are given up.
 */
#include "render/device/RenderTarget.h"

#include "render/device/ColorBuffer.h"
#include "render/device/DepthBuffer.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderSlots.h"
#include "render/device/RenderTargetObserver.h"
#include "render/device/TextureBase.h"

namespace
{
// These pointers hold no reference, so a target has to clear its own entry when it is unbound or
// destroyed.
RenderTarget* g_renderTargetBound[RENDER_SLOT_COUNT] = {};

// The new reference is taken before the old one is released: setting the buffer a slot already holds
// would otherwise release its last reference and delete it before taking it again.
template <typename Object>
void RenderTargetReplace(Object*& slot, Object* object)
{
    if (object != nullptr)
        object->AddReference();
    if (slot != nullptr)
        slot->Release();
    slot = object;
}
} // namespace

ObserverList<RenderTargetObserver>& RenderTargetObserver::GetObservers()
{
    // Built on first use rather than as a global of this file: a render target that another file's
    // static initialiser creates must find the list built, whichever file's initialisers run first.
    static ObserverList<RenderTargetObserver> observers(16);
    return observers;
}

RenderTarget::RenderTarget(std::int32_t width, std::int32_t height, D3DFORMAT colorFormat,
                           D3DMULTISAMPLE_TYPE colorMultisample, bool withDepth, const char* name)
    : m_width(width), m_height(height)
{
    m_colorBuffers.push_back(new ColorBuffer(width, height, colorFormat, colorMultisample, name));
    if (withDepth)
        m_depthBuffer = new DepthBuffer(width, height, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, name);
    RenderTargetObserver::GetObservers().Notify(&RenderTargetObserver::OnRenderTargetCreated, this);
}

RenderTarget::RenderTarget(std::int32_t width, std::int32_t height, D3DFORMAT colorFormat,
                           D3DMULTISAMPLE_TYPE colorMultisample, D3DFORMAT depthFormat,
                           D3DMULTISAMPLE_TYPE depthMultisample, const char* name)
    : m_width(width), m_height(height)
{
    m_colorBuffers.push_back(new ColorBuffer(width, height, colorFormat, colorMultisample, name));
    m_depthBuffer = new DepthBuffer(width, height, depthFormat, depthMultisample, name);
    RenderTargetObserver::GetObservers().Notify(&RenderTargetObserver::OnRenderTargetCreated, this);
}

// The colour buffer must not be null, as the size is read from it before the body runs.
RenderTarget::RenderTarget(ColorBuffer* colorBuffer, DepthBuffer* depthBuffer, TextureBase<TextureImpl>* texture)
    : m_width(colorBuffer->GetWidth()), m_height(colorBuffer->GetHeight())
{
    // The null element gives RenderTargetReplace something to fill: it takes the new reference and
    // has no old one to release.
    m_colorBuffers.push_back(nullptr);
    RenderTargetReplace(m_colorBuffers[0], colorBuffer);
    RenderTargetReplace(m_depthBuffer, depthBuffer);
    RenderTargetReplace(m_colorTexture, texture);
    RenderTargetObserver::GetObservers().Notify(&RenderTargetObserver::OnRenderTargetCreated, this);
}

RenderTarget::~RenderTarget()
{
    // Sent before Release, so observers can still reach the parts the target holds.
    RenderTargetObserver::GetObservers().Notify(&RenderTargetObserver::OnRenderTargetDestroyed, this);
    // A target deleted while still bound empties its slot first: the render-target table would otherwise
    // keep the deleted target, and GetBound would hand it to the next caller.
    if (IsValidRenderSlot(m_slot) && g_renderTargetBound[m_slot] == this)
        g_renderTargetBound[m_slot] = nullptr;
    Release();
}

// May run twice, since the destructor calls it again after an explicit call: by then the pointers
// are null and the array is empty.
void RenderTarget::Release()
{
    RenderTargetReplace(m_depthTexture, static_cast<TextureBase<TextureImpl>*>(nullptr));
    RenderTargetReplace(m_colorTexture, static_cast<TextureBase<TextureImpl>*>(nullptr));
    for (ColorBuffer* buffer : m_colorBuffers)
        if (buffer != nullptr)
            buffer->Release();
    m_colorBuffers.clear();
    RenderTargetReplace(m_depthBuffer, static_cast<DepthBuffer*>(nullptr));
}

// The slot's previous target is not told that it was replaced and keeps its own m_slot. That is
// why Unbind and the destructor compare the table entry with this before clearing it.
void RenderTarget::Bind(std::int32_t slot)
{
    if (!IsValidRenderSlot(slot))
        return;
    g_renderTargetBound[slot] = this;
    m_slot = slot;
    // With two colour buffers, binding to slot 1 uses slots 1 and 2. A null element is passed over
    // but keeps its place, so later buffers do not move down.
    for (std::size_t index = 0; index < m_colorBuffers.size(); ++index)
        if (m_colorBuffers[index] != nullptr)
            m_colorBuffers[index]->Bind(slot + static_cast<std::int32_t>(index));
    if (m_depthBuffer != nullptr)
        m_depthBuffer->Bind(slot);
}

void RenderTarget::Unbind()
{
    if (IsValidRenderSlot(m_slot) && g_renderTargetBound[m_slot] == this)
        g_renderTargetBound[m_slot] = nullptr;
    m_slot = -1;
    for (ColorBuffer* buffer : m_colorBuffers)
        if (buffer != nullptr)
            buffer->Unbind();
    if (m_depthBuffer != nullptr)
        m_depthBuffer->Unbind();
}

// The lock is taken before the null check, so two threads asking together cannot both find no
// texture and each make one.
TextureBase<TextureImpl>* RenderTarget::GetTexture()
{
    DeviceLock lock;
    if (m_colorTexture == nullptr && !m_colorBuffers.empty() && m_colorBuffers[0] != nullptr)
        m_colorTexture = new TextureBase<TextureImpl>(*m_colorBuffers[0]);
    return m_colorTexture;
}

TextureBase<TextureImpl>* RenderTarget::GetDepthTexture()
{
    DeviceLock lock;
    if (m_depthTexture == nullptr && m_depthBuffer != nullptr)
        m_depthTexture = new TextureBase<TextureImpl>(*m_depthBuffer);
    return m_depthTexture;
}

ColorBuffer* RenderTarget::GetColorBuffer(std::int32_t index) const
{
    if (index < 0 || index >= GetColorBufferCount())
        return nullptr;
    return m_colorBuffers[static_cast<std::size_t>(index)];
}

// With one colour buffer, index 1 appends a second and index 2 is ignored. A null buffer empties
// the element without shortening the array. Nothing is bound here, so a target already bound needs
// another Bind to pass the new buffer on.
void RenderTarget::SetColorBuffer(ColorBuffer* buffer, std::int32_t index)
{
    if (index < 0 || index > GetColorBufferCount())
        return;
    if (index == GetColorBufferCount())
        m_colorBuffers.push_back(nullptr);
    RenderTargetReplace(m_colorBuffers[static_cast<std::size_t>(index)], buffer);
}

void RenderTarget::SetDepthBuffer(DepthBuffer* buffer)
{
    RenderTargetReplace(m_depthBuffer, buffer);
}

RenderTarget* RenderTarget::GetBound(std::int32_t slot)
{
    return IsValidRenderSlot(slot) ? g_renderTargetBound[slot] : nullptr;
}
