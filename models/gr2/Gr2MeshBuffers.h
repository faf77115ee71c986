#pragma once

#include "modelfile/api/Gr2Api.h"

#include <cstdint>

class IndexBuffer;
class VertexBuffer;
struct MeshLoadOptions;
struct StridedArray;

// GPU buffers from the vertices and indices of a model file's mesh, laid out for the engine's shaders.
// Both need the tables of Gr2ConversionTables.h and an open render device; the new buffer's count (1)
// belongs to the caller.
//
//   VertexBuffer* vertices = Gr2Conversion::CreateVertexBuffer(Gr2Conversion::VerticesOf(mesh), false, &options);
//   IndexBuffer* indices = Gr2Conversion::CreateIndexBuffer(mesh, &options);
namespace Gr2Conversion
{
// A mesh record's vertex definition, vertex count and vertex records, as CreateVertexBuffer takes them.
Gr2Api::MeshVertexArray VerticesOf(const void* mesh);

// The layout is the vertex record's elements without bone indices and bone weights (those stay with the
// processor for skinning), then the options' exclusions. Each element is copied from the member of its
// usage and usage index, vertex by vertex, in every copy of a double-buffered buffer; an element that
// reaches past the end of a source vertex (a layout the record does not hold) is zero-filled rather than
// read from the next vertex or, at the last one, from past the end of the mesh's vertices. Dynamic
// when the options ask for it, else write-only. Null, with a line on standard error, when the device
// refuses to lock the buffer.
VertexBuffer* CreateVertexBuffer(const Gr2Api::MeshVertexArray& vertices, bool doubleBuffered,
                                 const MeshLoadOptions* options);

// The mesh's indices (Gr2Api::GetMeshIndices) at 16 or 32 bits as the mesh holds them.
IndexBuffer* CreateIndexBuffer(const void* mesh, const MeshLoadOptions* options);
// count indices of bytesPerIndex bytes each: 2 and 4 are copied as they are, 1 is widened to 16 bits.
// Other sizes, a list without indices and a buffer the device refuses to lock log
// "Gr2Conversion::CreateIndexBuffer: ..." and give null. Dynamic when the options ask for it, else
// write-only.
IndexBuffer* CreateIndexBuffer(const void* indices, std::int32_t count, std::int32_t bytesPerIndex,
                               const MeshLoadOptions* options);

// Writes the mesh's indices as 16-bit values into the destination's elements, as many as both hold: 16-bit
// indices as they are, 32-bit ones cut to their low 16 bits. Returns how many were written (0 for a mesh
// without indices).
std::int32_t CopyIndices16(const void* mesh, StridedArray& destination);
} // namespace Gr2Conversion
