/*
 * Passes the menus' scene requests on to the light manager, the material registry and the render
 * queues, and makes the scene objects the menus ask for.
 */
#include "gameflow/services/MenuScene.h"

#include "gameflow/mainmenu/MenuCamera.h"
#include "gameflow/services/MenuLightShaft.h"
#include "gameflow/services/MenuRenderer.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/lights/LightManager.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/queue/RenderQueue.h"

void MenuScene::SetLightingSetup(const String& name)
{
    // Only a manager that exists holds set-ups; asking for one would create an empty manager that
    // nothing ever releases.
    if (LightManager* lights = LightManager::FindInstance())
        lights->SetActiveSetup(name);
}

void MenuScene::NotifyMaterials()
{
    MaterialRegistry::GetInstance()->NotifyAll();
}

void MenuScene::UpdateRenderQueues()
{
    RenderQueue::ResetAll();
}

std::unique_ptr<UiLightShaft> MenuScene::CreateLightShaft()
{
    // The caller owns the light shaft; nothing here keeps a pointer to it.
    return std::make_unique<MenuLightShaft>();
}

std::unique_ptr<UiMenuRenderer> MenuScene::CreateMenuRenderer(UiCamera& camera)
{
    // A pointer cast gives null for a camera of another type, where a reference cast would throw.
    // The null is then passed on as the renderer's camera, so the caller gets a renderer object in
    // either case.
    const auto* menuCamera = dynamic_cast<const MenuCamera*>(&camera);
    return std::make_unique<MenuRenderer>(menuCamera != nullptr ? menuCamera->GetGameCamera() : nullptr);
}
