#pragma once

#include "platform/d3d9/D3D9TextureTypes.h"

#include <cstdint>

class Shader;
class ShaderMaterial;
class VertexDeclaration;

// One draw from user memory at a time: Begin returns scratch memory for the vertices, laid out by the
// declaration, and End draws them with the shader and material. The scratch memory only ever grows.
// Used on the rendering thread only.
namespace ImmediatePrimitive
{
// Room for vertexCount vertices of the declaration's stride: sets the write cursor to its start and
// returns it. Null, and End draws nothing, when the scratch memory cannot grow to that size.
void* Begin(Shader* shader, ShaderMaterial* material, VertexDeclaration* declaration, D3DPRIMITIVETYPE primitiveType,
            std::int32_t vertexCount, std::int32_t primitiveCount);
// Draws the vertices of the last Begin that succeeded; each End draws them again.
void End();
// The write cursor: where the next vertex goes. A caller that stores its vertices one at a time
// advances it by the stride after each; one that fills Begin's memory in one go leaves it at the start.
// Null when the last Begin failed and after Shutdown.
void*& GetVertices();
// Frees the scratch memory.
void Shutdown();
std::size_t GetCapacity();
} // namespace ImmediatePrimitive
