#pragma once

#include "foundation/text/Text.h"
#include "ui/menu/MainMenuScreen.h"

#include <array>
#include <memory>
#include <vector>

class CharacterSelectionScreen;

// Screen 3 of the main menu: a name for every member of the two teams. It owns the members and the
// teams, which it lends to the character and minigame screens.
class NameSelectionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/NameSelection.swf";
    static constexpr std::int32_t TEAM_COUNT = 2;

    NameSelectionScreen(MainMenu& owner, std::int32_t id) : MainMenuScreen(MOVIE, owner, id) {}

    // A new member at the end of the team (0 or 1).
    void AddTeamMember(std::int32_t team, const Text& name, std::int32_t slot, std::int32_t outfit);
    const Team& GetTeam(std::int32_t team) const { return m_teams[static_cast<std::size_t>(team)]; }
    const Text& GetTeamName(std::int32_t team) const { return m_teamNames[static_cast<std::size_t>(team)]; }
    // Forgets both teams and their members.
    void Reset();
    // Names each team after its first member and lends the team names and teams to the character
    // screen, whose current member becomes the number of members.
    void HandTeamsTo(CharacterSelectionScreen& screen);

protected:
    bool HandleScreenCallback(const String&) override { return false; }

private:
    std::vector<std::unique_ptr<TeamMember>> m_members;
    std::array<Team, TEAM_COUNT> m_teams;
    std::array<Text, TEAM_COUNT> m_teamNames;
};
