#pragma once

#include "platform/swf/SwfTypes.h"

#include <cstdint>

class IDirect3DDevice9;
class IDirect3DSurface9;
class IDirect3DTexture9;

// SwfDraw, the Direct3D 9 renderer the Swf player draws through (stand-in). A context lives on one
// device; the player draws with the context handed to SwfSetSwfDraw, into the colour and depth
// surfaces last set, at the tile origin in pixels. It produces no pixels: a draw sets the device's
// viewport, render states and stream source as a renderer would, over a vertex buffer in the default
// pool, its device resource. That resource must be released before the device is reset and is made
// again by the next draw. Every call is recorded in SwfStandIn::GetCallLog.

// The resource pools of a context (their meaning is the renderer's business).
constexpr std::uint32_t SWFDRAW_POOL_COUNT = 4;

// Null for a null device.
SwfDrawContext* SwfDrawCreateContext(IDirect3DDevice9* device);
void SwfDrawDestroyContext(SwfDrawContext* context);
// The limits of one resource pool: handles and bytes.
std::int32_t SwfDrawSetResourcePoolLimits(SwfDrawContext* context, std::uint32_t pool, std::uint32_t handles,
                                          std::uint32_t bytes);
// Binds the surfaces for the movies that follow, with the tile origin of their drawing. The first call
// of a frame remembers the surfaces the device had bound; either surface may be null (kept as bound).
std::int32_t SwfDrawSetRenderSurfaces(SwfDrawContext* context, IDirect3DSurface9* colour, IDirect3DSurface9* depth,
                                      std::int32_t tileX, std::int32_t tileY);
// Ends the frame's Flash drawing: binds the remembered surfaces again and forgets the set ones.
std::int32_t SwfDrawEndFrame(SwfDrawContext* context);
// Gives up the device resources (before a device reset).
std::int32_t SwfDrawReleaseDeviceResources(SwfDrawContext* context);

// A handle the player draws a substituted bitmap with: it wraps a texture of the device (one reference
// on it while the handle lives). Null for a null context or texture.
SwfDrawTexture* SwfDrawCreateTextureHandle(SwfDrawContext* context, IDirect3DTexture9* texture);
void SwfDrawDestroyTextureHandle(SwfDrawContext* context, SwfDrawTexture* handle);
