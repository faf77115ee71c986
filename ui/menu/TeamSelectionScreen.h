#pragma once

#include "ui/menu/MainMenuScreen.h"

// Screen 2 of the main menu: the team sizes (in a team game first team 1's, then team 2's) or, in
// practice, whether the second player is human.
class TeamSelectionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/TeamSelection.swf";

    TeamSelectionScreen(MainMenu& owner, std::int32_t id) : MainMenuScreen(MOVIE, owner, id) {}

    // Back to the choice of the first team.
    void ResetToFirstStep() { m_step = 0; }
    std::int32_t GetStep() const { return m_step; }

protected:
    bool HandleScreenCallback(const String&) override { return false; }

private:
    std::int32_t m_step = 0;
};
