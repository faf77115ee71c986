#include "scene/renderables/QuadRenderable.h"

#include "foundation/diagnostics/Log.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/renderables/PushedMatrices.h"

#include <cstring>

namespace
{
constexpr std::int32_t kStripVertexCount = 4;
constexpr std::int32_t kStripPrimitiveCount = 2;
} // namespace

QuadRenderable::QuadRenderable() : KeyRenderable(TYPE_QUAD)
{
}

void QuadRenderable::CopyStackTops()
{
    const MatrixStack& stack = *MatrixStack::GetInstance();
    m_world = stack.GetWorld();
    m_view = stack.GetView();
    m_projection = stack.GetProjection();
}

void QuadRenderable::Set(const Vector3 corners[CORNER_COUNT], const Vector2 uvs[CORNER_COUNT], TextureSampler* texture,
                         VertexDeclaration* declaration)
{
    for (int corner = 0; corner < CORNER_COUNT; ++corner)
    {
        m_corners[corner] = corners[corner];
        m_uvs[corner] = uvs[corner];
    }
    m_texture = texture;
    m_declaration = declaration;
}

void QuadRenderable::Draw(Shader* shader, ShaderMaterial* material)
{
    // Each vertex is written as five floats at the declaration's stride: without a declaration, or with
    // one narrower than that, the writes would run past the primitive's buffer. Such a quad is not drawn.
    if (m_declaration == nullptr || m_declaration->GetStride() < VERTEX_BYTES)
    {
        Log("QuadRenderable::Draw: the vertex declaration has no room for a position and a texture coordinate!\n");
        return;
    }
    const PushedMatrices matrices(&m_world, &m_view, &m_projection);
    // A quad queued with no material scope open reaches here with no material: its texture would be
    // written through null. It is drawn as any draw without a material is, with no material textures bound.
    if (material != nullptr)
        material->SetTexture(m_texture, 0);
    auto* vertex = static_cast<std::uint8_t*>(ImmediatePrimitive::Begin(
        shader, material, m_declaration, D3DPT_TRIANGLESTRIP, kStripVertexCount, kStripPrimitiveCount));
    // No vertex memory when the batch's scratch cannot be allocated: writing would go through null.
    if (vertex == nullptr)
        return;
    for (int corner = 0; corner < CORNER_COUNT; ++corner, vertex += m_declaration->GetStride())
    {
        const float values[5] = {m_corners[corner].x, m_corners[corner].y, m_corners[corner].z, m_uvs[corner].x,
                                 m_uvs[corner].y};
        std::memcpy(vertex, values, sizeof(values));
    }
    ImmediatePrimitive::End();
}
