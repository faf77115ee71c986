/*
 * Mirrors each value the menu sets into an owned scene light shaft: a setter updates the base
 * class first, then the shaft, and the constructor copies the base's starting values.
 */
#include "gameflow/services/MenuLightShaft.h"

#include "scene/effects/LightShaft.h"

MenuLightShaft::MenuLightShaft() : m_shaft(std::make_unique<LightShaft>())
{
    m_shaft->SetTransform(GetTransform());
    m_shaft->SetColor(GetColour());
    m_shaft->SetType(static_cast<std::uint32_t>(GetKind()));
    m_shaft->SetVisible(IsVisible());
}

MenuLightShaft::~MenuLightShaft() = default;

void MenuLightShaft::SetTransform(const Transform& transform)
{
    UiLightShaft::SetTransform(transform);
    m_shaft->SetTransform(transform);
}

void MenuLightShaft::SetKind(std::int32_t kind)
{
    UiLightShaft::SetKind(kind);
    // The path is taken before SetType changes it, as nothing would differ afterwards; the
    // comparison is of pointers, not of text.
    const char* before = LightShaft::TexturePath(m_shaft->GetType());
    m_shaft->SetType(static_cast<std::uint32_t>(kind));
    // Kinds that share a texture keep the one loaded.
    if (LightShaft::TexturePath(m_shaft->GetType()) != before)
        m_shaft->UpdateTexture();
}

void MenuLightShaft::SetColour(const Color& colour)
{
    UiLightShaft::SetColour(colour);
    m_shaft->SetColor(colour);
}

void MenuLightShaft::SetVisible(bool visible)
{
    UiLightShaft::SetVisible(visible);
    m_shaft->SetVisible(visible);
}
