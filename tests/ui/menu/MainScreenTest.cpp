/*
 * Plays the main screen by firing its movie's callbacks and checks the variables and methods that
 * reach the movie, the fake profile, the popup stack and the menu's state. The constructor opens
 * the screen with one profile in use, so each test starts there. Cash, booked time, game mode and
 * saved progress all sit in that profile, so table rows can influence later ones, and the loops
 * reset what must not carry over. The cash last seen belongs to no single screen object and has
 * its own static reset.
 */
#include "tests/ui/menu/MenuScreenFixture.h"
#include "ui/menu/MainScreen.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
// Serves both as index into the fake's profiles and as the number in the "triggerProfile2"
// callback.
constexpr std::int32_t kMainProfile = 2;

class MainScreenTest : public MenuScreenFixture
{
protected:
    MainScreenTest()
    {
        // Set before Start, so the profile is already in use when the profile screen first opens.
        Profile(kMainProfile).inUse = true;
        Start();
        OpenMain(kMainProfile);
    }

    MainScreen& Main() const { return ScreenOf<MainScreen>(MenuScreenId::Main); }

    // Leaves the main screen for the statistics and comes back, as after a deeper screen.
    void Reactivate()
    {
        // A switch takes effect with the next frame, so both the way out and the way back need
        // one.
        m_menu.GetScreen(MenuScreenId::Statistics)->SwitchTo(MainMenuScreen::MODE_SHOW, true, &Main());
        Frame();
        m_menu.GetScreen(MenuScreenId::Statistics)->GoBack();
        Frame();
    }

    float SecondsBooked() const
    {
        // Looks the entry up without creating it; a missing entry means no time has been booked
        // yet.
        const auto found = Profile2().statistics.find(MainScreen::TIME_STATISTIC);
        return found != Profile2().statistics.end() ? found->second : 0.0f;
    }
    // Read-only access for const methods, which the base fixture's Profile() does not allow.
    const ProfileSaveDataFake::Profile& Profile2() const { return m_save.profiles[kMainProfile]; }
};
} // namespace

TEST_F(MainScreenTest, MoneyWonIsAnnouncedOnceAfterAShowAndNeverOnTheFirstLook)
{
    // The rows build on each other, each comparing its cash with the amount last seen: 800 - 500
    // gives 300. The last row gives 50 only if 900 was taken as seen without a popup; counted from
    // 200 it would be 750.
    const struct
    {
        std::int32_t cash;
        bool afterShow;
        const char* moneyWon;
    } activations[] = {
        // The first look of a run takes the cash as seen.
        {500, true, "-"},
        {800, true, "300"},
        {800, true, "-"},
        // Spent in the shop: nothing to announce.
        {200, true, "-"},
        // Won, but not back from a show: the gain is taken as seen.
        {900, false, "-"},
        {950, true, "50"},
    };
    // The first activation happened with cash 0; a new run starts here.
    MainScreen::ForgetLastSeenCash();
    for (const auto& a : activations)
    {
        Profile(kMainProfile).cash = a.cash;
        // Has to be set before Reactivate, since the activation uses it up whether or not a popup
        // opens.
        Main().SetMoneyPopupPending(a.afterShow);
        ClearLogs();
        Reactivate();
        ASSERT_EQ(m_menu.GetScreenId(), MenuScreenId::Main);
        const bool announced = std::string(a.moneyWon) != "-";
        EXPECT_EQ(Var("moneyAvailable"), std::to_string(a.cash)) << a.cash;
        EXPECT_EQ(MethodCount("openPopup"), announced ? 1 : 0) << a.cash;
        if (announced)
        {
            EXPECT_EQ(Var("moneyWon"), a.moneyWon);
        }
        EXPECT_EQ(Var("dlcEnabled"), "false");
        EXPECT_EQ(Var("exitEnabled"), "true");
        EXPECT_FALSE(Main().IsMoneyPopupPending());
        // Wipes the movie's value, so an amount from this row cannot pass for one set in a later
        // row.
        Current().SetInt("moneyWon", 0);
    }

    // After the shop the money is shown afresh.
    Profile(kMainProfile).cash = 120;
    m_menu.Resume();
    Frame();
    EXPECT_EQ(Var("moneyAvailable"), "120");
}

