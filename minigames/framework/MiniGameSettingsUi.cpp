/*
 * Passes the menus' calls on to the minigame manager and keeps no state of its own, so each answer
 * is the manager's present one. The manager's instance is used unchecked and must exist before any
 * call.
 */
#include "minigames/framework/MiniGameSettingsUi.h"

#include "minigames/framework/MiniGameManager.h"

std::int32_t MiniGameSettingsUi::GetDifficulty() const
{
    return MiniGameManager::GetInstance()->GetDifficulty();
}

void MiniGameSettingsUi::SetDifficulty(std::int32_t difficulty)
{
    MiniGameManager::GetInstance()->SetDifficulty(difficulty);
}

bool MiniGameSettingsUi::IsFirstPersonView() const
{
    return MiniGameManager::GetInstance()->IsFirstPersonView();
}

void MiniGameSettingsUi::SetFirstPersonView(bool firstPerson)
{
    MiniGameManager::GetInstance()->SetFirstPersonView(firstPerson);
}

std::vector<PlayerListEntry> MiniGameSettingsUi::GetPlayerList(std::int32_t side) const
{
    // The manager hands out a reference, but the menus get a copy: changing it does not alter the
    // team.
    return MiniGameManager::GetInstance()->GetPlayerList(side);
}

void MiniGameSettingsUi::AddToPlayerList(const PlayerListEntry& entry, std::int32_t team)
{
    // A team other than 0 or 1 is logged and dropped by the manager.
    MiniGameManager::GetInstance()->AddToPlayerList(entry, team);
}

void MiniGameSettingsUi::ResetPlayers()
{
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    // This also destroys the players the manager owns, so pointers to them end here.
    manager.ResetPlayers();
    // The menus append every team member anew each time teams are registered: the lists are emptied
    // too, or the members of the last show would stay in them and play again.
    manager.ClearPlayerLists();
}

void MiniGameSettingsUi::ClearResults()
{
    MiniGameManager::GetInstance()->ClearResults();
}

String MiniGameSettingsUi::GetCurrentMiniGame() const
{
    return MiniGameManager::GetInstance()->GetCurrentName();
}

std::int32_t MiniGameSettingsUi::GetCurrentMiniGameNumber() const
{
    const MiniGameDescription* description = MiniGameManager::GetInstance()->FindCurrentDescription();
    // The name alone is not enough: without a matching description the menus get NO_MINIGAME.
    return description != nullptr ? description->id : NO_MINIGAME;
}

String MiniGameSettingsUi::GetCurrentClassName() const
{
    const MiniGameManager& manager = *MiniGameManager::GetInstance();
    // Unlike GetCurrentMiniGame, this gives an empty string when the current name has no
    // description.
    return manager.FindCurrentDescription() != nullptr ? manager.GetCurrentName() : String();
}

std::int32_t MiniGameSettingsUi::GetInputPlatform() const
{
    return MiniGameManager::GetInstance()->GetPlatform();
}
