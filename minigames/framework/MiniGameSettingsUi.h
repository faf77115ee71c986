#pragma once

#include "ui/game/UiMiniGames.h"

// The menus' view of the minigame manager's live game settings (difficulty, first-person view); the
// rest of UiMiniGames answers as its base until the manager's show is built on it.
class MiniGameSettingsUi : public UiMiniGames
{
public:
    std::int32_t GetDifficulty() const override;
    void SetDifficulty(std::int32_t difficulty) override;
    bool IsFirstPersonView() const override;
    void SetFirstPersonView(bool firstPerson) override;
};
