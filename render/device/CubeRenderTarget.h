#pragma once

#include "foundation/core/NonCopyable.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/DefaultPoolEntry.h"
#include "render/device/ViewPort.h"

#include <cstdint>
#include <memory>

class IDirect3DCubeTexture9;
class IDirect3DSurface9;

// A cube texture drawn into face by face (an environment map, say), with an optional depth surface.
// Its device objects live in the default pool: the target joins the cube-target registry, releases
// them when the device is lost and creates them again after the reset.
//
//   CubeRenderTarget target({256, 256, true}, D3DFMT_A8R8G8B8);
//   for (face 0 to 5) { RenderBuffer binding(target, 0, face); ...draw... }
class CubeRenderTarget : public NonCopyable
{
public:
    static constexpr std::int32_t NEGATIVE_Z_FACE = 5;

    struct Desc
    {
        std::int32_t width;
        std::int32_t height;
        bool hasDepth;
    };

    // Registers and creates the device objects.
    CubeRenderTarget(const Desc& desc, D3DFORMAT format);
    ~CubeRenderTarget() override;

    // Under the device lock: the cube texture (edge = the width, one level, render-target usage), face
    // -Z as the current face, and with depth a D24S8 depth surface of the width and height.
    void Create();
    void Release();

    // Makes level 0 of the face (0 to 5: +X, -X, +Y, -Y, +Z, -Z) the device's render target of the index
    // and the depth surface (or none) its depth-stencil surface. One face surface is held at a time.
    void Bind(std::int32_t renderTargetIndex, std::int32_t face);

    const Desc& GetDesc() const { return m_desc; }
    D3DFORMAT GetFormat() const { return m_format; }
    const ViewPort& GetViewPort() const { return m_viewPort; }
    IDirect3DCubeTexture9* GetCubeTexture() const { return m_cubeTexture; }
    IDirect3DSurface9* GetFaceSurface() const { return m_faceSurface; }
    IDirect3DSurface9* GetDepthSurface() const { return m_depthSurface; }

    // Device loss: called by the registry walk under the device lock.
    void ReleaseDeviceObject() { Release(); }
    void CreateDeviceObject() { Create(); }

private:
    void TakeFace(std::int32_t face);

    // A copy, not the caller's descriptor: callers pass a temporary (as above), and the objects are
    // created again after every device reset, long after a pointer to it would have dangled.
    Desc m_desc;
    IDirect3DSurface9* m_faceSurface = nullptr;
    IDirect3DCubeTexture9* m_cubeTexture = nullptr;
    IDirect3DSurface9* m_depthSurface = nullptr;
    D3DFORMAT m_format;
    ViewPort m_viewPort;
    std::unique_ptr<DefaultPoolEntry<CubeRenderTarget>> m_registration;
};
