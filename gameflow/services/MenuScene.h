#pragma once

#include "ui/game/UiScene.h"

// Scene rendering as the menus and screens reach it in the game: the lighting set-up is selected in the
// light manager, the materials are told through the material registry, the render queues' per-frame step
// resets every registered queue, light shafts are scene light shafts, and the menu's renderer has a
// render queue and a post-processor of its own that see the scene through the state camera.
//
//   MenuScene scene;
//   UiScene::SetInstance(&scene);
//   ...
//   UiScene::SetInstance(nullptr);
class MenuScene final : public UiScene
{
public:
    // A name no set-up of the loaded stage has changes nothing.
    void SetLightingSetup(const String& name) override;
    void NotifyMaterials() override;
    void UpdateRenderQueues() override;
    std::unique_ptr<UiLightShaft> CreateLightShaft() override;
    // The camera is the main-menu state's (MenuCamera); another one gives a renderer that queues nothing.
    std::unique_ptr<UiMenuRenderer> CreateMenuRenderer(UiCamera& camera) override;
};
