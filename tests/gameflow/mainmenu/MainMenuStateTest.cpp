/*
 * Drives the main-menu state with scripted input and direct requests, and checks which state,
 * request and saved progress come out. A test pushes the state through the fixture, uses Open to
 * put the menu on a screen in a given mode and sets a request on the menu or its screen. Frame
 * lets the state act on that request, and ProcessCommands then carries out the change of state.
 * TopName and the requests recorded by MenuTargetStandIn show the result. That record, the
 * hotspots, the cursor and the rendering switch outlive a single case, so tests that loop over
 * cases put them back after each one.
 */
#include "data/serialization/Cast.h"
#include "foundation/core/RandomGenerator.h"
#include "gameflow/save/GameProgressData.h"
#include "gameflow/save/SaveFileFormat.h"
#include "input/mappers/GameInputIds.h"
#include "tests/gameflow/mainmenu/MenuStateFixture.h"
#include "tests/support/CapturedLog.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/GlobalUiTable.h"
#include "ui/menu/OptionScreen.h"
#include "ui/menu/ProfileSelectionScreen.h"

#include <filesystem>
#include <set>

namespace
{
using MainMenuStateTest = MenuStateFixture;

// count descriptions named prefix + two digits with Ids from firstId; those in mainStage play on "MainStage".
void AddMenuGames(const char* prefix, std::int32_t count, std::int32_t firstId, bool action, std::set<std::int32_t> mainStage)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        MiniGameDescription description;
        // With "Q" and a count of 13 the names run from "Q00" to "Q12".
        description.name = String::Format("%s%02d", prefix, i);
        description.id = firstId + i;
        description.isAction = action;
        // mainStage holds positions within this group, not Ids: with firstId 13, position 9 is the
        // game with Id 22.
        description.stage = mainStage.count(i) != 0 ? "MainStage" : "SmallStage";
        MiniGameManager::GetInstance()->AddDescription(description);
    }
}

// Copies the text, so the result stays valid after the recorded requests are cleared, and
// comparisons go by characters.
std::string RequestText(GameStateParameters& request, const char* name)
{
    return request.GetString(name).GetCString();
}

// Reads "MiniGame0", "MiniGame1" and so on up to the request's own count, keeping their order so
// that it can be compared with the saved one.
std::vector<std::string> RequestLineUp(GameStateParameters& request)
{
    std::vector<std::string> names;
    const std::int32_t count = request.GetInt("MiniGameCount");
    for (std::int32_t i = 0; i < count; ++i)
        names.push_back(request.GetString(String::Format("MiniGame%d", i)).GetCString());
    return names;
}
} // namespace

TEST_F(MainMenuStateTest, ComesUpOnTheScreenItsRequestAsksForAndLeavesNothingBehind)
{
    const struct
    {
        std::int32_t start;
        MenuScreenId screen;
    } cases[] = {
        {-1, MenuScreenId::Profile},  // from the start-up screens
        {0, MenuScreenId::Main},      // back from a show
        {1, MenuScreenId::Minigame},  // back from a practice game
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.start);
        // Leaves a stray entry and a count of two controllers on purpose. Otherwise the checks
        // below would also pass for a state that resets neither.
        RegisterGlobalUiEntry("left behind", GlobalUiHandler(), nullptr);
        Stack().GetControllerConfig().SetRequiredControllerCount(2);
        MainMenuState& state = Push(test.start);
        EXPECT_EQ(state.GetPhase(), MainMenuState::PHASE_LOADED);
        EXPECT_EQ(state.GetMenu()->GetScreenId(), test.screen);
        EXPECT_EQ(GetGlobalUiEntryCount(), 0u);
        EXPECT_EQ(Stack().GetControllerConfig().GetRequiredControllerCount(), 1);
        EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::DEFAULT);
        const Cast* cast = m_casts.FindCast(String(MainMenuState::CAST_NAME));
        ASSERT_NE(cast, nullptr);
        EXPECT_EQ(std::string(cast->GetFileName().GetCString()), "Menus/MainMenuState.xml");

        // The pop takes effect at once, so the cast and the hotspots must be gone without another
        // frame.
        Stack().PopAllNow();
        EXPECT_EQ(m_casts.FindCast(String(MainMenuState::CAST_NAME)), nullptr);
        EXPECT_EQ(HotspotManager::GetInstance()->GetHotspotCount(), 0);
        RestoreHotspotsAndCursor();
    }
}

