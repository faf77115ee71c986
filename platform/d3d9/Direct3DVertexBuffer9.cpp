/*
 * Passes a vertex buffer's length, usage and pool to the shared buffer base.
 */
#include "platform/d3d9/Direct3DVertexBuffer9.h"

IDirect3DVertexBuffer9::IDirect3DVertexBuffer9(IDirect3DDevice9* device, std::uint32_t length, std::uint32_t usage,
                                               D3DPOOL pool)
    : D3D9Buffer("IDirect3DVertexBuffer9", device, length, usage, pool)
{
}
