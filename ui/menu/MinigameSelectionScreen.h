#pragma once

#include "ui/menu/MainMenuScreen.h"

// Screen 5 of the main menu: the practice minigame. Back from a practice game it opens without its
// camera flight.
class MinigameSelectionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/MinigameSelection.swf";

    MinigameSelectionScreen(MainMenu& owner, std::int32_t id) : MainMenuScreen(MOVIE, owner, id) {}

    void SetReturningFromGame(bool returning) { m_returningFromGame = returning; }
    bool IsReturningFromGame() const { return m_returningFromGame; }

protected:
    bool HandleScreenCallback(const String&) override { return false; }

private:
    bool m_returningFromGame = false;
};
