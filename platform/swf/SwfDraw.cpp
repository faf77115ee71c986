/*
 * Keeps the state of a SwfDraw context and applies it to a Direct3D 9 device, recording each
 * SwfDraw call in the runtime's call log before acting on it. A frame starts with the first
 * SwfDrawSetRenderSurfaces, which saves the device's own surfaces; DrawMovie then sets up the
 * device for each movie, and EndFrame puts the saved surfaces back. The vertex buffer lives apart
 * from the frame: a draw creates it when missing, and ReleaseDeviceResources drops it.
 */
#include "platform/swf/SwfDraw.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "platform/d3d9/Direct3DVertexBuffer9.h"
#include "platform/swf/SwfDrawContext.h"
#include "platform/swf/SwfRuntime.h"

#include <algorithm>

namespace
{
// The vertex buffer a renderer draws its shapes from: four vertices of position and texture coordinate.
constexpr std::uint32_t QUAD_STRIDE = 5 * sizeof(float);
// 4 vertices of 20 bytes, 80 in all.
constexpr std::uint32_t QUAD_BYTES = 4 * QUAD_STRIDE;

CallLog& Calls()
{
    return GetSwfRuntime().calls;
}

void ReleaseSurface(IDirect3DSurface9*& surface)
{
    if (surface != nullptr)
        surface->Release();
    surface = nullptr;
}

// The part of the display rectangle at the tile origin that lies on the surface.
D3DVIEWPORT9 ClippedViewport(IDirect3DSurface9& surface, std::int32_t x, std::int32_t y, std::uint32_t width,
                             std::uint32_t height)
{
    D3DSURFACE_DESC desc{};
    surface.GetDesc(&desc);
    // The sums use 64 bits because adding a signed origin to an unsigned width in 32 bits would
    // wrap below zero. On a surface 1280 wide, x = -100 with width 1280 gives left 0 and right
    // 1180. An origin of 1300 gives 1280 for both, an empty viewport, since right is never clamped
    // below left.
    const std::int64_t left = std::clamp<std::int64_t>(x, 0, desc.Width);
    const std::int64_t top = std::clamp<std::int64_t>(y, 0, desc.Height);
    const std::int64_t right = std::clamp<std::int64_t>(std::int64_t{x} + width, left, desc.Width);
    const std::int64_t bottom = std::clamp<std::int64_t>(std::int64_t{y} + height, top, desc.Height);
    return D3DVIEWPORT9{static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                        static_cast<std::uint32_t>(right - left), static_cast<std::uint32_t>(bottom - top), 0.0f, 1.0f};
}
} // namespace

