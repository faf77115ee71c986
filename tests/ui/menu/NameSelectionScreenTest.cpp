/*
 * Drives the name screen through its movie and checks the teams, the movie's variables and the
 * profile's save data. The tests go through the profile, main and team screens first, since the
 * team sizes chosen there decide how many players are to be named. Confirming a name moves on to
 * the next player, across both teams, and after the last one to the character screen. The numbers
 * stored for names are positions in the player name list, which for most of these tests begins
 * Anna, Bernd, Clara, Dieter.
 */
#include "tests/ui/menu/MenuScreenFixture.h"
#include "ui/menu/CharacterSelectionScreen.h"
#include "ui/menu/NameSelectionScreen.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
constexpr std::int32_t kNameProfile = 0;

class NameSelectionScreenTest : public MenuScreenFixture
{
protected:
    NameSelectionScreen& Names() const { return ScreenOf<NameSelectionScreen>(MenuScreenId::Name); }
    ProfileSaveDataFake::Profile& Stored() { return Profile(kNameProfile); }

    // A profile that has played: its names are stored.
    void SetUpProfile() { Stored().inUse = true; }

    // From the profile screen through the main and team screens to the name screen.
    void OpenNames(const char* modeCallback, std::uint32_t team1, std::uint32_t team2)
    {
        Start();
        OpenMain(kNameProfile);
        Fire(modeCallback);
        ChooseSizes(team1, team2);
    }
    void ChooseSizes(std::uint32_t team1, std::uint32_t team2)
    {
        // Practice asks for the kind of opponent instead of sizes: a team2 of 0 picks the
        // computer, another value a human, and team1 has no effect.
        if (m_menu.GetGameMode() == MainMenuScreen::MODE_PRACTICE)
        {
            Fire(team2 == 0 ? "selectAI" : "selectHuman");
            return;
        }
        Current().SetUInt("numberOfPlayersTeam1", team1);
        Fire("NumberOfPlayersTeam1");
        // Outside a team game team2 is ignored, as a show has one team of players.
        if (m_menu.GetGameMode() == MainMenuScreen::MODE_TEAM)
        {
            Current().SetUInt("numberOfPlayersTeam2", team2);
            Fire("NumberOfPlayersTeam2");
        }
        ASSERT_EQ(m_menu.GetScreenId(), MenuScreenId::Name);
    }

    // The player confirms the name; the next frame shows the next player.
    void Confirm(const char* name)
    {
        Current().SetWideString("currentName", Text(name));
        Fire("TriggerConfirmName");
    }

    static std::vector<std::string> MemberNames(const Team& team)
    {
        std::vector<std::string> names;
        for (const TeamMember* member : team)
            names.emplace_back(member->name.ToAscii().GetCString());
        return names;
    }
    std::string TeamName(std::int32_t team) const { return Names().GetTeamName(team).ToAscii().GetCString(); }
};
} // namespace

