#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"

#include <cstdint>

class IndexBuffer;
class Shader;
class ShaderMaterial;
class VertexBuffer;
struct DrawIndexedPrimitiveDesc;

// A range of indices drawn with one material and one shader: from the group's own index buffer when it
// has one, else from its mesh's. Shared through its count.
//
// Unlike the other containers of geometry, the group takes over the count handed in with its index
// buffer, its material and its shader instead of taking one of its own; it drops them when it dies.
class PrimitiveGroup : public NonCopyable, public ReferenceCounted
{
public:
    // D3DPT_TRIANGLELIST.
    static constexpr std::uint32_t DEFAULT_PRIMITIVE_TYPE = 4;

    PrimitiveGroup() = default;
    // Takes over the caller's count of the index buffer (which may be null).
    PrimitiveGroup(IndexBuffer* indexBuffer, std::uint32_t primitiveType, std::uint32_t startIndex,
                   std::uint32_t primitiveCount);
    ~PrimitiveGroup() override;

    IndexBuffer* GetIndexBuffer() const { return m_indexBuffer; }
    std::uint32_t GetPrimitiveType() const { return m_primitiveType; }
    std::uint32_t GetStartIndex() const { return m_startIndex; }
    std::uint32_t GetPrimitiveCount() const { return m_primitiveCount; }
    ShaderMaterial* GetMaterial() const { return m_material; }
    Shader* GetShader() const { return m_shader; }

    // What the group draws over its mesh's buffers: all vertices of the vertex buffer (which is not null),
    // the group's own index buffer or else the mesh's, the group's primitive type and index range, base
    // vertex 0.
    DrawIndexedPrimitiveDesc GetDrawContext(VertexBuffer& vertices, IndexBuffer* meshIndices) const;

    // Each takes over the caller's count and drops the one held.
    void SetMaterial(ShaderMaterial* material);
    void SetShader(Shader* shader);

private:
    IndexBuffer* m_indexBuffer = nullptr;
    std::uint32_t m_primitiveType = DEFAULT_PRIMITIVE_TYPE;
    std::uint32_t m_startIndex = 0;
    std::uint32_t m_primitiveCount = 0;
    ShaderMaterial* m_material = nullptr;
    Shader* m_shader = nullptr;
};
