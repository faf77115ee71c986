#pragma once

#include "platform/d3d9/D3D9Resource.h"
#include "platform/d3d9/D3D9TextureTypes.h"

#include <cstdint>
#include <vector>

class IDirect3DSurface9;

// What the device's texture stages take: a 2D, cube or volume texture with its levels.
class IDirect3DBaseTexture9 : public D3D9Resource
{
public:
    std::uint32_t GetLevelCount() const { return m_levelCount; }
    std::uint32_t GetUsage() const { return m_usage; }
    D3DFORMAT GetFormat() const { return m_format; }

protected:
    // Levels 0 ask for the full chain, which the size decides.
    IDirect3DBaseTexture9(const char* interfaceName, IDirect3DDevice9* device, std::uint32_t levels,
                          std::uint32_t fullChain, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool);

private:
    std::uint32_t m_levelCount;
    std::uint32_t m_usage;
    D3DFORMAT m_format;
};

// A stand-in 2D texture. Each level is a surface in CPU memory; GetSurfaceLevel hands out that surface
// (one more reference), which shares the level's texels.
class IDirect3DTexture9 : public IDirect3DBaseTexture9
{
public:
    IDirect3DTexture9(IDirect3DDevice9* device, std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                      std::uint32_t usage, D3DFORMAT format, D3DPOOL pool);

    // D3DERR_INVALIDCALL for a level past the last; otherwise as IDirect3DSurface9::LockRect.
    HRESULT LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, std::uint32_t flags);
    HRESULT UnlockRect(std::uint32_t level);
    HRESULT GetSurfaceLevel(std::uint32_t level, IDirect3DSurface9** surface);
    HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc);

private:
    ~IDirect3DTexture9() override;

    std::vector<IDirect3DSurface9*> m_levels;
};

// A stand-in cube texture: six faces (in D3DCUBEMAP_FACES order) of square levels.
class IDirect3DCubeTexture9 : public IDirect3DBaseTexture9
{
public:
    IDirect3DCubeTexture9(IDirect3DDevice9* device, std::uint32_t edgeLength, std::uint32_t levels, std::uint32_t usage,
                          D3DFORMAT format, D3DPOOL pool);

    // D3DERR_INVALIDCALL for a face past 5 or a level past the last.
    HRESULT LockRect(D3DCUBEMAP_FACES face, std::uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                     std::uint32_t flags);
    HRESULT UnlockRect(D3DCUBEMAP_FACES face, std::uint32_t level);
    HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, std::uint32_t level, IDirect3DSurface9** surface);

private:
    ~IDirect3DCubeTexture9() override;

    IDirect3DSurface9* FindSurface(D3DCUBEMAP_FACES face, std::uint32_t level) const;

    static constexpr std::uint32_t FACE_COUNT = 6;
    // Face by face, each face's levels in order.
    std::vector<IDirect3DSurface9*> m_surfaces;
};

// A stand-in volume texture: levels of slices, each slice rows one row pitch apart, slices one slice
// pitch apart.
class IDirect3DVolumeTexture9 : public IDirect3DBaseTexture9
{
public:
    IDirect3DVolumeTexture9(IDirect3DDevice9* device, std::uint32_t width, std::uint32_t height, std::uint32_t depth,
                            std::uint32_t levels, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool);

    // The box (the whole level for null). D3DERR_INVALIDCALL for a level past the last, while locked, for
    // an empty box or one outside the level, or when D3D9StandIn::FailNextLocks says so.
    HRESULT LockBox(std::uint32_t level, D3DLOCKED_BOX* locked, const D3DBOX* box, std::uint32_t flags);
    HRESULT UnlockBox(std::uint32_t level);

private:
    struct Level
    {
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t depth;
        std::uint32_t rowPitch;
        std::uint32_t slicePitch;
        std::vector<std::uint8_t> bytes;
        bool locked;
    };

    std::vector<Level> m_levels;
};
