#include "minigames/framework/MiniGameManager.h"

#include "minigames/framework/minigame/MiniGame.h"
#include "world/players/Player.h"

const std::vector<PlayerListEntry>& MiniGameManager::GetPlayerList(std::int32_t side) const
{
    static const std::vector<PlayerListEntry> none;
    return side == 0 || side == 1 ? m_playerLists[static_cast<std::size_t>(side)] : none;
}

void MiniGameManager::AddToPlayerList(const PlayerListEntry& entry, std::int32_t side)
{
    if (side == 0 || side == 1)
        m_playerLists[static_cast<std::size_t>(side)].push_back(entry);
}

void MiniGameManager::ClearPlayerLists()
{
    for (std::vector<PlayerListEntry>& list : m_playerLists)
        list.clear();
}

bool MiniGameManager::IsPlayerTwoAhead() const
{
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    const std::int32_t firstPoints = first != nullptr ? first->GetPoints() : 0;
    const std::int32_t secondPoints = second != nullptr ? second->GetPoints() : 0;
    return secondPoints >= firstPoints;
}

void MiniGameManager::FinishMiniGame()
{
    if (m_runningMiniGame != nullptr)
        m_runningMiniGame->SetRunState(MiniGame::RUN_STATE_FINISHED);
}

void MiniGameManager::ExitMiniGame() { m_runningMiniGame = nullptr; }
