#pragma once

#include "platform/d3d9/D3D9Buffer.h"

// A stand-in index buffer: its indices in CPU memory, in the format it was created with.
class IDirect3DIndexBuffer9 : public D3D9Buffer
{
public:
    IDirect3DIndexBuffer9(IDirect3DDevice9* device, std::uint32_t length, std::uint32_t usage, D3DFORMAT format,
                          D3DPOOL pool);

    D3DFORMAT GetFormat() const { return m_format; }

private:
    D3DFORMAT m_format;
};
