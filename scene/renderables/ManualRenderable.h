#pragma once

#include "foundation/math/Matrix4.h"
#include "scene/renderables/KeyRenderable.h"

class ManualLink;

// The item of a ManualLink: drawing it calls the link's Draw with the shader and material of the key.
// The item counts itself on its link while it points to it.
class ManualRenderable : public KeyRenderable
{
public:
    ManualRenderable();
    ~ManualRenderable() override;

    void Draw(Shader* shader, ShaderMaterial* material) override;

    // Null leaves the item without a link (it then draws nothing).
    void SetLink(ManualLink* link);
    ManualLink* GetLink() const { return m_link; }

protected:
    explicit ManualRenderable(std::uint32_t typeCode);

private:
    ManualLink* m_link = nullptr;
};

// A link item that restores the view and projection of queuing time around the link's drawing. It
// derives from ManualRenderable rather than straight from KeyRenderable (its view and projection still
// follow the link) because the queue detaches a link destroyed while queued only from the items it finds
// as ManualRenderable (RenderQueue::DetachLink): an Mvp item outside that class would keep the pointer
// and call into the destroyed link when the queue executes (a crash).
class ManualRenderableMvp : public ManualRenderable
{
public:
    ManualRenderableMvp();

    void Draw(Shader* shader, ShaderMaterial* material) override;

    // Takes the tops of the view and projection stacks (identity until then).
    void CopyStackTops();

private:
    Matrix4 m_view;
    Matrix4 m_projection;
};