// The same key does three things, depending on the screen and on whether the popup shows.
TEST_F(MainMenuStateTest, BackTogglesTheExitPopupOnTheProfilesAndGoesBackElsewhere)
{
    MainMenuState& state = PushInteractive();
    MainMenuScreen& profiles = *state.GetMenu()->GetCurrentScreen();
    Press(GameInputIds::MENU_BACK);
    EXPECT_EQ(ScriptCalls("openExitPopup"), 1);
    // Sets the popup's visibility in the movie by hand, which is what makes the second press close
    // it. The frame in between lets the menu run with the popup showing.
    FlashFile::SetMemberBool(profiles.GetMovie(), {"popup"}, "visible", true);
    Frame();
    Press(GameInputIds::MENU_BACK);
    EXPECT_EQ(ScriptCalls("closePopup"), 1);
    // Closing the popup uses up the press: the menu stays on the profiles.
    EXPECT_EQ(state.GetMenu()->GetScreenId(), MenuScreenId::Profile);

    Open(state, MenuScreenId::Main, MainMenuScreen::MODE_SHOW, true);
    Frame();
    Press(GameInputIds::MENU_BACK);
    EXPECT_EQ(state.GetMenu()->GetScreenId(), MenuScreenId::Profile);
}

TEST_F(MainMenuStateTest, MovesThePointerByMovementOrToTheHotspotInTheDirectionPressed)
{
    MainMenuState& state = PushInteractive();
    // The movement tells the state that the pointer was used; the position it then takes is the
    // absolute one.
    m_input.values[GameInputIds::POINTER_DELTA_X] = 3.0f;
    m_input.values[GameInputIds::POINTER_X] = 200.0f;
    m_input.values[GameInputIds::POINTER_Y] = 150.0f;
    Frame();
    EXPECT_EQ(state.GetPointerX(), 200);
    EXPECT_EQ(state.GetPointerY(), 150);

    // No movement: the pointer jumps to the hotspot below the selected one, and stays there.
    m_input.values.clear();
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // With a single enabled hotspot there would be nowhere to go.
    ASSERT_GT(hotspots.GetEnabledHotspotCount(), 1);
    hotspots.SetSelectedIndex(0);
    Press(GameInputIds::MENU_DOWN);
    ASSERT_NE(hotspots.GetSelectedIndex(), 0);
    // A copy, so the later comparisons do not depend on the hotspot list staying unchanged.
    const Hotspot below = hotspots.GetHotspotAt(hotspots.GetSelectedIndex());
    // y grows downwards, so the hotspot below has the larger value.
    EXPECT_GT(below.y, hotspots.GetHotspotAt(0).y);
    EXPECT_EQ(state.GetPointerX(), below.x);
    EXPECT_EQ(state.GetPointerY(), below.y);
    Frame();
    EXPECT_EQ(state.GetPointerY(), below.y);
}