TEST_F(MainScreenTest, TheModesLeadToTheTeamScreenAndTheModeratorAsksForPlayersOnlyOnce)
{
    m_save.tamoUnlocked = true;
    // The order matters. The show stores mode 0 and the team game 1; the later rows store nothing,
    // so the 1 remains. The host likewise stays selectable after the team row, even where the mode
    // is that of a show.
    const struct
    {
        const char* callback;
        std::int32_t mode;
        bool showMode;
        std::int32_t storedMode;
        bool hostSelectable;
        MenuScreenId screen;
    } cases[] = {
        {"triggerShowMode", MainMenuScreen::MODE_SHOW, true, 0, false, MenuScreenId::Team},
        {"triggerTeamMode", MainMenuScreen::MODE_TEAM, false, 1, true, MenuScreenId::Team},
        {"triggerTrainingMode", MainMenuScreen::MODE_PRACTICE, true, 1, true, MenuScreenId::Team},
        {"triggerStatistics", MainMenuScreen::MODE_SHOW, true, 1, true, MenuScreenId::Statistics},
        {"triggerOptions", MainMenuScreen::MODE_SHOW, true, 1, true, MenuScreenId::Options},
    };
    // Empties the queue of what was spoken on the way here, so the first row hears only its own
    // voice-over.
    TakeVoiceOvers();
    bool first = true;
    for (const auto& c : cases)
    {
        ASSERT_EQ(m_menu.GetScreenId(), MenuScreenId::Main);
        // Two frames make up the expected 1.75 seconds; the frame inside Fire adds 0.
        Frame(1.5f);
        Frame(0.25f);
        Fire(c.callback);
        EXPECT_EQ(m_menu.GetScreenId(), c.screen) << c.callback;
        EXPECT_EQ(m_menu.GetGameMode(), c.mode) << c.callback;
        EXPECT_EQ(m_menu.IsSecondPlayerAI(), c.showMode) << c.callback;
        EXPECT_EQ(Profile2().gameMode, c.storedMode) << c.callback;
        EXPECT_EQ(m_menu.GetStage().IsTamoSelectable(), c.hostSelectable) << c.callback;
        // The time on the screen is booked as it is left.
        EXPECT_FLOAT_EQ(SecondsBooked(), 1.75f) << c.callback;
        // Every row expects 1.75 seconds of its own, so no earlier booking may remain.
        Profile(kMainProfile).statistics.clear();
        const std::vector<std::string> voices = TakeVoiceOvers();
        if (first)
        {
            EXPECT_THAT(voices, ElementsAre("GEN_PLAYERNR_06.wav"));
        }
        else
        {
            EXPECT_THAT(voices, ElementsAre()) << c.callback;
        }
        first = false;
        m_menu.ReturnToMainScreen();
        Frame();
    }
}

TEST_F(MainScreenTest, ASavedGameInProgressIsContinuedOnlyByTheFirstButton)
{
    // The record is the index of the saved game and also the game mode expected afterwards. Button
    // 0 keeps the saved game, button 1 drops it; both lead to the team screen.
    const struct
    {
        const char* callback;
        std::int32_t record;
        const char* headline;
        std::int32_t button;
        bool keeps;
    } cases[] = {
        {"triggerShowMode", 0, "Show", 0, true},
        {"triggerShowMode", 0, "Show", 1, false},
        {"triggerTeamMode", 1, "Teamspiel", 0, true},
        {"triggerTeamMode", 1, "Teamspiel", 1, false},
    };
    for (const auto& c : cases)
    {
        Profile(kMainProfile).progressInUse = {};
        Profile(kMainProfile).progressInUse[static_cast<std::size_t>(c.record)] = true;
        Fire(c.callback);
        ASSERT_TRUE(m_flow.stack.IsPopupShown(GameStateStack::POPUP_MENU_QUESTION)) << c.callback;
        EXPECT_THAT(m_flow.popup.texts,
                    ElementsAre(c.headline, "Ein gespeichertes Spiel wartet. Weiterspielen?", "Weiter", "Neues Spiel"));
        EXPECT_EQ(m_flow.popup.buttons, 2);
        // An extra frame shows that the menu really waits for the answer: the main screen stays
        // current but hidden.
        Frame();
        EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Main);
        EXPECT_FALSE(Current().IsVisible());

        m_flow.popup.Press(c.button);
        EXPECT_FALSE(m_flow.stack.IsPopupVisible());
        EXPECT_EQ(Profile2().progressInUse[static_cast<std::size_t>(c.record)], c.keeps) << c.callback;
        EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Team);
        EXPECT_EQ(m_menu.GetGameMode(), c.record);
        m_menu.ReturnToMainScreen();
        Frame();
    }
    // Without a saved game the team screen opens at once.
    Profile(kMainProfile).progressInUse = {};
    Fire("triggerTeamMode");
    EXPECT_FALSE(m_flow.stack.IsPopupVisible());
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Team);
}

TEST_F(MainScreenTest, TheShopAndDownloadableContentHandOverToTheGameStateAndBackLeavesForTheProfiles)
{
    // The shop opens even while a save runs; downloadable content is tried both with an idle and
    // with a busy save thread, and only the busy one blocks the menu.
    const struct
    {
        const char* callback;
        bool saveRuns;
        bool unlockables;
        bool dlc;
    } cases[] = {
        {"triggerUnlockables", true, true, false},
        {"triggerDlc", false, false, true},
        {"triggerDlc", true, false, true},
    };
    for (const auto& c : cases)
    {
        Reactivate();
        m_save.saveIdle = !c.saveRuns;
        Frame(2.0f);
        Fire(c.callback);
        EXPECT_EQ(m_menu.IsUnlockablesRequested(), c.unlockables) << c.callback;
        EXPECT_EQ(m_menu.IsDlcRequested(), c.dlc) << c.callback;
        // The screen has stopped and booked its time although no other menu screen has taken its
        // place; the game state takes over from here.
        EXPECT_FALSE(Main().IsActive());
        EXPECT_FALSE(Main().IsCountingTime());
        EXPECT_FLOAT_EQ(SecondsBooked(), 2.0f);
        // Only the downloadable content waits for a running save.
        EXPECT_EQ(m_menu.IsBlockedBySave(), c.dlc && c.saveRuns) << c.callback;
        Profile(kMainProfile).statistics.clear();
        m_menu.ClearRequests();
        m_save.saveIdle = true;
        // Two frames are needed after a blocked save: the first makes the held save, the second
        // lifts the block.
        Frame();
        Frame();
        EXPECT_FALSE(m_menu.IsBlockedBySave());
        // The main screen is current already, but this call has to make it active again, before
        // any frame runs.
        m_menu.ReturnToMainScreen();
        EXPECT_TRUE(Main().IsActive());
        Frame();
    }

    Reactivate();
    Frame(3.0f);
    Fire("triggerExit");
    EXPECT_FLOAT_EQ(SecondsBooked(), 3.0f);
    Frame();
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Profile);
}
