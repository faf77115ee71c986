/*
 * Holds an index range with its material and shader, and turns it into a draw descriptor over a
 * mesh's buffers. Counts arrive with the pointers and are given back in the destructor.
 */
#include "models/meshes/PrimitiveGroup.h"

#include "models/meshes/HeldReference.h"
#include "render/device/DrawDescriptors.h"
#include "render/device/IndexBuffer.h"
#include "render/device/ReleaseObject.h"
#include "render/device/VertexBuffer.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"

PrimitiveGroup::PrimitiveGroup(IndexBuffer* indexBuffer, std::uint32_t primitiveType, std::uint32_t startIndex,
                               std::uint32_t primitiveCount)
    : m_indexBuffer(indexBuffer), m_primitiveType(primitiveType), m_startIndex(startIndex), m_primitiveCount(primitiveCount)
{
}

PrimitiveGroup::~PrimitiveGroup()
{
    ReleaseObject(m_shader);
    ReleaseObject(m_material);
    ReleaseObject(m_indexBuffer);
}

DrawIndexedPrimitiveDesc PrimitiveGroup::GetDrawContext(VertexBuffer& vertices, IndexBuffer* meshIndices) const
{
    // For a triangle list starting at 300 with 100 primitives, the descriptor covers indices 300
    // to 599. The start applies to whichever index buffer is chosen here.
    return DrawIndexedPrimitiveDesc{&vertices,
                                    m_indexBuffer != nullptr ? m_indexBuffer : meshIndices,
                                    static_cast<D3DPRIMITIVETYPE>(m_primitiveType),
                                    0,
                                    vertices.GetVertexCount(),
                                    static_cast<std::int32_t>(m_startIndex),
                                    static_cast<std::int32_t>(m_primitiveCount)};
}

void PrimitiveGroup::SetMaterial(ShaderMaterial* material)
{
    // No count is added, so a caller that keeps its own must add one first, as
    // Mesh::SetMaterialOnAllGroups does.
    TakeOverReference(m_material, material);
}

void PrimitiveGroup::SetShader(Shader* shader)
{
    TakeOverReference(m_shader, shader);
}
