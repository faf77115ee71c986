#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Transform.h"

class RendererInterface;

// The serialisable base of things that are drawn: a name, bounds and a placement in the world. The
// bounds start empty; only the transform is stored, in the section "Transformation".
class RenderObject : public Object
{
public:
    OBJECT_CLASS_NAME(RenderObject)

    RenderObject() = default;
    ~RenderObject() override = default;

    void Serialize(Serializer& serializer) override;
    // Sends the object's draws to the renderer; each kind of render object says what it draws.
    virtual void Render(RendererInterface& renderer) = 0;
    // Draws the object at once, outside any render queue: each kind hands itself to the application's
    // immediate renderer, which calls Render.
    virtual void DrawNow() = 0;

    const AxisAlignedBox& GetBounds() const { return m_bounds; }
    void SetBounds(const AxisAlignedBox& bounds) { m_bounds = bounds; }
    Transform& GetTransform() { return m_transform; }

private:
    AxisAlignedBox m_bounds;
    Transform m_transform;
};
