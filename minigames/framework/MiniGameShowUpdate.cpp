/*
 * Advances the show by one frame. Update picks a step from the manager's state: the intro screen,
 * the wait for the loader, or the active minigame, whose own run state then selects the work in
 * RunStateStep. A game passes from its title card through the start sequence to running and
 * finished, then to AfterGame or, for a try-out or in practice mode, past it. StartTitleCard and
 * AfterGame use m_runningMiniGame unchecked and rely on the null test in RunStateStep.
 */
#include "audio/voice/VoiceApparatus.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/screens/IngameTutorial.h"
#include "ui/screens/IntroScreen.h"
#include "world/players/Player.h"

#include <vector>

namespace
{
constexpr float kShowBackdropFade = 0.25f;
} // namespace

MiniGameRunState MiniGameManager::GetMiniGameState() const
{
    return m_runningMiniGame != nullptr ? m_runningMiniGame->GetRunState() : RUN_STATE_NONE;
}

void MiniGameManager::Update(float dt)
{
    switch (GetState())
    {
    case STATE_SHOW_INTRO:
        UpdateIntroScreen(dt);
        break;
    case STATE_LOADING_MINIGAME:
        // The switch has already been decided, so the game gets its first step on the next Update.
        if (m_loader.IsIdle())
            m_state.store(STATE_MINIGAME_ACTIVE, std::memory_order_release);
        break;
    case STATE_MINIGAME_ACTIVE:
        RunStateStep(dt);
        break;
    default:
        break;
    }
    UpdateMenuCursor();
}

void MiniGameManager::UpdateIntroScreen(float dt)
{
    FlashFile::SetRenderingEnabled(true);
    // A missing intro screen counts as a finished one, so the show still moves on.
    if (m_introScreen != nullptr && !m_introScreen->Update(dt))
        return;
    m_introScreen.reset();
    m_state.store(STATE_SHOW_INTRO_DONE, std::memory_order_release);
}

void MiniGameManager::RunStateStep(float dt)
{
    MiniGame* game = m_runningMiniGame;
    if (game == nullptr)
    {
        // With no game to step, leaving the active state keeps later frames from coming back here.
        m_state.store(STATE_READY, std::memory_order_release);
        return;
    }
    switch (game->GetRunState())
    {
    case RUN_STATE_CREATED:
        StartTitleCard();
        break;
    case RUN_STATE_INIT_REQUESTED:
        // While players are awaited the run state stays as it is, and the test repeats each frame.
        if (!IsWaitingForPlayers())
            game->Initialize(m_camera);
        break;
    // Both states share one step because title card and tutorial run while the game still loads;
    // only the actual start waits for INITIALIZED.
    case MiniGame::RUN_STATE_INITIALIZING:
    case MiniGame::RUN_STATE_INITIALIZED:
        StartSequenceStep(dt);
        break;
    case RUN_STATE_RUNNING:
        game->Update(dt);
        game->LateUpdate();
        break;
    case MiniGame::RUN_STATE_FINISHED:
        // Tested before the mode, so a try-out in practice also restarts the same game instead of
        // ending the show.
        if (game->IsTryout())
        {
            // A copy, so that the argument does not refer to the member while StartMiniGame runs.
            const String name = m_currentName;
            StartMiniGame(name);
        }
        else if (m_mode == MODE_PRACTICE)
        {
            game->SetRunState(MiniGame::RUN_STATE_EXITING);
            RequestShowEnd();
        }
        else
        {
            game->SetRunState(RUN_STATE_SCORE_SCREEN);
        }
        break;
    case RUN_STATE_SCORE_SCREEN:
        AfterGame(dt);
        break;
    default:
        break;
    }
    if (m_ingameTutorial != nullptr)
        m_ingameTutorial->UpdateTimer(dt);
}

void MiniGameManager::StartTitleCard()
{
    LoadingScreen::GetInstance()->FadeInLogo(kShowBackdropFade);
    // Choosing start on the tutorial screen raises the counter, a try-out does not. With the
    // counter at 0 the players are kept; at 1 or more a rebuild is requested and initialization is
    // held back.
    if (m_gameCounter != 0)
    {
        m_rebuildPlayers.store(true, std::memory_order_release);
        m_waitingForPlayers.store(true, std::memory_order_release);
    }
    m_introLogo.SetCamera(m_camera);
    bool tieBreaker = false;
    const std::int32_t gameNumber = GetIntroGameNumber(tieBreaker);
    // Kept for AfterGame, which shows no score screen after a tie-breaker.
    m_tieBreakerRunning = tieBreaker;
    m_introLogo.LoadIntro(m_runningMiniGame->GetName(), gameNumber);
    m_titleCardFinished = false;
    m_startStep = START_STEP_BEGIN;
    // Leaving the created state makes this method run once per game.
    m_runningMiniGame->SetRunState(RUN_STATE_INIT_REQUESTED);
}

void MiniGameManager::AfterGame(float dt)
{
    MiniGame& game = *m_runningMiniGame;
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // The first call after a normal game shows the screen and returns; later calls poll it until
    // the next game is requested. A tie-breaker skips this block and goes through to the end in a
    // single call.
    if (!m_scoreScreenShown && !m_tieBreakerRunning)
    {
        game.GetVoiceApparatus().ClearAndPlayVoiceOver(VoiceOverId::ID_INTRESULT, 0.0f, 0);
        std::int32_t gamesPlayed = 0;
        const auto decisions = GetScoreScreenDecisions(gamesPlayed);
        // The game's navigation is saved before the screen shows: showing makes the screen the active
        // element with its first button selected, which saving afterwards would keep instead.
        hotspots.PushState();
        m_scoreScreen.Show(GetPlayer(0)->GetName(), GetPlayer(1)->GetName(),
                            std::vector<std::int32_t>(decisions.begin(), decisions.end()), gamesPlayed);
        hotspots.ClearHotspots();
        hotspots.ClearDelegate();
        hotspots.SetActiveElement(&m_scoreScreen);
        m_scoreScreenShown = true;
        FlashFile::SetInputEnabled(true);
        return;
    }
    game.GetVoiceApparatus().Update(dt);
    m_scoreScreen.Update();
    const bool closed = m_scoreScreen.IsNextGameRequested();
    if (!m_tieBreakerRunning && !closed)
        return;
    // Read before the flag is cleared below, since it decides between restoring and clearing the
    // hotspots.
    const bool wasShown = m_scoreScreenShown;
    // Hiding the score screen: the screen's own Close, and its next-game request answered.
    m_scoreScreen.Close();
    m_scoreScreen.ClearNextGameRequest();
    m_scoreScreenShown = false;
    // Stored before the next step is chosen, so that it cannot overwrite a state set by
    // StartNextMiniGame or RequestShowEnd.
    m_state.store(STATE_READY, std::memory_order_release);
    // Only the navigation this screen saved is given back; after a tie-breaker nothing was saved, and the
    // hotspots are only cleared, so that a state saved by someone else stays theirs.
    if (wasShown)
        hotspots.PopState();
    else
        hotspots.ClearHotspots();
    switch (GetStepAfterGame())
    {
    case SHOW_STEP_TIE_BREAKER:
    case SHOW_STEP_NEXT_GAME:
        StartNextMiniGame();
        break;
    case SHOW_STEP_END:
        game.SetRunState(MiniGame::RUN_STATE_EXITING);
        RequestShowEnd();
        break;
    }
}
