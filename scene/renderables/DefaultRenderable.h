#pragma once

#include "foundation/math/Matrix4.h"
#include "scene/renderables/KeyRenderable.h"

struct DrawIndexedPrimitiveDesc;

// A mesh part queued from a draw call: its geometry (not owned) drawn through Shader::DrawIndexed under
// the item's world matrix. A new item's matrices are identity; the queue hands it the tops of the stacks
// as it queues it (CopyStackTops), then sets the geometry and the world matrix of the mesh.
class DefaultRenderable : public KeyRenderable
{
public:
    DefaultRenderable();

    void Draw(Shader* shader, ShaderMaterial* material) override;

    // Takes the top of the world stack as the world matrix.
    void CopyStackTops();
    void SetGeometry(const DrawIndexedPrimitiveDesc* geometry) { m_geometry = geometry; }
    void SetWorld(const Matrix4& world) { m_world = world; }
    const Matrix4& GetWorld() const { return m_world; }

protected:
    explicit DefaultRenderable(std::uint32_t typeCode);
    // Draws the geometry (nothing without a shader or geometry); the caller has pushed the matrices.
    void DrawGeometry(Shader* shader, ShaderMaterial* material) const;

private:
    const DrawIndexedPrimitiveDesc* m_geometry = nullptr;
    Matrix4 m_world;
};

// A mesh part that also carries the view and projection of queuing time, restored around its drawing.
class DefaultRenderableMvp : public DefaultRenderable
{
public:
    DefaultRenderableMvp();

    void Draw(Shader* shader, ShaderMaterial* material) override;

    // Takes the tops of the world, view and projection stacks.
    void CopyStackTops();

    const Matrix4& GetView() const { return m_view; }
    const Matrix4& GetProjection() const { return m_projection; }

private:
    Matrix4 m_view;
    Matrix4 m_projection;
};
