#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/DefaultPoolEntry.h"
#include "render/device/ViewPort.h"

#include <cstdint>
#include <memory>

class ColorBuffer;
class IDirect3DSurface9;
class IDirect3DTexture9;
class RenderContext;
class TextureImpl;
template <typename Impl>
class TextureBase;

// The device part of a colour buffer: a render-target texture in the default pool and its level-0
// surface, which drawing goes into, with a viewport over the whole buffer. Buffers of their own join
// the colour-buffer registry and are released and created again around a device reset; the back
// buffer's colour buffer is handed its surfaces by its render context instead.
class ColorBufferSurface : public NonCopyable
{
public:
    // Registers and creates the texture under the device lock.
    explicit ColorBufferSurface(ColorBuffer& owner);
    // The back buffer's: takes a reference on each (either may be null); not registered.
    ColorBufferSurface(ColorBuffer& owner, IDirect3DTexture9* texture, IDirect3DSurface9* surface);
    ~ColorBufferSurface() override;

    // Takes a reference on the new texture and surface (either may be null) and gives up the old ones.
    void SetSurfaces(IDirect3DTexture9* texture, IDirect3DSurface9* surface);

    IDirect3DSurface9* GetRenderSurface() const { return m_surface; }
    IDirect3DTexture9* GetTexture() const { return m_texture; }
    const ViewPort& GetViewPort() const { return m_viewPort; }

    // Device loss, run by the registry walk under the device lock.
    void ReleaseDeviceObject();
    void CreateDeviceObject();

private:
    ColorBuffer& m_owner;
    IDirect3DSurface9* m_surface = nullptr;
    IDirect3DTexture9* m_texture = nullptr;
    ViewPort m_viewPort;
    std::unique_ptr<DefaultPoolEntry<ColorBufferSurface>> m_registration;
};

// A colour surface to draw into, shared by reference count, with a texture to sample what was drawn
// (created on first request).
class ColorBuffer : public ReferenceCounted
{
public:
    // Count 1, unbound. The name is not kept.
    ColorBuffer(std::int32_t width, std::int32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                const char* name);
    // The back buffer of the context (A8R8G8B8, no multisampling) over its copy texture and back-buffer
    // surface.
    explicit ColorBuffer(RenderContext& context);

    // Makes the surface the device's render target of the slot (0 to 3; others are refused). Without a
    // current depth buffer (RenderBuffer::GetCurrentDepthBuffer) the device's depth surface is unbound.
    void Bind(std::int32_t slot);
    // Slot 0 keeps its render target (it cannot be empty); the others are set to null. Unbinding the
    // back buffer marks the device's back buffer as changed.
    void Unbind();

    // Under the device lock; no new reference for the caller.
    TextureBase<TextureImpl>* GetTexture();

    ColorBufferSurface& GetSurface() { return *m_surface; }
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    D3DFORMAT GetFormat() const { return m_format; }
    D3DMULTISAMPLE_TYPE GetMultisampleType() const { return m_multisample; }
    // -1 while unbound.
    std::int32_t GetSlot() const { return m_slot; }
    bool IsBackBuffer() const { return m_context != nullptr; }

    // The colour buffer bound to the slot, or null.
    static ColorBuffer* GetBound(std::int32_t slot);

private:
    ~ColorBuffer() override;

    std::unique_ptr<ColorBufferSurface> m_surface;
    TextureBase<TextureImpl>* m_texture = nullptr;
    std::int32_t m_width;
    std::int32_t m_height;
    D3DFORMAT m_format;
    D3DMULTISAMPLE_TYPE m_multisample;
    std::int32_t m_slot = -1;
    // The context whose back buffer this is; null for a buffer of its own.
    RenderContext* m_context;
};
