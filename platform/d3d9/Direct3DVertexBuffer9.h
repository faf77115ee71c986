#pragma once

#include "platform/d3d9/D3D9Buffer.h"

// A stand-in vertex buffer: its vertices in CPU memory.
class IDirect3DVertexBuffer9 : public D3D9Buffer
{
public:
    IDirect3DVertexBuffer9(IDirect3DDevice9* device, std::uint32_t length, std::uint32_t usage, D3DPOOL pool);
};
