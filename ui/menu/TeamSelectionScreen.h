#pragma once

#include "ui/menu/MainMenuScreen.h"

#include <array>
#include <cstdint>

// Screen 2 of the main menu: how many players each side has. In a show the human side chooses its size
// and the host plays the other side; in a team game team 1 chooses, then team 2 with the second
// controller; in practice the player chooses a human or the computer as the second player. The name
// screen reads the two sizes; shows and team games also store them in the profile. Team games and
// practice against a human require a second controller, going back one.
//
//   screen.SwitchTo(MainMenuScreen::MODE_TEAM, false, mainScreen);
//   ... "NumberOfPlayersTeam1", then "NumberOfPlayersTeam2" open the name screen (child 0)
//   screen.GetTeamSize(1);
class TeamSelectionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/TeamSelection.swf";
    // A team has at most as many members as the profile keeps.
    static constexpr std::uint32_t MAXIMUM_TEAM_SIZE = 4;
    // Steps of the choice.
    static constexpr std::int32_t STEP_TEAM1 = 0;
    static constexpr std::int32_t STEP_TEAM2 = 1;
    static constexpr std::int32_t STEP_PRACTICE = 2;

    TeamSelectionScreen(MenuHost& owner, MenuScreenId id) : MainMenuScreen(MOVIE, owner, id) {}

    // Back to the choice of the first team.
    void ResetToFirstStep() { m_step = STEP_TEAM1; }
    std::int32_t GetStep() const { return m_step; }
    // The number of players of team 0 or 1; 0 for team 1 means the computer plays that side.
    std::uint32_t GetTeamSize(std::int32_t team) const { return m_sizes[static_cast<std::size_t>(team)]; }

    void OnBack() override;

protected:
    void Activate() override;
    bool HandleScreenCallback(const String& name) override;

private:
    void ChooseFirstTeam();
    void ChooseSecondTeam();
    void ChoosePractice(bool secondIsHuman);
    // Moves on to the name screen with this screen's mode.
    void OpenNames();
    // The moderator asks for the names: the single form only when asked and team 1 has one player.
    void QueueChooseNames(bool single);
    // The size the movie offers under the name, at most MAXIMUM_TEAM_SIZE.
    std::uint32_t ReadSize(const char* name) const;
    static void RequireControllers(std::int32_t count);

    std::int32_t m_step = STEP_TEAM1;
    std::array<std::uint32_t, 2> m_sizes{};
};
