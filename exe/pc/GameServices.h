#pragma once

#include "exe/pc/PcAnimationServices.h"
#include "exe/pc/PcAudioServices.h"
#include "exe/pc/PcCameraAnimationServices.h"
#include "exe/pc/PcStaticMeshServices.h"
#include "gameflow/services/SaveDataServices.h"
#include "minigames/framework/MiniGameUiWorld.h"
#include "scene/services/SceneServicesImplementation.h"
#include "ui/UiFlashServices.h"
#include "ui/background/UiMenuBackgroundServices.h"

// The program's implementations of the service slots through which lower subsystems reach the ones
// built above them, with the save data's services and the menus' view of the game world (its
// characters): made and installed together, removed together in
// reverse order (by Uninstall or the destructor). A slot whose provider is not built yet keeps its empty
// implementation: the game world's stage environment and release, the minigame framework's loading,
// game flow's fast-forward state.
//
//   GameServices services;   // every slot installed
//   ...
//   services.Uninstall();
class GameServices
{
public:
    GameServices();
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    void Uninstall();

    PcAudioServices& GetAudio() { return m_audio; }
    const PcCameraAnimationServices& GetCameraAnimation() const { return m_cameraAnimation; }
    const PcStaticMeshServices& GetStaticMeshes() const { return m_staticMeshes; }

    // One line: "Models: ..." with the camera files loaded, the camera clips played, the camera poses
    // sampled and the static meshes loaded.
    void PrintModelSummary() const;

private:
    SceneServicesImplementation m_scene;
    PcAnimationServices m_animation;
    PcCameraAnimationServices m_cameraAnimation;
    PcStaticMeshServices m_staticMeshes;
    PcAudioServices m_audio;
    UiFlashServices m_flash;
    UiMenuBackgroundServices m_menuBackground;
    SaveDataServices m_saveData;
    // The characters the menus and screens build.
    MiniGameUiWorld m_uiWorld;
    bool m_installed = false;
};
