#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <memory>

class UiCamera;
class UiLightShaft;
class UiMenuRenderer;

// What the menus and screens need of scene rendering, which the interface does not build on: the
// lighting set-ups, the materials' global settings, light shafts and the menu's own renderer. The game
// installs its implementation (SetInstance); until then, and in programs without a scene, this base
// answers with light shafts that only keep their values and a renderer that draws nothing.
//
//   UiScene& scene = UiScene::Current();
//   scene.SetLightingSetup("LightingCharSelection");
//   std::unique_ptr<UiLightShaft> light = scene.CreateLightShaft();
class UiScene : public Singleton<UiScene, 4, 1>
{
public:
    virtual ~UiScene() = default;

    // The installed implementation, or the base.
    static UiScene& Current();

    virtual void SetLightingSetup(const String& /*name*/) {}
    // Tells every material that the global material settings changed.
    virtual void NotifyMaterials() {}
    // The render queues' per-frame step, run out of turn when models are replaced.
    virtual void UpdateRenderQueues() {}
    virtual std::unique_ptr<UiLightShaft> CreateLightShaft();
    // A renderer that sees the scene through the camera (kept, not owned).
    virtual std::unique_ptr<UiMenuRenderer> CreateMenuRenderer(UiCamera& camera);
};
