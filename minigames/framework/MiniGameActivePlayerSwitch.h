#pragma once

#include "minigames/framework/MiniGameManager.h"
#include "world/players/ActivePlayerSwitch.h"

// The world's way of making a player the active one (Player::SetActive), answered by the minigame
// manager's SetActivePlayer: the HUD markers and the player's cursor.
//
//   MiniGameActivePlayerSwitch activePlayers;
//   ActivePlayerSwitch::Install(&activePlayers);
class MiniGameActivePlayerSwitch final : public ActivePlayerSwitch
{
public:
    void SetActivePlayer(Player& player) override { MiniGameManager::GetInstance()->SetActivePlayer(&player); }
};