TEST_F(MainMenuStateTest, TurnsTheMenusRequestsIntoGameFlow)
{
    enum class Ask
    {
        // With downloads requested as well, the shop does not open: the main menu stays on top and
        // its shop request is dropped.
        Shop,
        ShopWithDownloads,
        Credits,
        Quit,
        QuitWhileWaiting,
    };
    const struct
    {
        Ask ask;
        // The state expected on top once the queue has run.
        const char* top;
        bool quit;
    } cases[] = {
        {Ask::Shop, "UnlockablesMenuState", false},
        {Ask::ShopWithDownloads, "MainMenuState", false},
        {Ask::Credits, "GameEndState", false},
        // The quit request stays with the stack: the held quit comes first.
        {Ask::QuitWhileWaiting, "MainMenuState", false},
        {Ask::Quit, "MainMenuState", true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(static_cast<int>(test.ask));
        // The start value decides the first screen, and the casts below are unchecked and rely on
        // it: -1 brings up the profiles, which take the exit request, and 0 the main screen, which
        // takes the shop request.
        MainMenuState& state = PushInteractive(test.ask == Ask::Quit || test.ask == Ask::QuitWhileWaiting ? -1 : 0);
        MainMenu& menu = *state.GetMenu();
        switch (test.ask)
        {
        case Ask::Shop:
        case Ask::ShopWithDownloads:
        {
            auto& main = static_cast<MainScreen&>(*menu.GetCurrentScreen());
            main.RequestUnlockables();
            if (test.ask == Ask::ShopWithDownloads)
                main.RequestDlc();
            break;
        }
        case Ask::Credits:
            Open(state, MenuScreenId::Options, MainMenuScreen::MODE_SHOW, true);
            static_cast<OptionScreen&>(*menu.GetCurrentScreen()).RequestCredits();
            break;
        case Ask::QuitWhileWaiting:
            // Must be set before the exit request, so that the next frame finds the menu already
            // waiting and holds the quit back.
            menu.SetWaitingForVoiceOver(true);
            [[fallthrough]];
        case Ask::Quit:
            static_cast<ProfileSelectionScreen&>(*menu.GetCurrentScreen()).RequestExit();
            break;
        }
        // One frame must be enough to turn the request into game flow; the checks up to the quit
        // flag come before the queue runs.
        Frame();
        EXPECT_EQ(state.IsReturningFromShop(), test.ask == Ask::Shop);
        // Requests are used up even when no other state opens, so they cannot fire again in a
        // later frame.
        EXPECT_FALSE(menu.IsUnlockablesRequested() || menu.IsCreditsRequested());
        EXPECT_EQ(Stack().IsQuitRequested(), test.quit);
        Stack().ProcessCommands(FRAME);
        Stack().ProcessCommands(FRAME);
        EXPECT_EQ(TopName(), test.top);
        if (test.ask == Ask::Credits)
        {
            EXPECT_EQ(MenuTargetStandIn::s_requests.back().GetInt("RandomCharacter"), 1);
            EXPECT_EQ(MiniGameManager::GetInstance()->GetMode(), MiniGameManager::MODE_PRACTICE);
        }
        Stack().PopAllNow();
        // The record is static: without this, a later case could read the request of an earlier
        // one.
        MenuTargetStandIn::s_requests.clear();
        RestoreHotspotsAndCursor();
    }
}

TEST_F(MainMenuStateTest, StartsTheGameOfTheChosenModeWithItsLineUp)
{
    // The line-up is drawn with the program's generator, which the tests run before this one have moved on:
    // a fixed seed draws the same line-up whatever ran before, and the generator is left at its first seed.
    struct SeededGenerator
    {
        SeededGenerator() { g_randomGenerator->SetSeed(1); }
        // Being a destructor, this also runs when a failed ASSERT leaves the test early.
        ~SeededGenerator() { g_randomGenerator->SetSeed(1); }
    } seeded;
    // Ids 0 to 12 go to the "Q" games and 13 to 23 to the "A" games, so the 24 games leave a draw
    // of 16 some choice. The last two of each group play on the main stage.
    AddMenuGames("Q", 13, 0, false, {11, 12});
    AddMenuGames("A", 11, 13, true, {9, 10});
    const struct
    {
        const char* what;
        std::int32_t mode;
        bool showMode;
        // For practice this is the Id of the chosen game: 14 is "A01", the second of the group
        // that starts at 13, and 3 is "Q03". The show and team cases pass 0.
        std::int32_t start;
        bool savedShow;
        const char* modeName;
        std::int32_t count;
        const char* secondIsAi;
        bool saved;
    } cases[] = {
        {"practice against a person", MainMenuScreen::MODE_PRACTICE, false, 14, false, "Practice", 1, "false", false},
        {"practice against the host", MainMenuScreen::MODE_PRACTICE, true, 3, false, "Practice", 1, "true", false},
        {"a fresh show", MainMenuScreen::MODE_SHOW, true, 0, false, "Show", 16, "true", true},
        {"a team game", MainMenuScreen::MODE_TEAM, false, 0, false, "Team", 16, "false", true},
        {"a show in progress", MainMenuScreen::MODE_SHOW, true, 0, true, "Show", 16, "true", true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        ZMK3SaveData& save = *ZMK3SaveData::GetCurrent();
        std::vector<std::string> saved;
        // Prepares a show in progress, which must be carried on with the saved names and not drawn
        // anew.
        if (test.savedShow)
        {
            GameProgressData& progress = save.GetGameProgress(0);
            for (std::int32_t i = 0; i < 16; ++i)
            {
                // Alternates the groups: "Q10", "A10", "Q11" and so on up to "A17". Names such as
                // "Q13" or "A17" belong to no description, so a fresh draw could not produce this
                // line-up by chance.
                saved.push_back((i % 2 == 0 ? "Q" : "A") + std::to_string(i / 2 + 10));
                progress.SetMiniGameName(i, saved.back().c_str());
            }
            // Marks the line-up as one to continue.
            progress.SetInUse(true);
        }
        MainMenuState& state = PushInteractive();
        Open(state, MenuScreenId::Character, test.mode, test.showMode);
        state.GetMenu()->SetStartRequest(test.start);
        Frame();
        // Drawing of the Flash movies is already off after this frame, before the queue has
        // brought up the game.
        EXPECT_FALSE(FlashFile::IsRenderingEnabled());
        Stack().ProcessCommands(FRAME);
        Stack().ProcessCommands(FRAME);
        ASSERT_EQ(TopName(), "MiniGameState");
        // Refers into the static record, so it must not be used after the clear at the end of the
        // case.
        GameStateParameters& request = MenuTargetStandIn::s_requests.back();
        EXPECT_EQ(RequestText(request, "MiniGameMode"), test.modeName);
        EXPECT_EQ(request.GetInt("MiniGameCount"), test.count);
        EXPECT_EQ(RequestText(request, "SecondPlayerIsAI"), test.secondIsAi);
        const std::vector<std::string> names = RequestLineUp(request);
        // Practice plays one game, found by its Id and passed on by name.
        if (test.mode == MainMenuScreen::MODE_PRACTICE)
            EXPECT_EQ(names[0], MiniGameManager::GetInstance()->FindDescriptionById(test.start)->name.GetCString());
        else if (test.savedShow)
            EXPECT_EQ(names, saved);
        else
        {
            // A set drops duplicates, so a size of 16 proves that no game was drawn twice.
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 16u);
            // The progress is stored by mode, so a show and a team game each have their own.
            GameProgressData& progress = save.GetGameProgress(test.mode);
            EXPECT_TRUE(progress.IsInUse());
            for (std::int32_t i = 0; i < 16; ++i)
            {
                EXPECT_EQ(names[static_cast<std::size_t>(i)], progress.GetEntry(i).miniGameName.GetCString());
                // The fresh line-up starts with no decision recorded for any of its sixteen games.
                EXPECT_EQ(progress.GetDecision(i), -1);
            }
        }
        // The file can be looked for only once the save has finished. Practice must leave no file
        // and no progress in use.
        WaitForSave();
        EXPECT_EQ(m_saveFolder.Exists(SaveFile::FILE_NAME), test.saved);
        EXPECT_EQ(save.GetGameProgress(0).IsInUse() || save.GetGameProgress(1).IsInUse(), test.saved);

        Stack().PopAllNow();
        MenuTargetStandIn::s_requests.clear();
        RestoreHotspotsAndCursor();
        // Starting a game turned this off, and the check in the next case would otherwise pass
        // without the menu doing anything.
        FlashFile::SetRenderingEnabled(true);
        // The save data is shared by the cases: progress left in use would turn the next fresh
        // show into one to continue.
        for (std::int32_t mode = 0; mode < 2; ++mode)
            save.GetGameProgress(mode).SetInUse(false);
        // A file left here would make the next case seem to have saved.
        std::filesystem::remove(m_saveFolder.File());
    }
}

TEST_F(MainMenuStateTest, APracticeStartWithAnUnknownIdStartsNothingAndSaysNothing)
{
    // These games have the Ids 0 to 2, so the 20 requested below matches none.
    AddMenuGames("A", 3, 0, true, {});
    MainMenuState& state = PushInteractive();
    Open(state, MenuScreenId::Minigame, MainMenuScreen::MODE_PRACTICE, true);
    state.GetMenu()->SetStartRequest(20);
    CapturedLog log;
    Frame();
    Stack().ProcessCommands(FRAME);
    Stack().ProcessCommands(FRAME);
    EXPECT_EQ(TopName(), "MainMenuState");
    EXPECT_TRUE(MenuTargetStandIn::s_requests.empty());
    // Rendering must stay on: no other state takes over, and the menu still has to be drawn.
    EXPECT_TRUE(FlashFile::IsRenderingEnabled());
    // The request is cleared although it failed, so it is not tried again in each frame.
    EXPECT_EQ(state.GetMenu()->GetStartRequest(), MenuHost::NO_START);
    EXPECT_FALSE(log.Contains("MainMenuState"));
}

TEST_F(MainMenuStateTest, AStartWaitsForTheVoiceLineTheMenuWaitsFor)
{
    // Eight and eight games give just the sixteen that a show needs, so the start cannot fail for
    // want of games.
    AddMenuGames("Q", 8, 0, false, {6, 7});
    AddMenuGames("A", 8, 8, true, {6, 7});
    MainMenuState& state = PushInteractive();
    Open(state, MenuScreenId::Character, MainMenuScreen::MODE_SHOW, true);
    MainMenu& menu = *state.GetMenu();
    // The wait is set before the start request, so the first frame already finds it.
    menu.SetWaitingForVoiceOver(true);
    menu.SetStartRequest(0);
    // The start must survive more than one waiting frame: it is held, neither carried out nor
    // lost.
    Frame();
    Frame();
    EXPECT_EQ(TopName(), "MainMenuState");

    // The line the menu waits for ends (it cannot play here, so at once): the start goes ahead.
    state.GetVoiceLines().push_back(MenuVoiceOver{String("[CP]/missing.wav"), nullptr, true, nullptr});
    CapturedLog log;
    // This one frame both ends the wait and lets the held start through; after it, only the queue
    // has to run.
    Frame();
    EXPECT_FALSE(menu.IsWaitingForVoiceOver());
    EXPECT_FALSE(log.Contains("MainMenuState"));
    Stack().ProcessCommands(FRAME);
    Stack().ProcessCommands(FRAME);
    EXPECT_EQ(TopName(), "MiniGameState");
}

// The need arises when showMode is false, meaning two people play, and the menu is past the main
// screen. The last row shows that the mode alone is not enough.
TEST_F(MainMenuStateTest, NeedsTheSecondControllerOnTheDeeperScreensOfAGameBetweenTwoPeople)
{
    const struct
    {
        MenuScreenId screen;
        std::int32_t mode;
        bool showMode;
        bool needed;
    } cases[] = {
        {MenuScreenId::Team, MainMenuScreen::MODE_TEAM, false, true},
        {MenuScreenId::Name, MainMenuScreen::MODE_PRACTICE, false, true},
        {MenuScreenId::Name, MainMenuScreen::MODE_PRACTICE, true, false},
        {MenuScreenId::Name, MainMenuScreen::MODE_SHOW, true, false},
        {MenuScreenId::Main, MainMenuScreen::MODE_TEAM, false, false},
    };
    // One state serves all the rows: Open moves the menu, and the answer must follow the current
    // screen without a frame in between.
    MainMenuState& state = PushInteractive();
    for (const auto& test : cases)
    {
        SCOPED_TRACE(static_cast<int>(test.screen));
        Open(state, test.screen, test.mode, test.showMode);
        EXPECT_EQ(state.NeedsSecondController(), test.needed);
    }

    // The second controller: player 1's cursor in place of the arrow, two controllers required.
    Open(state, MenuScreenId::Team, MainMenuScreen::MODE_TEAM, false);
    // The cursor and the controller count change in the frame, unlike the plain query above.
    Frame();
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::PLAYER1);
    EXPECT_EQ(Stack().GetControllerConfig().GetRequiredControllerCount(), 2);
    EXPECT_TRUE(Stack().IsSecondControllerRequired());
    // Back on the main screen the arrow alone is left.
    Open(state, MenuScreenId::Main, MainMenuScreen::MODE_SHOW, true);
    Frame();
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::DEFAULT);
}

