/*
 * Follows the choice of team sizes from the main screen to the name screen in the three game
 * modes. A test enters a mode through its callback, sets a size variable as the movie would, fires
 * the choice and then checks the sizes, the stored profile, the required controllers and the
 * voice-over that was asked for. A show needs one choice, a team game needs two on the same
 * screen, and practice replaces the sizes with a choice of opponent. The steps build on each
 * other, so loops have to return to the main screen before the next row.
 */
#include "tests/ui/menu/MenuScreenFixture.h"
#include "ui/base/HotspotManager.h"
#include "ui/menu/TeamSelectionScreen.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
constexpr std::int32_t kTeamProfile = 1;

class TeamSelectionScreenTest : public MenuScreenFixture
{
protected:
    TeamSelectionScreenTest()
    {
        Profile(kTeamProfile).inUse = true;
        // Neither size is chosen by any test here, so a stored 3 shows that the screen left that
        // entry alone.
        Profile(kTeamProfile).teamSizes = {3, 3};
        // With the host unlocked, whether he can be selected depends on the chosen mode and
        // opponent alone.
        m_save.tamoUnlocked = true;
        Start();
        OpenMain(kTeamProfile);
    }

    TeamSelectionScreen& Teams() const { return ScreenOf<TeamSelectionScreen>(MenuScreenId::Team); }
    const ProfileSaveDataFake::Profile& Stored() const { return m_save.profiles[kTeamProfile]; }

    // From the main screen to the team screen of the mode; the voice-overs asked so far are dropped.
    void OpenTeams(const char* modeCallback)
    {
        Fire(modeCallback);
        // A failed ASSERT leaves only this helper, not the calling test, whose own checks then
        // report the wrong screen as well.
        ASSERT_EQ(m_menu.GetScreenId(), MenuScreenId::Team);
        // Emptying the list here lets the tests compare the complete list of what the team screen
        // itself asks for.
        TakeVoiceOvers();
    }

    void Choose(const char* callback, const char* sizeName, std::uint32_t size)
    {
        // The size has to be in the movie before the callback fires, since the callback carries no
        // value.
        Current().SetUInt(sizeName, size);
        Fire(callback);
    }
};
} // namespace

TEST_F(TeamSelectionScreenTest, AShowSetsTheHumanSideAgainstTheHostAndAsksForOneOrMoreNames)
{
    const struct
    {
        std::uint32_t players;
        std::uint32_t size;
        const char* voice;
    } cases[] = {
        {1, 1, "GEN_CHOOSENAMES_06.wav"},
        {2, 2, "GEN_CHOOSENAMEP_06.wav"},
        // A team has at most four members.
        {9, 4, "GEN_CHOOSENAMEP_06.wav"},
    };
    for (const auto& c : cases)
    {
        OpenTeams("triggerShowMode");
        EXPECT_EQ(Var("trainingMode"), "false");
        Choose("NumberOfPlayersTeam1", "numberOfPlayersTeam1", c.players);
        EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Name) << c.players;
        EXPECT_EQ(Teams().GetTeamSize(0), c.size);
        EXPECT_EQ(Teams().GetTeamSize(1), 0u);
        // Both entries are written: the second changes from 3 to 0, because the host's side has no
        // chosen members.
        EXPECT_THAT(Stored().teamSizes, ElementsAre(c.size, 0u));
        // The host is the opponent in a show, so he is not offered as a character even though he
        // is unlocked.
        EXPECT_FALSE(m_menu.GetStage().IsTamoSelectable());
        EXPECT_THAT(TakeVoiceOvers(), ElementsAre(c.voice)) << c.players;
        EXPECT_EQ(RequiredControllers(), 0);
        // The next row starts with a callback of the main screen.
        m_menu.ReturnToMainScreen();
        Frame();
    }
}