TEST_F(NameSelectionScreenTest, AShowOfTwoAgainstTheHostNamesBothPlayersAndStoresTheirNames)
{
    OpenNames("triggerShowMode", 2, 0);
    EXPECT_THAT(MemberNames(Names().GetTeam(0)), ElementsAre("Spieler 1", "Spieler 2"));
    EXPECT_TRUE(Names().GetTeam(1).empty());
    EXPECT_EQ(Names().GetTeam(0)[0]->slot, 1);
    // The team has its default name already, but in a show the movie is given an empty one.
    EXPECT_EQ(TeamName(0), "Die Blitze");
    // Var returns a variable as text, with strings in quotes, so flags and numbers are compared
    // without them.
    EXPECT_EQ(Var("showMode"), "true");
    EXPECT_EQ(Var("playerName"), Quoted("Spieler 1"));
    EXPECT_EQ(Var("teamName"), Quoted(""));
    // A default name: the names of the letter the movie shows.
    EXPECT_EQ(Var("names[0]"), Quoted("Anna"));
    EXPECT_EQ(Var("names[1]"), Quoted("Anni"));

    // Letters change on the next frame.
    ClearLogs();
    Current().SetWideString("currentCharacter", Text("D"));
    Fire("LetterChanged");
    EXPECT_EQ(Var("names[0]"), Quoted("Dieter"));
    EXPECT_THAT(Methods(), ElementsAre("clearNames", "resetName", "updateMenuElement"));

    // A default name is not in the list: it counts as the first name.
    Confirm("Spieler 1");
    EXPECT_TRUE(m_log.Contains(UiTestElements::SilentSounds::PlayedLine("sfx_confirm")));
    EXPECT_EQ(Var("playerName"), Quoted("Spieler 2"));
    EXPECT_EQ(Names().GetCurrentPlayer(), 1);
    m_calls.Clear();
    Confirm("Clara");
    // The indices are game mode, team and member: 0 for the show here, 1 for the team game in the
    // next test. Spieler 1 is not in the list and is stored as 0, the same as Anna; Clara is
    // stored as 2.
    EXPECT_EQ(Stored().nameIndices[0][0][0], 0);
    EXPECT_EQ(Stored().nameIndices[0][0][1], 2);
    EXPECT_EQ(Stored().nameUsage[0], 1);
    EXPECT_EQ(Stored().nameUsage[2], 1);
    EXPECT_TRUE(m_calls.Contains("save request"));
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Character);
    // The first member's confirmed name has replaced the default Die Blitze.
    EXPECT_EQ(TeamName(0), "Spieler 1");

    // Back from the characters the last player is named again, shown with the letter of the name.
    auto& characters = ScreenOf<CharacterSelectionScreen>(MenuScreenId::Character);
    Names().HandTeamsTo(characters);
    // After the hand-over the current member equals the number of players, 2 here.
    EXPECT_EQ(characters.GetCurrentMember(), 2);
    // The addresses are compared: the character screen refers to the name screen's own string, so
    // that string must stay in place while the characters are chosen.
    EXPECT_EQ(characters.GetTeamName(0), &Names().GetTeamName(0));
    characters.GoBack();
    Frame();
    ASSERT_EQ(m_menu.GetScreenId(), MenuScreenId::Name);
    EXPECT_EQ(Names().GetCurrentPlayer(), 1);
    EXPECT_EQ(Var("playerName"), Quoted("Clara"));
    // Clara leads to the letter C, at position 2 after A and B, and to position 0 among the names
    // of that letter.
    EXPECT_EQ(Var("currentCharacter"), Quoted("C"));
    EXPECT_EQ(Var("currentCharactersIndex"), "2");
    EXPECT_EQ(Var("names[0]"), Quoted("Clara"));
    EXPECT_EQ(Var("currentNamesIndex"), "0");
}

TEST_F(NameSelectionScreenTest, ATeamGameStartsFromTheStoredNamesAndTheFirstMembersNameTheTeams)
{
    SetUpProfile();
    // Beyond the four player names an index repeats the list.
    Stored().nameIndices[1][0][0] = 5;
    // With four names, 5 wraps round to 5 - 4 = 1, which is Bernd; 2 is Clara and 3 is Dieter.
    Stored().nameIndices[1][0][1] = 2;
    Stored().nameIndices[1][1][0] = 3;
    OpenNames("triggerTeamMode", 2, 1);
    EXPECT_THAT(MemberNames(Names().GetTeam(0)), ElementsAre("Bernd", "Clara"));
    EXPECT_THAT(MemberNames(Names().GetTeam(1)), ElementsAre("Dieter"));
    EXPECT_EQ(TeamName(0), "Bernd");
    EXPECT_EQ(TeamName(1), "Dieter");
    EXPECT_EQ(Var("showMode"), "false");
    EXPECT_EQ(Var("teamName"), Quoted("Bernd"));
    EXPECT_EQ(Var("currentName"), Quoted("Bernd"));
    EXPECT_EQ(Var("currentCharacter"), Quoted("B"));
    EXPECT_EQ(Var("currentCharactersIndex"), "1");
    EXPECT_EQ(Var("names[1]"), Quoted("Berni"));

    Confirm("Bernd");
    EXPECT_EQ(Var("playerName"), Quoted("Clara"));
    // Back to the first player, and on again.
    Current().OnBack();
    Frame();
    EXPECT_EQ(Var("playerName"), Quoted("Bernd"));
    Confirm("Bernd");
    Confirm("Clara");
    EXPECT_EQ(Var("playerName"), Quoted("Dieter"));
    EXPECT_EQ(Var("teamName"), Quoted("Dieter"));
    EXPECT_EQ(m_menu.GetActiveTeam(), 1);
    Confirm("Anna");
    EXPECT_EQ(TeamName(1), "Anna");
    // The stored 5 has become 1, the plain position of Bernd, once the name was confirmed.
    EXPECT_EQ(Stored().nameIndices[1][0][0], 1);
    EXPECT_EQ(Stored().nameIndices[1][0][1], 2);
    EXPECT_EQ(Stored().nameIndices[1][1][0], 0);
    // Bernd was confirmed twice, before and after the step back, yet the sum is 3: one use for
    // each of Bernd, Clara and Anna. Stepping back must not count a name again.
    EXPECT_EQ(Stored().nameUsage[0] + Stored().nameUsage[1] + Stored().nameUsage[2], 3);
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Character);
}

