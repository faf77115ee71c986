/*
 * Turns hole positions into textured quads and draws them through the immediate primitive
 * interface. Prepare sorts the quads into one vertex list per texture, and Draw submits each
 * non-empty list with its texture. Both rely on m_lists and m_textures having the same order and
 * length.
 */
#include "minigames/action/armbrustschiessen/ArmbrustschiessenHoleDecals.h"

#include "foundation/diagnostics/Log.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenShooting.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/renderables/PushedMatrices.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
constexpr std::size_t kDecalCorners = 4;
constexpr std::int32_t kDecalVerticesPerTriangle = 3;
// The quad's two triangles by corner, in the corners' turning order.
constexpr std::size_t kDecalTriangleCorners[] = {0, 1, 2, 0, 2, 3};
constexpr float kDecalCornerUvs[kDecalCorners][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
} // namespace

ArmbrustschiessenHoleDecals::ArmbrustschiessenHoleDecals()
{
    SetMvp(true);
}

ArmbrustschiessenHoleDecals::~ArmbrustschiessenHoleDecals()
{
    DetachFromQueues();
}

void ArmbrustschiessenHoleDecals::Prepare(const std::vector<Vector3>& holes, const Vector3& normal,
                                          const std::vector<TextureBase<TextureImpl>*>& textures,
                                          VertexDeclaration* declaration)
{
    m_textures.assign(textures.begin(), textures.end());
    m_declaration = declaration;
    // Clearing after the resize drops the previous holes but keeps the capacity of the surviving
    // lists for the next filling.
    m_lists.resize(textures.size());
    for (std::vector<Vertex>& list : m_lists)
        list.clear();
    // Without textures there is no list to fill, and the modulo below would divide by zero.
    if (textures.empty())
        return;
    for (std::size_t index = 0; index < holes.size(); ++index)
    {
        Vector3 corners[kDecalCorners];
        ArmbrustschiessenShooting::HoleCorners(holes[index], normal, corners);
        // With three textures, holes 0, 3 and 6 share the first list.
        std::vector<Vertex>& list = m_lists[index % textures.size()];
        for (const std::size_t corner : kDecalTriangleCorners)
            list.push_back(Vertex{{corners[corner].x, corners[corner].y, corners[corner].z},
                                  {kDecalCornerUvs[corner][0], kDecalCornerUvs[corner][1]}});
    }
}

void ArmbrustschiessenHoleDecals::Draw(Shader* shader, ShaderMaterial* material)
{
    // Each vertex copies five floats, 20 bytes, so a smaller stride would make neighbouring
    // vertices overlap and the last one overrun.
    if (m_declaration == nullptr || m_declaration->GetStride() < static_cast<std::int32_t>(sizeof(Vertex)))
    {
        Log("ArmbrustschiessenHoleDecals::Draw: the vertex declaration has no room for a position and a texture coordinate!\n");
        return;
    }
    // Hole corners are already in world space, hence the identity matrix. The object must live
    // until the loop ends.
    const PushedMatrices worldSpace(&Matrix4::Identity, nullptr, nullptr);
    for (std::size_t texture = 0; texture < m_lists.size(); ++texture)
    {
        const std::vector<Vertex>& list = m_lists[texture];
        if (list.empty())
            continue;
        if (material != nullptr)
            material->SetTexture(m_textures[texture], 0);
        const auto count = static_cast<std::int32_t>(list.size());
        // Each hole contributes six vertices and thus two triangles.
        auto* vertex = static_cast<std::uint8_t*>(ImmediatePrimitive::Begin(
            shader, material, m_declaration, D3DPT_TRIANGLELIST, count, count / kDecalVerticesPerTriangle));
        // Without memory to write to, this list is skipped and End is not called.
        if (vertex == nullptr)
            continue;
        for (const Vertex& written : list)
        {
            std::memcpy(vertex, &written, sizeof(written));
            // Advances by the declaration's stride, which may exceed the 20 bytes copied.
            vertex += m_declaration->GetStride();
        }
        ImmediatePrimitive::End();
    }
}