TEST_F(TeamSelectionScreenTest, ATeamGameChoosesBothTeamsWithTwoControllersAndBackStepsThroughThem)
{
    OpenTeams("triggerTeamMode");
    Choose("NumberOfPlayersTeam1", "numberOfPlayersTeam1", 1);
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Team);
    // The first choice changes only the step; the same screen now asks for team 2.
    EXPECT_EQ(Teams().GetStep(), TeamSelectionScreen::STEP_TEAM2);
    EXPECT_EQ(m_menu.GetActiveTeam(), 1);
    EXPECT_EQ(RequiredControllers(), 2);
    EXPECT_TRUE(m_flow.stack.IsSecondControllerRequired());
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), &Teams());
    // Only the first size is stored so far; the 3 stays until team 2 has chosen.
    EXPECT_THAT(Stored().teamSizes, ElementsAre(1u, 3u));

    Choose("NumberOfPlayersTeam2", "numberOfPlayersTeam2", 1);
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Name);
    EXPECT_THAT(Stored().teamSizes, ElementsAre(1u, 1u));
    // Always the plural form in a team game.
    EXPECT_THAT(TakeVoiceOvers(), ElementsAre("GEN_CHOOSENAMEP_06.wav"));

    // Back from the first name: team 2 chooses again, with its controller.
    m_flow.stack.GetControllerConfig().SetRequiredControllerCount(1);
    ClearLogs();
    Current().OnBack();
    Frame();
    ASSERT_EQ(m_menu.GetScreenId(), MenuScreenId::Team);
    // The "init" shows that the movie was started again, and it is then put directly into the
    // second step.
    EXPECT_THAT(Methods(), ElementsAre("init", "setSelectTeam2State"));
    EXPECT_EQ(m_menu.GetActiveTeam(), 1);
    EXPECT_EQ(RequiredControllers(), 2);

    Fire("triggerBack");
    EXPECT_EQ(Teams().GetStep(), TeamSelectionScreen::STEP_TEAM1);
    // The log was not cleared, so the list grows by one entry. There is no second "init", since
    // stepping back to team 1 stays within the running movie.
    EXPECT_THAT(Methods(), ElementsAre("init", "setSelectTeam2State", "setSelectTeam1State"));
    EXPECT_EQ(m_menu.GetActiveTeam(), 0);
    EXPECT_EQ(RequiredControllers(), 1);
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Team);
    Fire("triggerBack");
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Main);
}

TEST_F(TeamSelectionScreenTest, PracticeChoosesTheSecondPlayerAndNeverWritesTheSizes)
{
    const struct
    {
        const char* callback;
        std::uint32_t second;
        // Compared with IsSecondPlayerAI below: true when the computer takes the second side.
        bool showMode;
        std::int32_t controllers;
        bool hostSelectable;
        std::vector<std::string> voices;
    } cases[] = {
        {"selectHuman", 1, false, 2, true, {}},
        {"selectAI", 0, true, 0, false, {"GEN_CHOOSENAMES_06.wav"}},
    };
    for (const auto& c : cases)
    {
        // Both rows begin at 0, so the 2 after "selectHuman" is not a leftover and "selectAI" has
        // to end at 0.
        m_flow.stack.GetControllerConfig().SetRequiredControllerCount(0);
        OpenTeams("triggerTrainingMode");
        EXPECT_EQ(Var("trainingMode"), "true");
        EXPECT_EQ(Teams().GetStep(), TeamSelectionScreen::STEP_PRACTICE);
        Fire(c.callback);
        EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Name) << c.callback;
        EXPECT_EQ(m_menu.GetGameMode(), MainMenuScreen::MODE_PRACTICE);
        EXPECT_EQ(m_menu.IsSecondPlayerAI(), c.showMode) << c.callback;
        EXPECT_EQ(Teams().GetTeamSize(0), 1u);
        // A human opponent counts as a team of one, while the computer counts as 0 members, like
        // the host in a show.
        EXPECT_EQ(Teams().GetTeamSize(1), c.second);
        EXPECT_EQ(RequiredControllers(), c.controllers) << c.callback;
        EXPECT_EQ(m_menu.GetStage().IsTamoSelectable(), c.hostSelectable) << c.callback;
        // A human opponent brings no prompt from this screen, so the list must be empty and not
        // merely lack one file.
        EXPECT_EQ(TakeVoiceOvers(), c.voices) << c.callback;
        EXPECT_THAT(Stored().teamSizes, ElementsAre(3u, 3u));
        // Back from the name screen and the team screen: one controller again.
        Current().OnBack();
        Frame();
        // Practice has a single step, so one Back is enough to reach the main screen.
        Fire("triggerBack");
        EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Main);
        EXPECT_EQ(RequiredControllers(), 1);
    }
}
