#include "minigames/framework/MiniGameManager.h"

#include "foundation/core/BoundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/ThreadMemoryContext.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/intro/IntroCard.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "scene/queue/RenderQueue.h"
#include "ui/flash/FlashFile.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/screens/IngameTutorial.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/TutorialScreen.h"
#include "world/players/Player.h"

#include <algorithm>

namespace
{
constexpr float kManagerBackdropFade = 0.25f;
constexpr float kManagerRingFade = 1.0f;
// The heap the load request is allocated in, and its fallback.
constexpr int kLoadRequestHeap = 1;
constexpr int kLoadRequestFallbackHeap = 0;
constexpr std::uint32_t kExitPollMilliseconds = 10;
} // namespace

const std::vector<PlayerListEntry>& MiniGameManager::GetPlayerList(std::int32_t side) const
{
    static const std::vector<PlayerListEntry> none;
    return side == 0 || side == 1 ? m_playerLists[static_cast<std::size_t>(side)] : none;
}

void MiniGameManager::AddToPlayerList(const PlayerListEntry& entry, std::int32_t side)
{
    // There are two lists: an entry for another side would be written past them, so it is refused.
    if (side != 0 && side != 1)
    {
        Log("MiniGameManager: no player list for side %d\n", side);
        return;
    }
    m_playerLists[static_cast<std::size_t>(side)].push_back(entry);
}

void MiniGameManager::ClearPlayerLists()
{
    for (std::vector<PlayerListEntry>& list : m_playerLists)
        list.clear();
}

bool MiniGameManager::IsPlayerTwoAhead() const
{
    std::int32_t side1 = 0;
    std::int32_t side2 = 0;
    GetPoints(side1, side2);
    return side2 >= side1;
}

void MiniGameManager::FinishMiniGame()
{
    if (m_runningMiniGame != nullptr)
        m_runningMiniGame->SetRunState(MiniGame::RUN_STATE_FINISHED);
}

void MiniGameManager::ExitMiniGame()
{
    // The minigame's data loading ends before the minigame goes.
    m_loader.Stop();
    m_runningMiniGame = nullptr;
    if (m_ownedMiniGame != nullptr)
    {
        if (m_ingameTutorial != nullptr)
            m_ingameTutorial->Unload();
        DeleteMiniGame();
        ResetRenderQueue();
    }
    // A show left before its first game (the program closed during the intro) leaves its intro screen
    // too: the screen plays on the game state's characters and camera, which go with the game state.
    m_introScreen.reset();
    m_state.store(STATE_READY, std::memory_order_release);
}

void MiniGameManager::DeleteMiniGame()
{
    m_ownedMiniGame->Exit();
    // Exit ends with the run state that this wait looks for. Giving up is safe all the same: Exit has
    // waited for Init, and the manager's loader was stopped before, so no other thread works on the
    // minigame that is deleted.
    BoundedWait wait("MiniGameManager: the minigame's exit");
    if (!wait.Until([this] { return m_ownedMiniGame->GetRunState() == MiniGame::RUN_STATE_EXITED; },
                    kExitPollMilliseconds))
        Log("MiniGameManager: the minigame '%s' did not finish its exit, deleting it anyway\n",
            m_currentName.GetCString());
    m_ownedMiniGame.reset();
}

MiniGameManager::MiniGameManager() = default;

MiniGameManager::~MiniGameManager()
{
    // The loader's call fills the score screen and the minigame, which the members' destruction frees:
    // it ends before any of them goes, wherever it is declared.
    m_loader.Stop();
}

void MiniGameManager::SetPlayers(Player* first, Player* second)
{
    ResetPlayers();
    if (first != nullptr || second != nullptr)
        m_players = {first, second};
}

Player* MiniGameManager::AddPlayer(const PlayerListEntry& entry, Character* character, Character* arms, bool isAi,
                                   std::uint32_t controller)
{
    auto player = std::make_unique<Player>(character, arms, controller);
    player->SetName(entry.name);
    player->SetNameIndex(entry.voiceNumber);
    player->SetFemale(entry.female);
    player->SetComputer(isAi);
    m_players.push_back(player.get());
    m_ownedPlayers.push_back(std::move(player));
    return m_players.back();
}

void MiniGameManager::ResetPlayers()
{
    m_activePlayer = nullptr;
    m_players.clear();
    m_ownedPlayers.clear();
}

bool MiniGameManager::GetPoints(std::int32_t& side1, std::int32_t& side2) const
{
    side1 = 0;
    side2 = 0;
    for (std::size_t position = 0; position < m_results.size(); ++position)
    {
        const std::int32_t worth = static_cast<std::int32_t>(position) + 1;
        if (m_results[position].decision == 0)
            side1 += worth;
        else if (m_results[position].decision == 1)
            side2 += worth;
    }
    return side1 > WINNING_POINTS || side2 > WINNING_POINTS;
}

std::int32_t MiniGameManager::GetIntroGameNumber(bool& tieBreaker) const
{
    std::int32_t decided = 0;
    while (decided < static_cast<std::int32_t>(m_results.size()) &&
           m_results[static_cast<std::size_t>(decided)].decision != ShowResult::UNDECIDED)
        ++decided;
    const std::int32_t gameNumber = m_results.size() <= 1 ? 0 : decided + 1;
    // The 1-based position of the first open game: its worth.
    std::int32_t open = static_cast<std::int32_t>(m_results.size());
    for (std::size_t position = 0; position < m_results.size(); ++position)
    {
        if (m_results[position].decision == ShowResult::UNDECIDED)
        {
            open = static_cast<std::int32_t>(position) + 1;
            break;
        }
    }
    std::int32_t side1 = 0;
    std::int32_t side2 = 0;
    GetPoints(side1, side2);
    tieBreaker = side1 == WINNING_POINTS && side2 == WINNING_POINTS;
    if (tieBreaker)
        return IntroCard::TIE_BREAKER;
    if (open + side1 > WINNING_POINTS || open + side2 > WINNING_POINTS)
        return IntroCard::MATCH_BALL;
    return gameNumber;
}

