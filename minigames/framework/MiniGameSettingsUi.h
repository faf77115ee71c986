#pragma once

#include "ui/game/UiMiniGames.h"

// The menus' view of the minigame manager: the live game settings (difficulty, first-person view), the
// team lists, the results, the current minigame and the input platform.
class MiniGameSettingsUi : public UiMiniGames
{
public:
    std::vector<PlayerListEntry> GetPlayerList(std::int32_t side) const override;
    void AddToPlayerList(const PlayerListEntry& entry, std::int32_t team) override;
    // Empties both team lists.
    void ResetPlayers() override;
    void ClearResults() override;
    String GetCurrentMiniGame() const override;
    // The Id of the current minigame's description.
    std::int32_t GetCurrentMiniGameNumber() const override;
    String GetCurrentClassName() const override;
    std::int32_t GetInputPlatform() const override;
    std::int32_t GetDifficulty() const override;
    void SetDifficulty(std::int32_t difficulty) override;
    bool IsFirstPersonView() const override;
    void SetFirstPersonView(bool firstPerson) override;
};
