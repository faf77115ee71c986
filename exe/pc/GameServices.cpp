/*
 * Registers this object's members as the implementations that callers reach through the service
 * slots and static instances, and takes them out again. The slots get plain addresses of members,
 * so the object must stay alive for as long as it is installed. One flag, set at the end of the
 * constructor, makes the removal happen once, whether the explicit call or the destructor comes
 * first.
 */
#include "exe/pc/GameServices.h"

#include "foundation/core/ServiceSlot.h"

#include <cinttypes>
#include <cstdio>

GameServices::GameServices()
{
    ServiceSlot<SceneServices>::Install(&m_scene);
    ServiceSlot<StageEnvironmentServices>::Install(&m_stage);
    // One object fills this slot and the one before it, so both interfaces work on the same stage
    // state.
    ServiceSlot<WorldServices>::Install(&m_stage);
    ServiceSlot<StaticMeshServices>::Install(&m_staticMeshes);
    ServiceSlot<AnimationServices>::Install(&m_animation);
    ServiceSlot<CameraAnimationServices>::Install(&m_cameraAnimation);
    ServiceSlot<AudioServices>::Install(&m_audio);
    ServiceSlot<FlashServices>::Install(&m_flash);
    ServiceSlot<MenuBackgroundServices>::Install(&m_menuBackground);
    ServiceSlot<MiniGameServices>::Install(&m_miniGames);
    ServiceSlot<GestureServices>::Install(&m_gestures);
    UiAssetLoader::SetInstance(&m_assetLoader);
    m_saveData.Install();
    UiGameWorld::SetInstance(&m_uiWorld);
    ActivePlayerSwitch::Install(&m_activePlayers);
    ScreenWorld::SetInstance(&m_screens);
    UiScene::SetInstance(&m_menuScene);
    m_installed = true;
}

GameServices::~GameServices()
{
    Uninstall();
}

void GameServices::Uninstall()
{
    // The destructor comes here again after an explicit call; a second pass must not clear slots
    // that may hold another object's services by then.
    if (!m_installed)
        return;
    m_installed = false;
    UiScene::SetInstance(nullptr);
    ScreenWorld::SetInstance(nullptr);
    ActivePlayerSwitch::Install(nullptr);
    UiGameWorld::SetInstance(nullptr);
    m_saveData.Uninstall();
    UiAssetLoader::SetInstance(nullptr);
    ServiceSlot<GestureServices>::Install(nullptr);
    ServiceSlot<MiniGameServices>::Install(nullptr);
    ServiceSlot<MenuBackgroundServices>::Install(nullptr);
    ServiceSlot<FlashServices>::Install(nullptr);
    ServiceSlot<AudioServices>::Install(nullptr);
    ServiceSlot<CameraAnimationServices>::Install(nullptr);
    ServiceSlot<AnimationServices>::Install(nullptr);
    ServiceSlot<StaticMeshServices>::Install(nullptr);
    ServiceSlot<WorldServices>::Install(nullptr);
    ServiceSlot<StageEnvironmentServices>::Install(nullptr);
    ServiceSlot<SceneServices>::Install(nullptr);
}

void GameServices::PrintModelSummary() const
{
    // The counts live in the members, so the line can still be printed after Uninstall.
    std::printf("Models: %" PRId64 " camera files loaded, %" PRId64 " camera clips played, %" PRId64
                " camera poses sampled, %" PRId64 " static meshes loaded\n",
                m_cameraAnimation.GetFilesLoaded(), m_cameraAnimation.GetClipsPlayed(), m_cameraAnimation.GetPosesSampled(),
                m_staticMeshes.GetMeshesLoaded());
}
