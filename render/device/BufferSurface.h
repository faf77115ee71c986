#pragma once

#include "foundation/core/NonCopyable.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/DefaultPoolEntry.h"
#include "render/device/ViewPort.h"

#include <cstdint>
#include <memory>

class IDirect3DSurface9;
class IDirect3DTexture9;
class ReferenceCounted;

// The device part of a colour or a depth buffer: the surface drawing goes into, in the default pool,
// with a viewport over the whole buffer. A colour buffer's surface is level 0 of a render-target
// texture, which samples what was drawn; a depth buffer's is a depth-stencil surface without a texture.
// Buffers of their own join the registry of their kind and are released and created again around a
// device reset; the back buffer's buffers are handed their surfaces by their render context instead.
//
// One class serves both kinds, the colour-buffer surface and the depth-buffer surface, since they
// differ only by what they create (the project makes two things that differ by one trait one class);
// the walks of their registries (ColorBufferSurface::ReleaseAll and CreateAll, DepthBufferSurface's
// likewise) are DeviceResourceRegistry's. It keeps the buffer that owns it.
//
//   m_surface = std::make_unique<BufferSurface>(*this, BufferSurface::Description{BufferSurface::Kind::Depth, ...});
//   device->SetDepthStencilSurface(m_surface->GetSurface());
class BufferSurface : public NonCopyable
{
public:
    enum class Kind : std::uint8_t
    {
        Colour,
        Depth,
    };

    struct Description
    {
        Kind kind;
        std::int32_t width;
        std::int32_t height;
        D3DFORMAT format;
        // Depth-stencil surfaces only; render-target textures have none.
        D3DMULTISAMPLE_TYPE multisample;
    };

    // Registers and creates the surface (and a colour buffer's texture) under the device lock.
    BufferSurface(ReferenceCounted& owner, const Description& description);
    // The back buffer's: takes a reference on each (either may be null); not registered.
    BufferSurface(ReferenceCounted& owner, const Description& description, IDirect3DTexture9* texture,
                  IDirect3DSurface9* surface);
    ~BufferSurface() override;

    // Takes a reference on the new texture and surface (either may be null) and gives up the old ones.
    void SetSurfaces(IDirect3DTexture9* texture, IDirect3DSurface9* surface);

    IDirect3DSurface9* GetSurface() const { return m_surface; }
    // Null for a depth buffer.
    IDirect3DTexture9* GetTexture() const { return m_texture; }
    const ViewPort& GetViewPort() const { return m_viewPort; }

    // Device loss, run by the registry walk under the device lock.
    void ReleaseDeviceObject();
    void CreateDeviceObject();

private:
    // The colour or depth buffer this surface is the device part of.
    ReferenceCounted* m_owner;
    Description m_description;
    IDirect3DSurface9* m_surface = nullptr;
    IDirect3DTexture9* m_texture = nullptr;
    ViewPort m_viewPort;
    std::unique_ptr<DefaultPoolEntry<BufferSurface>> m_registration;
};
