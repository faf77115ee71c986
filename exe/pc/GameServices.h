#pragma once

#include "exe/pc/PcAnimationServices.h"
#include "exe/pc/PcAudioServices.h"
#include "exe/pc/PcCameraAnimationServices.h"
#include "gameflow/services/MenuScene.h"
#include "gameflow/services/SaveDataServices.h"
#include "minigames/framework/MiniGameActivePlayerSwitch.h"
#include "minigames/framework/MiniGameAssetLoader.h"
#include "minigames/framework/MiniGameFrameworkServices.h"
#include "minigames/framework/MiniGameGestureServices.h"
#include "minigames/framework/MiniGameScreenWorld.h"
#include "minigames/framework/MiniGameUiWorld.h"
#include "scene/services/SceneServicesImplementation.h"
#include "ui/UiFlashServices.h"
#include "ui/background/UiMenuBackgroundServices.h"
#include "world/stage/ModelStaticMeshServices.h"
#include "world/stage/StageWorldServices.h"

// The program's implementations of the service slots through which lower subsystems reach the ones
// built above them, with the save data's services, the minigame asset loader and the menus' view of the
// game world (its stage, audience and characters) and of scene rendering (lighting, light shafts, the
// menu's renderer): made and installed together, removed together in reverse order (by Uninstall or the
// destructor). The game flow's services install the fast-forward state themselves.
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
    const MiniGameFrameworkServices& GetMiniGames() const { return m_miniGames; }

    // One line: "Models: ..." with the camera files loaded, the camera clips played, the camera poses
    // sampled and the static meshes loaded.
    void PrintModelSummary() const;

private:
    SceneServicesImplementation m_scene;
    StageWorldServices m_stage;
    ModelStaticMeshServices m_staticMeshes;
    PcAnimationServices m_animation;
    PcCameraAnimationServices m_cameraAnimation;
    PcAudioServices m_audio;
    UiFlashServices m_flash;
    UiMenuBackgroundServices m_menuBackground;
    // The asset loader and the minigame descriptions, and the menus' requests of the loader.
    MiniGameFrameworkServices m_miniGames;
    MiniGameAssetLoader m_assetLoader;
    // The controller mode that tunes new strength gestures.
    MiniGameGestureServices m_gestures;
    SaveDataServices m_saveData;
    // The stage, audience and characters the menus and screens use.
    MiniGameUiWorld m_uiWorld;
    // Player::SetActive through the minigame manager.
    MiniGameActivePlayerSwitch m_activePlayers;
    // The show intro's moderator, camera and sides.
    MiniGameScreenWorld m_screens;
    // Lighting set-ups, light shafts and the main menu's renderer.
    MenuScene m_menuScene;
    bool m_installed = false;
};
