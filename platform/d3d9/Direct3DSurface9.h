#pragma once

#include "platform/d3d9/D3D9Resource.h"
#include "platform/d3d9/D3D9SurfaceMemory.h"

#include <memory>

// A stand-in surface: a render target, a depth-stencil surface, an off-screen plain surface or a level
// of a texture. Its texels live in CPU memory; the level surfaces of a texture share the texture's
// memory, so what is written through either shows in both.
class IDirect3DSurface9 : public D3D9Resource
{
public:
    IDirect3DSurface9(IDirect3DDevice9* device, std::shared_ptr<D3D9SurfaceMemory> memory, std::uint32_t usage,
                      D3DPOOL pool, D3DMULTISAMPLE_TYPE multisampleType);

    HRESULT GetDesc(D3DSURFACE_DESC* desc);
    // See D3D9SurfaceMemory::Lock; the flags are recorded.
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, std::uint32_t flags);
    HRESULT UnlockRect();

    std::uint32_t GetUsage() const { return m_usage; }
    D3DMULTISAMPLE_TYPE GetMultisampleType() const { return m_multisampleType; }
    D3D9SurfaceMemory& GetMemory() { return *m_memory; }

private:
    std::shared_ptr<D3D9SurfaceMemory> m_memory;
    std::uint32_t m_usage;
    D3DMULTISAMPLE_TYPE m_multisampleType;
};
