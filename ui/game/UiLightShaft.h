#pragma once

#include "foundation/math/Color.h"
#include "foundation/math/Transform.h"

#include <cstdint>

// A light shaft on the stage as the menus place it: a transform, a kind, a colour and visibility. Scene
// rendering's light shafts implement it; this base only keeps the values, so a menu without a scene
// still knows where its lights stand.
class UiLightShaft
{
public:
    virtual ~UiLightShaft() = default;

    virtual void SetTransform(const Transform& transform) { m_transform = transform; }
    const Transform& GetTransform() const { return m_transform; }
    virtual void SetKind(std::int32_t kind) { m_kind = kind; }
    std::int32_t GetKind() const { return m_kind; }
    virtual void SetColour(const Color& colour) { m_colour = colour; }
    const Color& GetColour() const { return m_colour; }
    virtual void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }

private:
    Transform m_transform;
    Color m_colour;
    std::int32_t m_kind = 0;
    bool m_visible = true;
};
