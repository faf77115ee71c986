#include "scene/renderables/DefaultRenderable.h"

#include "render/shaders/MatrixStack.h"
#include "render/shaders/Shader.h"
#include "scene/renderables/PushedMatrices.h"

DefaultRenderable::DefaultRenderable() : DefaultRenderable(TYPE_DEFAULT)
{
}

DefaultRenderable::DefaultRenderable(std::uint32_t typeCode)
    : KeyRenderable(typeCode)
{
}

void DefaultRenderable::CopyStackTops()
{
    m_world = MatrixStack::GetInstance()->GetWorld();
}

void DefaultRenderable::Draw(Shader* shader, ShaderMaterial* material)
{
    const PushedMatrices matrices(&m_world, nullptr, nullptr);
    DrawGeometry(shader, material);
}

void DefaultRenderable::DrawGeometry(Shader* shader, ShaderMaterial* material) const
{
    // An item queued with no shader scope open, or for a draw call without geometry, has nothing to
    // draw with: it is left out instead of going through null.
    if (shader != nullptr && m_geometry != nullptr)
        shader->DrawIndexed(material, *m_geometry);
}

DefaultRenderableMvp::DefaultRenderableMvp() : DefaultRenderable(TYPE_DEFAULT_MVP)
{
}

void DefaultRenderableMvp::CopyStackTops()
{
    DefaultRenderable::CopyStackTops();
    const MatrixStack& stack = *MatrixStack::GetInstance();
    m_view = stack.GetView();
    m_projection = stack.GetProjection();
}

void DefaultRenderableMvp::Draw(Shader* shader, ShaderMaterial* material)
{
    const PushedMatrices matrices(&GetWorld(), &m_view, &m_projection);
    DrawGeometry(shader, material);
}