std::array<std::int32_t, MiniGameManager::SCORE_SCREEN_GAMES>
MiniGameManager::GetScoreScreenDecisions(std::int32_t& gamesPlayed) const
{
    std::array<std::int32_t, SCORE_SCREEN_GAMES> decisions{};
    gamesPlayed = SCORE_SCREEN_GAMES;
    for (std::size_t i = 0; i < decisions.size(); ++i)
    {
        decisions[i] = i < m_results.size() ? m_results[i].decision : ShowResult::UNDECIDED;
        if (decisions[i] == ShowResult::UNDECIDED && gamesPlayed == SCORE_SCREEN_GAMES)
            gamesPlayed = static_cast<std::int32_t>(i);
    }
    return decisions;
}

MiniGameManager::ShowStep MiniGameManager::GetStepAfterGame() const
{
    std::int32_t side1 = 0;
    std::int32_t side2 = 0;
    const bool decided = GetPoints(side1, side2);
    if (m_showQueue.empty())
        return SHOW_STEP_END;
    if (side1 == WINNING_POINTS && side2 == WINNING_POINTS)
        return SHOW_STEP_TIE_BREAKER;
    return decided ? SHOW_STEP_END : SHOW_STEP_NEXT_GAME;
}

void MiniGameManager::StartShow(const std::vector<String>& names)
{
    if (&names != &m_showQueue)
        m_showQueue = names;
    m_results.clear();
    if (m_mode != MODE_PRACTICE)
    {
        MiniGameSaveData& save = MiniGameSaveData::Current();
        const bool resume = save.IsProgressInUse(m_mode);
        std::int32_t decided = 0;
        for (std::size_t entry = 0; entry < m_showQueue.size(); ++entry)
        {
            ShowResult result{m_showQueue[entry], ShowResult::UNDECIDED};
            // The profile's record keeps 16 games, as many as a drawn show has; a longer list would read
            // past its end, so its later names start open.
            if (resume && static_cast<std::int32_t>(entry) < MiniGameSaveData::PROGRESS_ENTRY_COUNT)
            {
                const std::int32_t index = static_cast<std::int32_t>(entry);
                result = {save.GetProgressMiniGameName(m_mode, index), save.GetProgressDecision(m_mode, index)};
                if (result.decision >= 0)
                    ++decided;
            }
            m_results.push_back(result);
        }
        const std::size_t dropped = std::min(static_cast<std::size_t>(decided), m_showQueue.size());
        m_showQueue.erase(m_showQueue.begin(), m_showQueue.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
    StartNextMiniGame();
}

void MiniGameManager::StartNextMiniGame()
{
    // A name that cannot be started gives way to the next one, so that the show never waits on a game that
    // will not come; with none left the show ends.
    while (!m_showQueue.empty())
    {
        const String name = m_showQueue.front();
        m_showQueue.erase(m_showQueue.begin());
        if (StartMiniGame(name))
            return;
    }
    Log("MiniGameManager: no minigame left in the show, ending it\n");
    if (m_runningMiniGame != nullptr)
        m_runningMiniGame->SetRunState(MiniGame::RUN_STATE_EXITING);
    RequestShowEnd();
}

bool MiniGameManager::StartMiniGame(const String& name)
{
    const MiniGameDescription* description = FindDescription(name);
    if (description == nullptr)
    {
        Log("Error starting minigame '%s', could not be found in loaded minigames.\n", name.GetCString());
        return false;
    }
    ExitMiniGame();
    // A game may leave the hotspot selection suspended when it goes (the letter scramble does in its
    // unload); the next game's tutorial screen must be navigable again.
    m_hotspotSuspended = false;
    m_hotspotSetThisFrame = false;
    LoadingScreen& backdrop = *LoadingScreen::GetInstance();
    backdrop.FadeInLogo(kManagerBackdropFade);
    backdrop.ShowRing(kManagerRingFade);
    FlashFile::TickAll();
    FlashFile::DestroyPendingPlayers();
    m_currentName = name;
    m_ownedMiniGame.reset(Factory::Create(MiniGameRegistry::Get(), name, true));
    m_runningMiniGame = m_ownedMiniGame.get();
    const bool hinted = Memory::PushHeapHint(kLoadRequestHeap, kLoadRequestFallbackHeap);
    auto* request = new MiniGame::LoadDataRequest{name, description->dataPath, m_platform};
    if (hinted)
        Memory::PopHeapHint();
    // Without a loader thread the data loads here (LoadDataAsync frees the request): a game started
    // without its data sets would run without its settings.
    if (m_loader.Call(AsyncCall(m_runningMiniGame, &MiniGame::LoadDataAsync), request) == nullptr)
        m_runningMiniGame->LoadDataAsync(request);
    m_state.store(STATE_LOADING_MINIGAME, std::memory_order_release);
    m_scoreScreenShown = false;
    return true;
}

void MiniGameManager::RecordDecision(std::int32_t decision)
{
    if (m_mode == MODE_PRACTICE)
        return;
    for (std::size_t position = 0; position < m_results.size(); ++position)
    {
        if (m_results[position].name != m_currentName)
            continue;
        m_results[position].decision = decision;
        MiniGameSaveData::Current().SetProgressDecision(m_mode, static_cast<std::int32_t>(position), decision);
        return;
    }
}
