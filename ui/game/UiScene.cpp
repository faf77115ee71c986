/*
 * Hands out the installed scene or a shared base, whose factories give the caller sole ownership
 * of plain objects and ignore the camera.
 */
#include "ui/game/UiScene.h"

#include "ui/game/UiLightShaft.h"
#include "ui/game/UiMenuRenderer.h"

UiScene& UiScene::Current()
{
    static UiScene defaults;
    UiScene* installed = GetInstance();
    return installed != nullptr ? *installed : defaults;
}

std::unique_ptr<UiLightShaft> UiScene::CreateLightShaft()
{
    return std::make_unique<UiLightShaft>();
}

std::unique_ptr<UiMenuRenderer> UiScene::CreateMenuRenderer(UiCamera&)
{
    return std::make_unique<UiMenuRenderer>();
}
