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

// Vertices and indices (D3DFMT_INDEX16 or D3DFMT_INDEX32) from user memory. There is no word between
// the vertex count and the primitive count: no draw reads one, and the project keeps no field that
// nothing reads (the record lives in memory only and is never stored).
struct DrawIndexedPrimitiveUPDesc
{
    VertexDeclaration* declaration;
    const void* vertices;
    D3DFORMAT indexFormat;
    const void* indices;
    D3DPRIMITIVETYPE primitiveType;
    std::int32_t startVertex;
    std::int32_t vertexCount;
    std::int32_t primitiveCount;
};

// A draw that puts nothing on screen: the material is applied and the device is told the count, which
// it does not act on.
struct DrawNoneDesc
{
    std::int32_t count;
};
