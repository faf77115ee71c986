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
//   if (decals.GetQueuedCount() == 0)                       // the frame's first view
//       decals.Prepare(holes, normal, textures, declaration);
//   RenderQueue::AddKeyedItem(&decals);                     // inside the shader and material scopes, per view
//
// Prepare once per frame, before its first queuing: the lists do not depend on the view, so every view of
// the frame draws the same ones, and preparing again while queued changes what the earlier views draw.
// What it was given must stay until the queue is released. Main thread only.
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