TEST_F(NameSelectionScreenTest, PracticeNamesTheSecondPlayerAfterTheFirstAndOnlyCountsTheNames)
{
    SetUpProfile();
    // Position 3 is Dieter, so the first player would start with that name if practice read the
    // stored names.
    Stored().nameIndices[0][0][0] = 3;
    m_save.tamoUnlocked = true;
    OpenNames("triggerTrainingMode", 1, 1);
    // Practice ignores the stored names; the second player is the base name with " 2".
    EXPECT_THAT(MemberNames(Names().GetTeam(0)), ElementsAre("Spieler 1"));
    EXPECT_THAT(MemberNames(Names().GetTeam(1)), ElementsAre("Spieler 2"));
    EXPECT_EQ(Names().GetTeam(1)[0]->slot, 0);
    Confirm("Dieter");
    EXPECT_EQ(m_menu.GetActiveTeam(), 1);
    Confirm("Dieter");
    // Both players chose Dieter, so position 3 is counted twice.
    EXPECT_EQ(Stored().nameUsage[3], 2);
    EXPECT_EQ(Stored().nameIndices[0][0][0], 3);
    // This is the check that shows nothing was stored: the second player confirmed the name at
    // position 3, but the entry is still 0. The first player's entry held 3 from the start.
    EXPECT_EQ(Stored().nameIndices[0][1][0], 0);
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Character);

    // The same sizes in a team game of a new profile give team 2 the first default name.
    Stored().inUseWithoutSetup = true;
    m_menu.ReturnToMainScreen();
    Frame();
    Fire("triggerTeamMode");
    ChooseSizes(1, 1);
    // In a team game the numbering starts again in team 2, where practice went on to Spieler 2.
    EXPECT_THAT(MemberNames(Names().GetTeam(1)), ElementsAre("Spieler 1"));
}

TEST_F(NameSelectionScreenTest, BackFromTheFirstPlayerDropsTheTeamsAndTheNextVisitBuildsThemAnew)
{
    OpenNames("triggerShowMode", 2, 0);
    Current().OnBack();
    Frame();
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Team);
    EXPECT_TRUE(Names().GetTeam(0).empty());
    EXPECT_TRUE(Names().GetTeamName(0).IsEmpty());
    // A different size than before shows that the teams are built from the new choice: three
    // players instead of the dropped two.
    ChooseSizes(3, 0);
    EXPECT_THAT(MemberNames(Names().GetTeam(0)), ElementsAre("Spieler 1", "Spieler 2", "Spieler 3"));

    // A return to the main screen drops them too.
    m_menu.ReturnToMainScreen();
    EXPECT_TRUE(Names().GetTeam(0).empty());
    EXPECT_EQ(Names().GetCurrentPlayer(), 0);
}

