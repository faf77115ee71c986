/*
 * Passes an index buffer's length, usage and pool to the shared buffer base, keeping only the
 * format.
 */
#include "platform/d3d9/Direct3DIndexBuffer9.h"

IDirect3DIndexBuffer9::IDirect3DIndexBuffer9(IDirect3DDevice9* device, std::uint32_t length, std::uint32_t usage,
                                             D3DFORMAT format, D3DPOOL pool)
    : D3D9Buffer("IDirect3DIndexBuffer9", device, length, usage, pool), m_format(format)
{
}
