/*
 * Queue items that forward drawing to a link and keep that link's count of queued items, which
 * changes only in SetLink.
 */
#include "scene/renderables/ManualRenderable.h"

#include "render/shaders/MatrixStack.h"
#include "scene/renderables/ManualLink.h"
#include "scene/renderables/PushedMatrices.h"

ManualRenderable::ManualRenderable() : ManualRenderable(TYPE_MANUAL)
{
}

ManualRenderable::ManualRenderable(std::uint32_t typeCode) : KeyRenderable(typeCode)
{
}

ManualRenderable::~ManualRenderable()
{
    // Uncounts this item, so that a link destroyed later does not report it as still queued.
    SetLink(nullptr);
}

void ManualRenderable::SetLink(ManualLink* link)
{
    // Setting the same link again is harmless: its count goes from 1 to 0 and back to 1.
    if (m_link != nullptr)
        --m_link->m_queuedCount;
    m_link = link;
    if (m_link != nullptr)
        ++m_link->m_queuedCount;
}

void ManualRenderable::Draw(Shader* shader, ShaderMaterial* material)
{
    // A link destroyed while still queued is detached from its items: drawing it would use freed memory.
    if (m_link != nullptr)
        m_link->Draw(shader, material);
}

ManualRenderableMvp::ManualRenderableMvp() : ManualRenderable(TYPE_MANUAL_MVP)
{
}

void ManualRenderableMvp::CopyStackTops()
{
    const MatrixStack& stack = *MatrixStack::GetInstance();
    m_view = stack.GetView();
    m_projection = stack.GetProjection();
}

void ManualRenderableMvp::Draw(Shader* shader, ShaderMaterial* material)
{
    // Must stay in scope during the call below, because its destructor pops both matrices; the
    // null leaves the world stack alone.
    const PushedMatrices matrices(nullptr, &m_view, &m_projection);
    ManualRenderable::Draw(shader, material);
}
