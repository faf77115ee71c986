// The manager's own life: Init with the score screen's movie on the loader, the show's mode with its
// intro screen, leaving a show, and the shutdown at the application's exit.
#include "foundation/core/BoundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "ui/screens/IngameTutorial.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/TutorialScreen.h"

void MiniGameManager::Init()
{
    m_platform = PLATFORM_PC;
    m_state.store(STATE_INITIALISING, std::memory_order_release);
    m_tutorialScreen = std::make_unique<TutorialScreen>();
    m_ingameTutorial = std::make_unique<IngameTutorial>();
    m_players.reserve(2);
    m_ownedPlayers.reserve(2);
    for (std::vector<PlayerListEntry>& list : m_playerLists)
        list.reserve(4);
    // Without a loader thread the movie loads here, so that the manager still gets ready.
    if (m_loader.Call(AsyncCall(this, &MiniGameManager::LoadScoreScreen), nullptr) == nullptr)
        LoadScoreScreen(nullptr);
}

void MiniGameManager::LoadScoreScreen(void*)
{
    m_scoreScreen.PreloadMovie();
    m_state.store(STATE_READY, std::memory_order_release);
}

bool MiniGameManager::IsReady()
{
    if (GetState() != STATE_READY)
        return false;
    // Releases the finished loading thread.
    return m_loader.IsIdle();
}

void MiniGameManager::SetMode(std::int32_t mode)
{
    m_mode = mode;
    if (mode == MODE_PRACTICE)
        return;
    m_introScreen.reset();
    m_introScreen = std::make_unique<IntroScreen>();
    m_state.store(STATE_SHOW_INTRO, std::memory_order_release);
}

void MiniGameManager::AbortShow()
{
    // A screen still loading belongs to its loader; one not loaded or closed by its back choice has
    // nothing to close.
    const TutorialScreen::State tutorial =
        m_tutorialScreen != nullptr ? m_tutorialScreen->GetState() : TutorialScreen::NOT_LOADED;
    if (tutorial >= TutorialScreen::LOADED && tutorial != TutorialScreen::BACK_CHOSEN)
        CloseTutorialScreen();
    m_mode = MODE_SHOW;
    if (m_runningMiniGame != nullptr)
        m_runningMiniGame->SetRunState(MiniGame::RUN_STATE_EXITING);
    RequestShowEnd();
}

void MiniGameManager::Shutdown()
{
    m_state.store(STATE_SHUTTING_DOWN, std::memory_order_release);
    // The manager's worker may still be loading the minigame's data into the minigame deleted below; a
    // minigame still loading must not be deleted under its loader, so the worker ends first.
    m_loader.Stop();
    m_runningMiniGame = nullptr;
    if (m_ownedMiniGame != nullptr)
        DeleteMiniGame();
    m_introScreen.reset();
    ResetPlayers();
    ClearPlayerLists();
    if (m_tutorialScreen != nullptr)
        m_tutorialScreen->Unload();
    m_tutorialScreen.reset();
    if (m_ingameTutorial != nullptr)
        m_ingameTutorial->Unload();
    m_ingameTutorial.reset();
    if (m_scoreScreenShown)
        m_scoreScreen.Close();
    m_scoreScreenShown = false;
    // The title card's meshes and textures belong to the render device, which the application closes
    // after this; the manager itself goes only at the process's exit, long after the device.
    m_introLogo.Finish();
    m_state.store(STATE_SHUT_DOWN, std::memory_order_release);
}
