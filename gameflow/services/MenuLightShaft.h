#pragma once

#include "ui/game/UiLightShaft.h"

#include <memory>

class LightShaft;

// A light shaft of the menus on the stage: a scene light shaft, which registers with the effects
// manager and is queued with the stage's effects, kept in step with the values the menu sets. The kind
// is the shaft's type (the menus use 2, the light cone), and the shaft's texture follows it.
//
//   std::unique_ptr<UiLightShaft> light = std::make_unique<MenuLightShaft>();
//   light->SetKind(2);
class MenuLightShaft final : public UiLightShaft
{
public:
    MenuLightShaft();
    ~MenuLightShaft() override;
    MenuLightShaft(const MenuLightShaft&) = delete;
    MenuLightShaft& operator=(const MenuLightShaft&) = delete;

    void SetTransform(const Transform& transform) override;
    void SetKind(std::int32_t kind) override;
    void SetColour(const Color& colour) override;
    void SetVisible(bool visible) override;

    const LightShaft& GetShaft() const { return *m_shaft; }

private:
    std::unique_ptr<LightShaft> m_shaft;
};
