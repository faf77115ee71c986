#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "scene/renderables/KeyRenderable.h"

class TextureSampler;
class VertexDeclaration;

// A textured quad: four corners with their texture coordinates, drawn as a triangle strip of four
// vertices (position, then texture coordinate) under the world, view and projection of queuing time,
// which the queue copies from the tops of the stacks into the new item (identity until then).
// The texture goes into the material's texture slot 0 when the quad is drawn.
class QuadRenderable : public KeyRenderable
{
public:
    static constexpr int CORNER_COUNT = 4;
    // Bytes of one vertex as the quad writes it: three floats of position, two of texture coordinate.
    static constexpr int VERTEX_BYTES = 5 * static_cast<int>(sizeof(float));

    QuadRenderable();

    void Draw(Shader* shader, ShaderMaterial* material) override;

    // Takes the tops of the world, view and projection stacks.
    void CopyStackTops();
    // Neither the texture nor the declaration is owned.
    void Set(const Vector3 corners[CORNER_COUNT], const Vector2 uvs[CORNER_COUNT], TextureSampler* texture,
             VertexDeclaration* declaration);

private:
    Vector3 m_corners[CORNER_COUNT];
    Vector2 m_uvs[CORNER_COUNT];
    TextureSampler* m_texture = nullptr;
    VertexDeclaration* m_declaration = nullptr;
    Matrix4 m_world;
    Matrix4 m_view;
    Matrix4 m_projection;
};
