#pragma once

#include "exe/pc/PcAnimationServices.h"
#include "exe/pc/PcAudioServices.h"
#include "foundation/memory/TempHeapBlock.h"
#include "gameflow/services/SaveDataServices.h"
#include "minigames/framework/MiniGameAssetLoader.h"
#include "minigames/framework/MiniGameFrameworkServices.h"
#include "minigames/framework/MiniGameUiWorld.h"
#include "scene/services/SceneServicesImplementation.h"
#include "ui/UiFlashServices.h"
#include "ui/UiPopupUi.h"
#include "ui/background/UiMenuBackgroundServices.h"
#include "world/stage/ModelStaticMeshServices.h"
#include "world/stage/StageWorldServices.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class Engine;
class GameApplication;
class LoadingScreenIndicator;

// One run of the game once the launcher has been confirmed: the TEMP heap's block and the subsystems
// above the application frame installed, the application and the engine started. Run is the main
// loop; Shutdown takes the engine and the application down and uninstalls the subsystems, which live
// on (for their summaries) until the session ends. The program runs one session; the frame benchmark
// runs one as well.
//
//   GameSession session(argumentCount, arguments);
//   const double seconds = session.Run();
//   session.Shutdown();
class GameSession
{
public:
    GameSession(int argumentCount, const char* const* arguments);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs the main loop until the application quits or its windows close; returns how long the loop
    // took in seconds.
    double Run();
    void Shutdown();

    // Frames run and start-up steps taken; both read before Shutdown.
    std::uint64_t GetFrameCount() const;
    std::size_t GetStartupStepCount() const;
    PcAudioServices& GetAudio() { return m_audio; }
    const MiniGameFrameworkServices& GetMiniGames() const { return m_miniGames; }

private:
    // The 4 MB block behind the TEMP heap, removed when the game has ended.
    TempHeapBlock m_tempBlock;
    SceneServicesImplementation m_sceneServices;
    StageWorldServices m_stageServices;
    ModelStaticMeshServices m_staticMeshes;
    PcAnimationServices m_animation;
    PcAudioServices m_audio;
    UiFlashServices m_flash;
    UiMenuBackgroundServices m_menuBackground;
    SaveDataServices m_saveData;
    // The asset loader and the minigame descriptions, and the menus' requests of the loader.
    MiniGameFrameworkServices m_miniGames;
    MiniGameAssetLoader m_assetLoader;
    // The characters the menus and screens build.
    MiniGameUiWorld m_uiWorld;
    GameApplication* m_application = nullptr;
    std::unique_ptr<LoadingScreenIndicator> m_loadingIndicator;
    UiPopupUi m_popupUi;
    Engine* m_engine = nullptr;
};