TEST_F(MainMenuStateTest, ComesBackToTheMainScreenWhenTheShopClosesOrAControllerIsGivenUp)
{
    // Starting with 0 brings up the main screen, which the unchecked cast below needs.
    MainMenuState& state = PushInteractive(0);
    MainMenu& menu = *state.GetMenu();
    static_cast<MainScreen&>(*menu.GetCurrentScreen()).RequestUnlockables();
    Frame();
    Stack().ProcessCommands(FRAME);
    Stack().ProcessCommands(FRAME);
    ASSERT_EQ(TopName(), "UnlockablesMenuState");
    // Closes the shop as its own exit would, through the queue, which Frame runs.
    Stack().QueuePop(Stack().GetTop());
    Frame();
    EXPECT_EQ(TopName(), "MainMenuState");
    EXPECT_FALSE(state.IsReturningFromShop());
    EXPECT_EQ(menu.GetScreenId(), MenuScreenId::Main);
    // The menu must take input again, or the player would be stuck on the main screen.
    EXPECT_TRUE(menu.IsInteractive());

    Open(state, MenuScreenId::Options, MainMenuScreen::MODE_SHOW, true);
    // Sets two controllers by hand, so the 1 checked below must come from the abort. The options
    // screen is opened first for the same reason: the menu has to move to get back to the main
    // screen.
    Stack().GetControllerConfig().SetRequiredControllerCount(2);
    state.OnControllerAbort();
    Frame();
    EXPECT_EQ(menu.GetScreenId(), MenuScreenId::Main);
    EXPECT_EQ(Stack().GetControllerConfig().GetRequiredControllerCount(), 1);
}
