#pragma once

#include "foundation/text/Text.h"
#include "ui/menu/MainMenuScreen.h"

#include <array>
#include <memory>
#include <vector>

class CharacterSelectionScreen;

// Screen 3 of the main menu: builds the two teams with the sizes the team screen chose and gives every
// member a name from the names table's player names (each has a recording, so the moderator can speak
// it). The movie shows a row of letters ("characters") and the names for the chosen letter ("names");
// the first member of a team also names the team. After the last name, a show or team game stores the
// chosen names in the profile, every game mode counts their use, a save is requested and the character
// screen opens. The screen owns the members, the teams and the team names, which it lends to the
// character and minigame screens. The menu links it below the team screen, whose sizes it takes, and
// above the character screen, its child 0.
//
//   names.SwitchTo(MainMenuScreen::MODE_SHOW, true, teamScreen);   // builds the teams on activation
//   ... one "TriggerConfirmName" per member
//   names.HandTeamsTo(characterScreen);
class NameSelectionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/NameSelection.swf";
    static constexpr std::int32_t TEAM_COUNT = 2;
    // How much of the movie's texts is read.
    static constexpr std::uint32_t MAXIMUM_NAME_LENGTH = 60;
    static constexpr std::uint32_t MAXIMUM_ELEMENT_LENGTH = 64;
    // How many elements of a movie array are searched.
    static constexpr std::uint32_t SEARCHED_ELEMENTS = 100;

    NameSelectionScreen(MenuHost& owner, MenuScreenId id) : MainMenuScreen(MOVIE, owner, id) {}

    // A new member at the end of the team (0 or 1), counted as named.
    void AddTeamMember(std::int32_t team, const Text& name, std::int32_t slot, std::int32_t outfit);
    const Team& GetTeam(std::int32_t team) const { return m_teams[static_cast<std::size_t>(team)]; }
    const Text& GetTeamName(std::int32_t team) const { return m_teamNames[static_cast<std::size_t>(team)]; }
    // The member being named: a position over team 0, then team 1.
    std::int32_t GetCurrentPlayer() const { return m_currentPlayer; }
    // Both team names, members and the work of the next update are dropped.
    void Reset();
    // Names each team after its first member and lends the team names and teams to the character
    // screen, whose current member becomes the number of members.
    void HandTeamsTo(CharacterSelectionScreen& screen);

    using MainMenuScreen::Update;
    void Update(float dt) override;
    void OnBack() override;

protected:
    void Activate() override;
    bool HandleScreenCallback(const String& name) override;

private:
    void ClearTeams();
    void CreateTeams();
    void CreateMembers(std::uint32_t count, std::int32_t team, std::int32_t slot);
    // The names the profile keeps for a show or team game.
    void TakeStoredNames();
    // The player name the index stands for; the list repeats beyond its end.
    Text StoredName(std::int32_t index) const;
    std::int32_t TotalMembers() const;
    // The team of a position and the member there (null beyond the teams).
    std::int32_t TeamOf(std::int32_t position) const;
    TeamMember* MemberAt(std::int32_t position) const;
    // The index of the name in the player-name list, 0 when it is not there.
    std::int32_t NameIndex(const Text& name) const;
    void ShowCurrentPlayer();
    void FillNames(const Text& letter);
    void RefreshLetter();
    void StoreCurrentName();
    void Finish();
    Text ReadText(const char* name, std::uint32_t maximumLength) const;
    // The first of the array's searched elements equal to the text, else 0.
    std::int32_t PositionIn(const char* array, const Text& text) const;

    std::vector<std::unique_ptr<TeamMember>> m_members;
    std::array<Team, TEAM_COUNT> m_teams;
    std::array<Text, TEAM_COUNT> m_teamNames;
    Text m_baseName;
    std::int32_t m_currentPlayer = 0;
    bool m_showPlayerNextFrame = false;
    bool m_letterChanged = false;
    std::vector<Text> m_playerNames;
};
