#pragma once

#include "foundation/math/Vector3.h"
#include "render/device/TextureBase.h"
#include "scene/renderables/ManualLink.h"

#include <vector>

class VertexDeclaration;

// The bullet holes of the crossbow game as decals on the target disc: hole i is the quad of
// ArmbrustschiessenShooting::HoleCorners with texture i modulo the textures' count, its texture coordinates
// (0,0), (1,0), (1,1), (0,1) at the corners in order. All holes of a texture are drawn in one triangle list,
// in world space, with the view and projection of the pass that queued them.
//
//   decals.Prepare(holes, normal, textures, declaration);   // then, inside the shader and material scopes:
//   RenderQueue::AddKeyedItem(&decals);                     // once per camera view
//
// Prepare before each frame's queuing; what it was given must stay until the queue is released. Main
// thread only.
class ArmbrustschiessenHoleDecals final : public ManualLink
{
public:
    ArmbrustschiessenHoleDecals();
    ~ArmbrustschiessenHoleDecals() override;

    // The declaration needs room for a float3 position at offset 0 and a float2 texture coordinate at 12.
    void Prepare(const std::vector<Vector3>& holes, const Vector3& normal,
                 const std::vector<TextureBase<TextureImpl>*>& textures, VertexDeclaration* declaration);

    void Draw(Shader* shader, ShaderMaterial* material) override;

private:
    // Position and texture coordinate, as the declaration lays them out.
    struct Vertex
    {
        float position[3];
        float uv[2];
    };

    // One triangle list per texture, in the textures' order.
    std::vector<std::vector<Vertex>> m_lists;
    std::vector<TextureSampler*> m_textures;
    VertexDeclaration* m_declaration = nullptr;
};
