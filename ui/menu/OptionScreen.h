#pragma once

#include "ui/menu/MainMenuScreen.h"

// Screen 7 of the main menu: difficulty, view and volumes, and the way to the credits (its credits
// request, which the game state reads while this screen is current).
class OptionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/Options.swf";

    OptionScreen(MainMenu& owner, std::int32_t id) : MainMenuScreen(MOVIE, owner, id) {}

    void RequestCredits() { m_creditsRequested = true; }
    bool IsCreditsRequested() const { return m_creditsRequested; }
    void ClearCreditsRequest() { m_creditsRequested = false; }

protected:
    bool HandleScreenCallback(const String&) override { return false; }

private:
    bool m_creditsRequested = false;
};
