/*
 * Picks what the manager draws in each render pass and answers small questions about the current
 * turn. The passes branch first on the manager's state: during the show's intro the stage and
 * intro screen are used, and with a minigame active its run state decides. RunningForRender holds
 * that second test for the passes that need a running game, while RenderView also covers loading
 * with the title card.
 */
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "render/device/RenderDevice.h"
#include "ui/screens/IntroScreen.h"
#include "world/stage/Audience.h"
#include "world/stage/Stage.h"

namespace
{
// Compared with the number MiniGame::GetRunState returns, so they must stay equal to the
// minigame's own run states.
constexpr std::int32_t kRoutingRunLoading = 1;
constexpr std::int32_t kRoutingRunLoaded = 2;
constexpr std::int32_t kRoutingRunRunning = 3;
// Target, depth and stencil.
constexpr std::uint32_t kRoutingClearAll = 0x1 | 0x2 | 0x4;

void RoutingClear(std::uint32_t colour)
{
    RenderDevice::GetInstance()->Clear(kRoutingClearAll, colour, 1.0f, 0);
}
} // namespace

const PlayerListEntry* MiniGameManager::GetCurrentListEntry(std::int32_t side) const
{
    const std::vector<PlayerListEntry>& list = GetPlayerList(side);
    // A show without team members (a one-player side, a caller that skipped HasNoTeamList2) would
    // divide by zero in the modulo below.
    if (list.empty())
        return nullptr;
    // The counter wraps round the list, so a short team plays again from its start: with three
    // members and a counter of 4, entry 1 is taken.
    return &list[m_gameCounter % list.size()];
}

String MiniGameManager::GetCurrentCharacterName(std::int32_t side) const
{
    const PlayerListEntry* entry = GetCurrentListEntry(side);
    return entry != nullptr ? entry->characterId : String();
}

std::int32_t MiniGameManager::GetCurrentOutfit(std::int32_t side) const
{
    const PlayerListEntry* entry = GetCurrentListEntry(side);
    return entry != nullptr ? entry->outfit : 0;
}

bool MiniGameManager::IsMiniGameRunning() const
{
    return m_runningMiniGame != nullptr && m_runningMiniGame->GetRunState() == kRoutingRunRunning;
}

bool MiniGameManager::IsTryout() const
{
    return m_runningMiniGame != nullptr && m_runningMiniGame->IsTryout();
}

bool MiniGameManager::HasNoPlayers() const
{
    return GetPlayer(0) == nullptr && GetPlayer(1) == nullptr && HasNoPlayerLists();
}

Player* MiniGameManager::GetOpponent(const Player* player) const
{
    // Anyone who is not side 0's player, a null pointer included, gets side 0's player unless that
    // slot is null too.
    return player == GetPlayer(0) ? GetPlayer(1) : GetPlayer(0);
}

MiniGame* MiniGameManager::RunningForRender() const
{
    // Stricter than IsMiniGameRunning: the manager's own state must be active as well.
    if (GetState() != STATE_MINIGAME_ACTIVE || m_runningMiniGame == nullptr)
        return nullptr;
    return m_runningMiniGame->GetRunState() == kRoutingRunRunning ? m_runningMiniGame : nullptr;
}

void MiniGameManager::RenderOffscreen()
{
    if (GetState() == STATE_SHOW_INTRO)
    {
        // The intro screen switched to its stage, loaded with its audience, when it was made.
        Stage::GetCurrent()->GetAudience()->Prerender();
        return;
    }
    if (MiniGame* game = RunningForRender())
        game->RenderOffscreen();
}

void MiniGameManager::RenderScene()
{
    if (GetState() == STATE_SHOW_INTRO)
    {
        m_introScreen->Render();
        return;
    }
    if (MiniGame* game = RunningForRender())
        game->RenderScene();
}

void MiniGameManager::RenderView()
{
    if (GetState() == STATE_SHOW_INTRO)
    {
        Stage::CollectLights();
        return;
    }
    if (GetState() != STATE_MINIGAME_ACTIVE || m_runningMiniGame == nullptr)
        return;
    const std::int32_t runState = m_runningMiniGame->GetRunState();
    if (runState == kRoutingRunRunning)
    {
        m_runningMiniGame->RenderEffects();
        return;
    }
    // Outside the running state the minigame draws nothing here, so the view is cleared to black
    // first; other run states than loading and loaded stop at that.
    RoutingClear(BLACK_CLEAR_COLOUR);
    if (runState != kRoutingRunLoading && runState != kRoutingRunLoaded)
        return;
    // Once the logo has finished or the title card is marked finished, a second clear replaces the
    // black; until then the logo is drawn over it.
    if (m_introLogo.IsFinished() || m_titleCardFinished)
        RoutingClear(LOADED_CLEAR_COLOUR);
    else
        m_introLogo.Draw();
}

void MiniGameManager::DrawOverlay()
{
    if (MiniGame* game = RunningForRender())
        game->DrawOverlay();
}

void MiniGameManager::PostRender()
{
    if (MiniGame* game = RunningForRender())
        game->PostRender();
}