TEST_F(NameSelectionScreenTest, OnlyTheFirstHundredElementsOfAMovieArrayAreSearched)
{
    SetUpProfile();
    // Position 1 is Bernd, which makes the screen look for the letter B in the movie's array.
    Stored().nameIndices[0][0][0] = 1;
    const struct
    {
        // Element 99 is the hundredth and the last one searched. Element 100 is not reached, so
        // the position falls back to 0; the movie starts with -1, so the 0 was written by the
        // screen.
        std::int32_t element;
        const char* position;
    } cases[] = {{99, "99"}, {100, "0"}};
    for (const auto& c : cases)
    {
        // The letter "B" only at the element.
        std::string declaration = "swfdecl 1\nvar playerName string \"\"\nvar currentName string \"\"\n"
                                  "var currentCharacter string \"\"\nvar currentCharactersIndex s32 -1\n"
                                  "method init\narray characters string 101";
        for (std::int32_t element = 0; element < c.element; ++element)
            declaration += " \"x\"";
        declaration += " \"B\"\n";
        WriteMovie("Common/Gui/menu/NameSelection.swf", declaration.c_str());
        OpenNames("triggerShowMode", 1, 0);
        EXPECT_EQ(Var("currentCharactersIndex"), c.position) << c.element;
        // The next case writes a new movie under the same name, so the menu is unloaded before it
        // is started again.
        m_menu.Unload();
    }
}

TEST_F(NameSelectionScreenTest, WithoutPlayerNamesAStoredNameIsEmptyAndCountsAsTheFirst)
{
    // This sheet has the team and player rows but no NAME rows, so the default names exist while
    // the list of player names is empty.
    m_folder.WriteFile("Common/MiniGames/Common/General.csv",
                       "TEAM;;;GEN_TEAM;Teams;;;\r\nTEAM;;;GEN_TEAM_1;Die Blitze;;;\r\n"
                       "TEAM;;;GEN_TEAM_2;Die Kometen;;;\r\nPLAYER;;;GEN_PLAYER_1;Spieler 1;;;\r\n");
    SetUpProfile();
    Stored().nameIndices[0][0][0] = 2;
    OpenNames("triggerShowMode", 1, 0);
    EXPECT_THAT(MemberNames(Names().GetTeam(0)), ElementsAre(""));
    EXPECT_TRUE(m_log.Contains("NameSelectionScreen: no player names to take the stored name 2 from"));
    Confirm("Zora");
    // Zora is not in the empty list, so the stored 2 is replaced by 0.
    EXPECT_EQ(Stored().nameIndices[0][0][0], 0);
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Character);
}

TEST_F(NameSelectionScreenTest, ATeamScreenMovieAnsweringNoPlayersOpensTheScreenWithNoOneToName)
{
    OpenNames("triggerShowMode", 0, 0);
    EXPECT_TRUE(Names().GetTeam(0).empty());
    EXPECT_TRUE(Names().GetTeam(1).empty());
    EXPECT_EQ(Var("playerName"), Quoted(""));
    // With nobody to name, a confirmation adds no player and goes straight on to the characters.
    Confirm("Clara");
    EXPECT_TRUE(Names().GetTeam(0).empty());
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Character);
}

// With no one in team 0 the first player named is team 1's first member, and names team 1; team 0 keeps
// its default name.
TEST_F(NameSelectionScreenTest, WithTeamZeroEmptyTheFirstPlayerNamesTeamOne)
{
    OpenNames("triggerTeamMode", 0, 1);
    ASSERT_TRUE(Names().GetTeam(0).empty());
    // The empty team 0 is passed over, so team 1 is active from the start.
    EXPECT_EQ(m_menu.GetActiveTeam(), 1);
    Confirm("Anna");
    EXPECT_EQ(TeamName(0), "Die Blitze");
    EXPECT_EQ(TeamName(1), "Anna");

    auto& characters = ScreenOf<CharacterSelectionScreen>(MenuScreenId::Character);
    Names().HandTeamsTo(characters);
    EXPECT_EQ(TeamName(0), "Die Blitze");
    EXPECT_EQ(TeamName(1), "Anna");
    // One player was handed over in all, so the current member is 1, although that player belongs
    // to team 1.
    EXPECT_EQ(characters.GetCurrentMember(), 1);
}