std::int32_t SwfDrawContext::DrawMovie(std::uint32_t width, std::uint32_t height)
{
    if (colour == nullptr)
        return SWF_ERROR_NOT_READY;
    // Made by the first draw and again by the first one after a release. When creation fails, no
    // device state has been changed yet.
    if (quad == nullptr &&
        device->CreateVertexBuffer(QUAD_BYTES, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &quad,
                                   nullptr) < 0)
        return SWF_ERROR_OUT_OF_MEMORY;
    const D3DVIEWPORT9 viewport = ClippedViewport(*colour, tileX, tileY, width, height);
    device->SetViewport(&viewport);
    device->SetRenderState(D3DRS_ZENABLE, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    // Blending for premultiplied alpha: source + destination * (1 - alpha). A source of 0.5 with
    // alpha 0.5 over 1.0 gives 0.5 + 0.5 = 1.0.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetStreamSource(0, quad, 0, QUAD_STRIDE);
    return SWF_OK;
}

void SwfDrawContext::EndFrame()
{
    // Makes a second call harmless to the device's bindings, as there is nothing saved to restore.
    if (!framing)
        return;
    // Direct3D 9 does not accept null for render target 0, whereas a null depth surface is valid
    // and unbinds depth.
    if (previousColour != nullptr)
        device->SetRenderTarget(0, previousColour);
    device->SetDepthStencilSurface(previousDepth);
    ReleaseSurface(previousColour);
    ReleaseSurface(previousDepth);
    colour = nullptr;
    depth = nullptr;
    tileX = 0;
    tileY = 0;
    framing = false;
}

void SwfDrawContext::ReleaseDeviceResources()
{
    if (quad != nullptr)
        quad->Release();
    quad = nullptr;
    // Counts the calls, also those that found no buffer to release. Surfaces saved for a frame are
    // not touched here; EndFrame lets go of them.
    ++releaseCount;
}

SwfDrawContext* SwfDrawCreateContext(IDirect3DDevice9* device)
{
    Calls().Record("SwfDrawCreateContext", "%s", device != nullptr ? "device" : "null");
    // The context adds no reference to the device, so the device must outlive it. The caller ends
    // it with SwfDrawDestroyContext.
    return device != nullptr ? new SwfDrawContext(device) : nullptr;
}

void SwfDrawDestroyContext(SwfDrawContext* context)
{
    Calls().Record("SwfDrawDestroyContext", "%s", context != nullptr ? "context" : "null");
    if (context == nullptr)
        return;
    // The struct has no destructor to do this, so an open frame and the buffer must be dealt with
    // before the delete.
    context->EndFrame();
    context->ReleaseDeviceResources();
    delete context;
}

std::int32_t SwfDrawSetResourcePoolLimits(SwfDrawContext* context, std::uint32_t pool, std::uint32_t handles,
                                          std::uint32_t bytes)
{
    Calls().Record("SwfDrawSetResourcePoolLimits", "%u, %u, %u", pool, handles, bytes);
    if (context == nullptr || pool >= SWFDRAW_POOL_COUNT)
        return SWF_ERROR_INVALID_ARGUMENT;
    context->pools[pool] = {handles, bytes};
    return SWF_OK;
}

std::int32_t SwfDrawSetRenderSurfaces(SwfDrawContext* context, IDirect3DSurface9* colour, IDirect3DSurface9* depth,
                                      std::int32_t tileX, std::int32_t tileY)
{
    Calls().Record("SwfDrawSetRenderSurfaces", "%s, %s, %d, %d", colour != nullptr ? "colour" : "null",
                   depth != nullptr ? "depth" : "null", tileX, tileY);
    if (context == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    // Only the first call of a frame saves the bindings; a later one would save the frame's own
    // surfaces. Both getters add a reference, which EndFrame releases.
    if (!context->framing)
    {
        context->device->GetRenderTarget(0, &context->previousColour);
        context->device->GetDepthStencilSurface(&context->previousDepth);
        context->framing = true;
    }
    if (colour != nullptr)
        context->device->SetRenderTarget(0, colour);
    if (depth != nullptr)
        context->device->SetDepthStencilSurface(depth);
    // Stored without a reference, and a null colour is stored too: the device keeps its target,
    // but DrawMovie then returns SWF_ERROR_NOT_READY.
    context->colour = colour;
    context->depth = depth;
    context->tileX = tileX;
    context->tileY = tileY;
    return SWF_OK;
}

std::int32_t SwfDrawEndFrame(SwfDrawContext* context)
{
    Calls().Record("SwfDrawEndFrame");
    if (context == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    context->EndFrame();
    return SWF_OK;
}

std::int32_t SwfDrawReleaseDeviceResources(SwfDrawContext* context)
{
    Calls().Record("SwfDrawReleaseDeviceResources");
    if (context == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    context->ReleaseDeviceResources();
    return SWF_OK;
}

SwfDrawTexture* SwfDrawCreateTextureHandle(SwfDrawContext* context, IDirect3DTexture9* texture)
{
    if (context == nullptr || texture == nullptr)
    {
        Calls().Record("SwfDrawCreateTextureHandle", "%s, %s", context != nullptr ? "context" : "null",
                       texture != nullptr ? "texture" : "null");
        return nullptr;
    }
    SwfRuntime& runtime = GetSwfRuntime();
    // The handle's own reference keeps the texture alive even if the caller releases theirs first.
    texture->AddRef();
    auto* handle = new SwfDrawTexture{texture, runtime.nextTextureNumber.fetch_add(1)};
    runtime.liveTextureHandles.fetch_add(1);
    Calls().Record("SwfDrawCreateTextureHandle", "context, texture, handle %u", handle->number);
    return handle;
}

void SwfDrawDestroyTextureHandle(SwfDrawContext* context, SwfDrawTexture* handle)
{
    if (handle == nullptr)
    {
        Calls().Record("SwfDrawDestroyTextureHandle", "%s, null", context != nullptr ? "context" : "null");
        return;
    }
    // Recorded before the delete, since it reads the handle's number. The context only matters to
    // the log, so a null one does not stop the release.
    Calls().Record("SwfDrawDestroyTextureHandle", "%s, handle %u", context != nullptr ? "context" : "null",
                   handle->number);
    handle->texture->Release();
    delete handle;
    GetSwfRuntime().liveTextureHandles.fetch_sub(1);
}
