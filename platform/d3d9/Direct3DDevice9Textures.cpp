#include "platform/d3d9/D3D9Format.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DIndexBuffer9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"

#include <cstdio>
#include <memory>

namespace
{
const char* Describe(const void* object, const char* name)
{
    return object != nullptr ? name : "null";
}

// What every creation refuses.
bool IsValidCreation(std::uint32_t width, std::uint32_t height, std::uint32_t depth, std::uint32_t usage, D3DFORMAT format,
                     D3DPOOL pool, const void* sharedHandle)
{
    const bool targetUsage = (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
    return FitsD3D9Limits(format, width, height, depth) && !(targetUsage && pool != D3DPOOL_DEFAULT) && sharedHandle == nullptr;
}

IDirect3DSurface9* CreateSurface(IDirect3DDevice9* device, std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                 std::uint32_t usage, D3DPOOL pool, D3DMULTISAMPLE_TYPE multisample)
{
    return new IDirect3DSurface9(device, std::make_shared<D3D9SurfaceMemory>(width, height, format), usage, pool,
                                 multisample);
}

// The vertices a draw of count primitives of the type reads.
std::uint32_t VertexCountOf(D3DPRIMITIVETYPE type, std::uint32_t count)
{
    switch (type)
    {
    case D3DPT_LINELIST:
        return 2 * count;
    case D3DPT_LINESTRIP:
        return count + 1;
    case D3DPT_TRIANGLELIST:
        return 3 * count;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return count + 2;
    default:
        return count;
    }
}

bool IsUncompressed(D3DFORMAT format)
{
    const D3D9FormatLayout layout = GetD3D9FormatLayout(format);
    return layout.IsKnown() && layout.blockSize == 1;
}

// "left top right bottom", or "null".
void DescribeRect(const RECT* rect, char (&text)[48])
{
    if (rect != nullptr)
        std::snprintf(text, sizeof(text), "%d %d %d %d", rect->left, rect->top, rect->right, rect->bottom);
    else
        std::snprintf(text, sizeof(text), "null");
}
} // namespace

template <typename Object>
void IDirect3DDevice9::Rebind(Object*& slot, Object* object)
{
    if (object != nullptr)
        object->AddInternalReference();
    if (slot != nullptr)
        slot->ReleaseInternalReference();
    slot = object;
}

void IDirect3DDevice9::CreateImplicitTargets()
{
    const D3DPRESENT_PARAMETERS parameters = GetPresentParameters();
    std::lock_guard<std::mutex> guard(m_targetLock);
    m_backBuffer = CreateSurface(this, parameters.BackBufferWidth, parameters.BackBufferHeight, parameters.BackBufferFormat,
                                 D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, parameters.MultiSampleType);
    m_backBuffer->MakeCreatorReferenceInternal();
    Rebind(m_renderTargets[0], m_backBuffer);
    if (parameters.EnableAutoDepthStencil != 0)
    {
        m_autoDepthStencil = CreateSurface(this, parameters.BackBufferWidth, parameters.BackBufferHeight,
                                           parameters.AutoDepthStencilFormat, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT,
                                           parameters.MultiSampleType);
        m_autoDepthStencil->MakeCreatorReferenceInternal();
        Rebind(m_depthStencil, m_autoDepthStencil);
    }
    m_viewport = D3DVIEWPORT9{0, 0, parameters.BackBufferWidth, parameters.BackBufferHeight, 0.0f, 1.0f};
}

void IDirect3DDevice9::ReleaseTargets()
{
    std::lock_guard<std::mutex> guard(m_targetLock);
    for (IDirect3DSurface9*& target : m_renderTargets)
        Rebind(target, static_cast<IDirect3DSurface9*>(nullptr));
    Rebind(m_depthStencil, static_cast<IDirect3DSurface9*>(nullptr));
    for (IDirect3DBaseTexture9*& texture : m_textures)
        Rebind(texture, static_cast<IDirect3DBaseTexture9*>(nullptr));
    RebindIndices(nullptr);
    // The implicit surfaces' own references go last.
    Rebind(m_backBuffer, static_cast<IDirect3DSurface9*>(nullptr));
    Rebind(m_autoDepthStencil, static_cast<IDirect3DSurface9*>(nullptr));
    for (auto& stage : m_samplerStates)
        for (StateWord& word : stage)
            word.store(0, std::memory_order_relaxed);
}

void IDirect3DDevice9::RebindIndices(IDirect3DIndexBuffer9* indices)
{
    IDirect3DIndexBuffer9* bound = m_indices.load(std::memory_order_relaxed);
    Rebind(bound, indices);
    m_indices.store(bound, std::memory_order_relaxed);
}

void IDirect3DDevice9::FillRenderTarget(D3DCOLOR colour)
{
    std::lock_guard<std::mutex> guard(m_targetLock);
    if (m_renderTargets[0] != nullptr)
        m_renderTargets[0]->GetMemory().Fill(colour);
}

HRESULT IDirect3DDevice9::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                                        D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture, void* sharedHandle)
{
    RecordCall("CreateTexture", "%u, %u, %u, 0x%08X, %u, %u", width, height, levels, usage, static_cast<unsigned>(format),
               static_cast<unsigned>(pool));
    if (texture == nullptr)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!IsValidCreation(width, height, 1, usage, format, pool, sharedHandle))
        return D3DERR_INVALIDCALL;
    *texture = new IDirect3DTexture9(this, width, height, levels, usage, format, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateCubeTexture(std::uint32_t edgeLength, std::uint32_t levels, std::uint32_t usage,
                                            D3DFORMAT format, D3DPOOL pool, IDirect3DCubeTexture9** texture, void* sharedHandle)
{
    RecordCall("CreateCubeTexture", "%u, %u, 0x%08X, %u, %u", edgeLength, levels, usage, static_cast<unsigned>(format),
               static_cast<unsigned>(pool));
    if (texture == nullptr)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!IsValidCreation(edgeLength, edgeLength, 1, usage, format, pool, sharedHandle))
        return D3DERR_INVALIDCALL;
    *texture = new IDirect3DCubeTexture9(this, edgeLength, levels, usage, format, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateVolumeTexture(std::uint32_t width, std::uint32_t height, std::uint32_t depth,
                                              std::uint32_t levels, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                              IDirect3DVolumeTexture9** texture, void* sharedHandle)
{
    RecordCall("CreateVolumeTexture", "%u, %u, %u, %u, 0x%08X, %u, %u", width, height, depth, levels, usage,
               static_cast<unsigned>(format), static_cast<unsigned>(pool));
    if (texture == nullptr)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const bool targetUsage = (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
    if (targetUsage || !IsValidCreation(width, height, depth, usage, format, pool, sharedHandle))
        return D3DERR_INVALIDCALL;
    *texture = new IDirect3DVolumeTexture9(this, width, height, depth, levels, usage, format, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                                    D3DMULTISAMPLE_TYPE multisample, std::uint32_t multisampleQuality,
                                                    std::int32_t discard, IDirect3DSurface9** surface, void* sharedHandle)
{
    RecordCall("CreateDepthStencilSurface", "%u, %u, %u, %u, %u, %d", width, height, static_cast<unsigned>(format),
               static_cast<unsigned>(multisample), multisampleQuality, discard);
    if (surface == nullptr)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (!IsValidCreation(width, height, 1, D3DUSAGE_DEPTHSTENCIL, format, D3DPOOL_DEFAULT, sharedHandle))
        return D3DERR_INVALIDCALL;
    *surface = CreateSurface(this, width, height, format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, multisample);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                                      D3DPOOL pool, IDirect3DSurface9** surface, void* sharedHandle)
{
    RecordCall("CreateOffscreenPlainSurface", "%u, %u, %u, %u", width, height, static_cast<unsigned>(format),
               static_cast<unsigned>(pool));
    if (surface == nullptr)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (pool == D3DPOOL_MANAGED || !IsValidCreation(width, height, 1, 0, format, pool, sharedHandle))
        return D3DERR_INVALIDCALL;
    *surface = CreateSurface(this, width, height, format, 0, pool, D3DMULTISAMPLE_NONE);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination)
{
    RecordCall("GetRenderTargetData", "%s, %s", Describe(renderTarget, "surface"), Describe(destination, "surface"));
    if (renderTarget == nullptr || destination == nullptr || (renderTarget->GetUsage() & D3DUSAGE_RENDERTARGET) == 0 ||
        destination->GetPool() != D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    D3D9SurfaceMemory& source = renderTarget->GetMemory();
    D3D9SurfaceMemory& target = destination->GetMemory();
    if (source.GetWidth() != target.GetWidth() || source.GetHeight() != target.GetHeight() ||
        source.GetFormat() != target.GetFormat() || target.IsLocked())
        return D3DERR_INVALIDCALL;
    target.GetBytes() = source.GetBytes();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                                      const RECT* destRect, D3DTEXTUREFILTERTYPE filter)
{
    if (IsRecording())
    {
        char sourceText[48];
        char destText[48];
        DescribeRect(sourceRect, sourceText);
        DescribeRect(destRect, destText);
        RecordCall("StretchRect", "%s, %s, %s, %s, %u", Describe(source, "surface"), sourceText,
                   Describe(destination, "surface"), destText, static_cast<unsigned>(filter));
    }
    if (source == nullptr || destination == nullptr || destination->GetPool() == D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    D3D9SurfaceMemory& from = source->GetMemory();
    D3D9SurfaceMemory& to = destination->GetMemory();
    const RECT fromArea = sourceRect != nullptr ? *sourceRect : from.GetBounds();
    const RECT toArea = destRect != nullptr ? *destRect : to.GetBounds();
    if (from.GetFormat() != to.GetFormat() || !IsUncompressed(from.GetFormat()) || !from.Contains(fromArea) ||
        !to.Contains(toArea) || from.IsLocked() || to.IsLocked())
        return D3DERR_INVALIDCALL;
    to.CopyStretched(from, fromArea, toArea);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderTarget(std::uint32_t index, IDirect3DSurface9* surface)
{
    RecordCall("SetRenderTarget", "%u, %s", index, Describe(surface, "surface"));
    if (index >= D3D9_RENDER_TARGET_COUNT || (index == 0 && surface == nullptr) ||
        (surface != nullptr && (surface->GetUsage() & D3DUSAGE_RENDERTARGET) == 0))
        return D3DERR_INVALIDCALL;
    std::lock_guard<std::mutex> guard(m_targetLock);
    Rebind(m_renderTargets[index], surface);
    if (index == 0)
        m_viewport = D3DVIEWPORT9{0, 0, surface->GetMemory().GetWidth(), surface->GetMemory().GetHeight(), 0.0f, 1.0f};
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTarget(std::uint32_t index, IDirect3DSurface9** surface)
{
    RecordCall("GetRenderTarget", "%u", index);
    if (surface == nullptr || index >= D3D9_RENDER_TARGET_COUNT)
        return D3DERR_INVALIDCALL;
    std::lock_guard<std::mutex> guard(m_targetLock);
    *surface = m_renderTargets[index];
    if (*surface == nullptr)
        return D3DERR_NOTFOUND;
    (*surface)->AddRef();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    RecordCall("SetDepthStencilSurface", "%s", Describe(surface, "surface"));
    if (surface != nullptr && (surface->GetUsage() & D3DUSAGE_DEPTHSTENCIL) == 0)
        return D3DERR_INVALIDCALL;
    std::lock_guard<std::mutex> guard(m_targetLock);
    Rebind(m_depthStencil, surface);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetDepthStencilSurface(IDirect3DSurface9** surface)
{
    RecordCall("GetDepthStencilSurface");
    if (surface == nullptr)
        return D3DERR_INVALIDCALL;
    std::lock_guard<std::mutex> guard(m_targetLock);
    *surface = m_depthStencil;
    if (*surface == nullptr)
        return D3DERR_NOTFOUND;
    (*surface)->AddRef();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetBackBuffer(std::uint32_t swapChain, std::uint32_t index, D3DBACKBUFFER_TYPE type,
                                        IDirect3DSurface9** surface)
{
    RecordCall("GetBackBuffer", "%u, %u, %u", swapChain, index, static_cast<unsigned>(type));
    if (surface == nullptr)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (swapChain != 0 || index != 0 || type != D3DBACKBUFFER_TYPE_MONO || D3D9StandIn::TakeBackBufferRefusal())
        return D3DERR_INVALIDCALL;
    std::lock_guard<std::mutex> guard(m_targetLock);
    if (m_backBuffer == nullptr)
        return D3DERR_NOTFOUND;
    m_backBuffer->AddRef();
    *surface = m_backBuffer;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* viewport)
{
    if (viewport == nullptr)
    {
        RecordCall("SetViewport", "null");
        return D3DERR_INVALIDCALL;
    }
    RecordCall("SetViewport", "%u, %u, %u, %u, %g, %g", viewport->X, viewport->Y, viewport->Width, viewport->Height,
               static_cast<double>(viewport->MinZ), static_cast<double>(viewport->MaxZ));
    std::lock_guard<std::mutex> guard(m_targetLock);
    m_viewport = *viewport;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetViewport(D3DVIEWPORT9* viewport)
{
    if (viewport == nullptr)
        return D3DERR_INVALIDCALL;
    std::lock_guard<std::mutex> guard(m_targetLock);
    *viewport = m_viewport;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture)
{
    RecordCall("SetTexture", "%u, %s", stage, Describe(texture, "texture"));
    if (stage >= D3D9_SAMPLER_STAGE_COUNT)
        return D3DERR_INVALIDCALL;
    std::lock_guard<std::mutex> guard(m_targetLock);
    Rebind(m_textures[stage], texture);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTexture(std::uint32_t stage, IDirect3DBaseTexture9** texture)
{
    if (texture == nullptr || stage >= D3D9_SAMPLER_STAGE_COUNT)
        return D3DERR_INVALIDCALL;
    std::lock_guard<std::mutex> guard(m_targetLock);
    *texture = m_textures[stage];
    if (*texture != nullptr)
        (*texture)->AddRef();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSamplerState(std::uint32_t stage, D3DSAMPLERSTATETYPE type, std::uint32_t value)
{
    RecordCall("SetSamplerState", "%u, %u, 0x%08X", stage, static_cast<unsigned>(type), value);
    if (stage >= D3D9_SAMPLER_STAGE_COUNT || type >= D3D9_SAMPLER_STATE_LIMIT)
        return D3DERR_INVALIDCALL;
    SetState(m_samplerStates[stage][type], value);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetSamplerState(std::uint32_t stage, D3DSAMPLERSTATETYPE type, std::uint32_t* value)
{
    if (stage >= D3D9_SAMPLER_STAGE_COUNT || type >= D3D9_SAMPLER_STATE_LIMIT)
        return D3DERR_INVALIDCALL;
    return GetState(m_samplerStates[stage][type], value);
}

HRESULT IDirect3DDevice9::SetIndices(IDirect3DIndexBuffer9* indices)
{
    RecordCall("SetIndices", "%s", Describe(indices, "buffer"));
    std::lock_guard<std::mutex> guard(m_targetLock);
    RebindIndices(indices);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount)
{
    RecordCall("DrawPrimitive", "%u, %u, %u", static_cast<unsigned>(type), startVertex, primitiveCount);
    if (!IsInScene())
        return D3DERR_INVALIDCALL;
    CountDrawnPixels();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                               std::uint32_t minVertexIndex, std::uint32_t vertexCount,
                                               std::uint32_t startIndex, std::uint32_t primitiveCount)
{
    RecordCall("DrawIndexedPrimitive", "%u, %d, %u, %u, %u, %u", static_cast<unsigned>(type), baseVertexIndex,
               minVertexIndex, vertexCount, startIndex, primitiveCount);
    if (!IsInScene() || m_indices.load(std::memory_order_relaxed) == nullptr)
        return D3DERR_INVALIDCALL;
    CountDrawnPixels();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                          std::uint32_t stride)
{
    RecordCall("DrawPrimitiveUP", "%u, %u, %s, %u", static_cast<unsigned>(type), primitiveCount,
               Describe(vertices, "vertices"), stride);
    if (!IsInScene() || vertices == nullptr)
        return D3DERR_INVALIDCALL;
    KeepUserPrimitive(type, primitiveCount, vertices, stride);
    CountDrawnPixels();
    return D3D_OK;
}

void IDirect3DDevice9::RecordUserPrimitives(bool enabled)
{
    std::lock_guard<std::mutex> guard(m_userPrimitiveLock);
    m_recordUserPrimitives.store(enabled);
    m_userPrimitives.clear();
}

std::vector<D3D9UserPrimitiveDraw> IDirect3DDevice9::GetUserPrimitiveDraws() const
{
    std::lock_guard<std::mutex> guard(m_userPrimitiveLock);
    return m_userPrimitives;
}

void IDirect3DDevice9::KeepUserPrimitive(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                         std::uint32_t stride)
{
    if (!m_recordUserPrimitives.load())
        return;
    std::map<std::uint32_t, std::uint32_t> states = GetRenderStates();
    std::lock_guard<std::mutex> guard(m_userPrimitiveLock);
    if (!m_recordUserPrimitives.load() || m_userPrimitives.size() >= USER_PRIMITIVE_CAPACITY)
        return;
    const std::size_t bytes = static_cast<std::size_t>(VertexCountOf(type, primitiveCount)) * stride;
    const auto* first = static_cast<const std::uint8_t*>(vertices);
    m_userPrimitives.push_back({type, primitiveCount, stride, std::vector<std::uint8_t>(first, first + bytes), std::move(states)});
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t minVertexIndex,
                                                 std::uint32_t vertexCount, std::uint32_t primitiveCount,
                                                 const void* indices, D3DFORMAT indexFormat, const void* vertices,
                                                 std::uint32_t stride)
{
    RecordCall("DrawIndexedPrimitiveUP", "%u, %u, %u, %u, %s, %u, %s, %u", static_cast<unsigned>(type), minVertexIndex,
               vertexCount, primitiveCount, Describe(indices, "indices"), static_cast<unsigned>(indexFormat),
               Describe(vertices, "vertices"), stride);
    const bool validFormat = indexFormat == D3DFMT_INDEX16 || indexFormat == D3DFMT_INDEX32;
    if (!IsInScene() || indices == nullptr || vertices == nullptr || !validFormat)
        return D3DERR_INVALIDCALL;
    CountDrawnPixels();
    return D3D_OK;
}
