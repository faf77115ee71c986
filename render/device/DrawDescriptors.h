#pragma once

#include "platform/d3d9/D3D9TextureTypes.h"

#include <cstdint>

class IndexBuffer;
class VertexBuffer;
class VertexDeclaration;

// What the shaders hand the render device to draw.

struct DrawPrimitiveDesc
{
    VertexBuffer* vertexBuffer;
    D3DPRIMITIVETYPE primitiveType;
    std::int32_t startVertex;
    std::int32_t primitiveCount;
};

// Vertices from user memory, laid out by the declaration.
struct DrawPrimitiveUPDesc
{
    VertexDeclaration* declaration;
    const void* vertices;
    D3DPRIMITIVETYPE primitiveType;
    std::int32_t startVertex;
    std::int32_t primitiveCount;
};

struct DrawIndexedPrimitiveDesc
{
    VertexBuffer* vertexBuffer;
    IndexBuffer* indexBuffer;
    D3DPRIMITIVETYPE primitiveType;
    std::int32_t baseVertexIndex;
    std::int32_t vertexCount;
    std::int32_t startIndex;
    std::int32_t primitiveCount;
};

// Vertices and indices (D3DFMT_INDEX16 or D3DFMT_INDEX32) from user memory.
struct DrawIndexedPrimitiveUPDesc
{
    VertexDeclaration* declaration;
    const void* vertices;
    D3DFORMAT indexFormat;
    const void* indices;
    D3DPRIMITIVETYPE primitiveType;
    std::int32_t startVertex;
    std::int32_t vertexCount;
    // A word the draw does not read.
    std::int32_t reserved;
    std::int32_t primitiveCount;
};

// A draw that puts nothing on screen: the material is applied and the device is told the count, which
// it does not act on.
struct DrawNoneDesc
{
    std::int32_t count;
};
