#pragma once

#include "ui/menu/MainMenuScreen.h"

// Screen 0 of the main menu: the choice of the save profile, and the way out of the game (its exit
// request, which the game state reads while this screen is current).
class ProfileSelectionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/Profile.swf";

    ProfileSelectionScreen(MainMenu& owner, std::int32_t id) : MainMenuScreen(MOVIE, owner, id) {}

    void RequestExit() { m_exitRequested = true; }
    bool IsExitRequested() const { return m_exitRequested; }

protected:
    bool HandleScreenCallback(const String&) override { return false; }

private:
    bool m_exitRequested = false;
};
