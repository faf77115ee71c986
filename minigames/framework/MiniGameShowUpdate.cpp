#include "audio/voice/VoiceApparatus.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/screens/ScoreScreen.h"
#include "world/players/Player.h"

#include <vector>

namespace
{
// The run states the manager drives (the minigame writes loading, loaded and exited itself).
enum ManagerRunState : std::int32_t
{
    kRunCreated = 0,
    kRunRunning = 3,
    kRunFinished = 4,
    kRunScoreScreen = 5,
    kRunExiting = 6,
    kRunInitRequested = 8,
};
constexpr float kShowBackdropFade = 0.25f;
} // namespace

std::int32_t MiniGameManager::GetMiniGameState() const
{
    return m_runningMiniGame != nullptr ? m_runningMiniGame->GetRunState() : RUN_STATE_NONE;
}

void MiniGameManager::Update(float dt)
{
    const std::int32_t state = GetState();
    if (state == STATE_LOADING_MINIGAME)
    {
        if (m_loader.IsIdle())
            m_state.store(STATE_MINIGAME_ACTIVE, std::memory_order_release);
    }
    else if (state == STATE_MINIGAME_ACTIVE)
    {
        RunStateStep(dt);
    }
}

void MiniGameManager::RunStateStep(float dt)
{
    MiniGame* game = m_runningMiniGame;
    if (game == nullptr)
    {
        m_state.store(STATE_READY, std::memory_order_release);
        return;
    }
    switch (game->GetRunState())
    {
    case kRunCreated:
        StartTitleCard();
        break;
    case kRunRunning:
        game->Update(dt);
        game->LateUpdate();
        break;
    case kRunFinished:
        if (game->IsTryout())
        {
            const String name = m_currentName;
            StartMiniGame(name);
        }
        else if (m_mode == MODE_PRACTICE)
        {
            game->SetRunState(kRunExiting);
            RequestShowEnd();
        }
        else
        {
            game->SetRunState(kRunScoreScreen);
        }
        break;
    case kRunScoreScreen:
        AfterGame(dt);
        break;
    default:
        break;
    }
}

void MiniGameManager::StartTitleCard()
{
    if (LoadingScreen* backdrop = LoadingScreen::GetInstance())
        backdrop->FadeInLogo(kShowBackdropFade);
    if (m_gameCounter != 0)
    {
        m_rebuildPlayers.store(true, std::memory_order_release);
        m_waitingForPlayers.store(true, std::memory_order_release);
    }
    m_introLogo.SetCamera(m_camera);
    bool tieBreaker = false;
    const std::int32_t gameNumber = GetIntroGameNumber(tieBreaker);
    m_tieBreakerRunning = tieBreaker;
    m_introLogo.LoadIntro(m_runningMiniGame->GetName(), gameNumber);
    m_startStep = 0;
    m_runningMiniGame->SetRunState(kRunInitRequested);
}

void MiniGameManager::AfterGame(float dt)
{
    MiniGame& game = *m_runningMiniGame;
    if (!m_scoreScreenShown && !m_tieBreakerRunning)
    {
        game.GetVoiceApparatus().ClearAndPlayVoiceOver(VoiceOverId::ID_INTRESULT, 0.0f, 0);
        std::int32_t gamesPlayed = 0;
        const auto decisions = GetScoreScreenDecisions(gamesPlayed);
        if (m_scoreScreen == nullptr)
            m_scoreScreen = std::make_unique<ScoreScreen>();
        const Text none;
        const Player* first = GetPlayer(0);
        const Player* second = GetPlayer(1);
        m_scoreScreen->Show(first != nullptr ? first->GetName() : none, second != nullptr ? second->GetName() : none,
                            std::vector<std::int32_t>(decisions.begin(), decisions.end()), gamesPlayed);
        m_scoreScreenShown = true;
        return;
    }
    game.GetVoiceApparatus().Update(dt);
    const bool closed = m_scoreScreen != nullptr && m_scoreScreen->IsNextGameRequested();
    if (!m_tieBreakerRunning && !closed)
        return;
    if (m_scoreScreen != nullptr)
    {
        m_scoreScreen->Close();
        m_scoreScreen->ClearNextGameRequest();
    }
    m_scoreScreenShown = false;
    m_state.store(STATE_READY, std::memory_order_release);
    switch (GetStepAfterGame())
    {
    case SHOW_STEP_TIE_BREAKER:
    case SHOW_STEP_NEXT_GAME:
        StartNextMiniGame();
        break;
    case SHOW_STEP_END:
        game.SetRunState(kRunExiting);
        RequestShowEnd();
        break;
    }
}
