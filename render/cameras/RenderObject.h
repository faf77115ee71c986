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
    // Sends the object's draws to the renderer; each kind of render object says what it draws. It is the
    // one abstract operation: a second one that no kind says anything about and nothing calls would
    // oblige every kind to implement it without knowing what for.
    virtual void Render(RendererInterface& renderer) = 0;

    const AxisAlignedBox& GetBounds() const { return m_bounds; }
    void SetBounds(const AxisAlignedBox& bounds) { m_bounds = bounds; }
    Transform& GetTransform() { return m_transform; }

private:
    AxisAlignedBox m_bounds;
    Transform m_transform;
};
