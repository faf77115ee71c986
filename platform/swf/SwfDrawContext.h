#pragma once

#include "platform/swf/SwfDraw.h"

#include <cstdint>

class IDirect3DTexture9;
class IDirect3DVertexBuffer9;

// A texture handle of a context (SwfDrawCreateTextureHandle), numbered from 1 in creation order.
struct SwfDrawTexture
{
    IDirect3DTexture9* texture;
    std::uint32_t number;
};

// The state of a SwfDraw context (see SwfDraw.h), which the player draws through.
struct SwfDrawContext
{
    struct PoolLimit
    {
        std::uint32_t handles = 0;
        std::uint32_t bytes = 0;
    };

    explicit SwfDrawContext(IDirect3DDevice9* drawDevice) : device(drawDevice) {}

    // Draws one movie of the display size at the tile origin into the set surfaces; SWF_ERROR_NOT_READY
    // while no colour surface is set.
    std::int32_t DrawMovie(std::uint32_t width, std::uint32_t height);
    // Binds the remembered surfaces again and lets go of them.
    void EndFrame();
    void ReleaseDeviceResources();

    IDirect3DDevice9* device;
    PoolLimit pools[SWFDRAW_POOL_COUNT];
    IDirect3DSurface9* colour = nullptr;
    IDirect3DSurface9* depth = nullptr;
    std::int32_t tileX = 0;
    std::int32_t tileY = 0;
    // What the device had bound before the frame's first SwfDrawSetRenderSurfaces (one reference each).
    bool framing = false;
    IDirect3DSurface9* previousColour = nullptr;
    IDirect3DSurface9* previousDepth = nullptr;
    // The device resource; null until a draw needs it.
    IDirect3DVertexBuffer9* quad = nullptr;
    std::uint32_t releaseCount = 0;
};
