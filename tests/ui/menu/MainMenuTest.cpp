/*
 * Drives a whole MainMenu against fakes and checks it by what it leaves behind: the ordered call
 * log, the play queue, the fake save data, the player lists and the menu's own getters. Each test
 * loads a menu; many then enter it, step it with Update and change a fake's answer or let the
 * camera arrive to see how the menu reacts. Load reads the names sheet and the player lists, so a
 * test that needs its own has to set them first. The call log keeps growing, so tests about
 * drawing clear it after Load.
 */
#include "foundation/core/BoundedWait.h"
#include "foundation/core/ThreadingMode.h"
#include "tests/support/SampleData.h"
#include "tests/ui/menu/MainMenuFixture.h"
#include "ui/flash/FlashFile.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/menu/CharacterSelectionScreen.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MainMenuScreen.h"
#include "ui/menu/MinigameSelectionScreen.h"
#include "ui/menu/NameSelectionScreen.h"
#include "ui/menu/OptionScreen.h"
#include "ui/menu/ProfileSelectionScreen.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsSubsetOf;

namespace
{
// Tests append "06.wav" to this prefix: the fixed random generator draws index 5, and the files
// count from 1.
constexpr const char* GREETINGS = "[CP]/MiniGames/Common/VoiceOvers/GEN_STARTUP_";

// Owns the menu under test. The destructor body runs before any member is destroyed, so Unload
// still finds the random generator and the inline threading mode in place.
class MainMenuTest : public MainMenuFixture
{
protected:
    MainMenuTest() : m_menu(m_camera, m_playQueue) { m_menu.SetRandomGenerator(&m_random); }
    ~MainMenuTest() override
    {
        // The menu goes first. The loading screen is a singleton that outlives the test, so a logo
        // or an enabled state left by one test would otherwise be there for the next.
        m_menu.Unload();
        LoadingScreen::GetInstance()->Disable();
        LoadingScreen::GetInstance()->FadeOutLogo(0.0f);
    }

    // Indices of the calls in the log, in the order given; -1 for a call not made.
    std::vector<std::ptrdiff_t> Positions(std::initializer_list<std::string> calls) const
    {
        const std::vector<std::string> log = m_calls.Calls();
        std::vector<std::ptrdiff_t> positions;
        for (const std::string& call : calls)
        {
            // Finds the first occurrence, so a call made several times counts by its earliest
            // position.
            const auto found = std::find(log.begin(), log.end(), call);
            positions.push_back(found != log.end() ? found - log.begin() : -1);
        }
        return positions;
    }

    // Updates until the play queue holds count voice-overs.
    void PlayVoiceOvers(std::size_t count)
    {
        for (std::int32_t frame = 0; frame < 20 && m_playQueue.size() < count; ++frame)
            m_menu.Update(0.0f);
    }

    // Declared before m_menu on purpose: members are built in this order and destroyed in reverse,
    // so the threading mode and the generator, whose address the menu holds, outlive it.
    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    MainMenuFakes::FixedRandom m_random{5};
    MainMenu m_menu;
};
} // namespace

TEST_F(MainMenuTest, LoadingSetsTheSceneUpInOrderAndOpensTheProfiles)
{
    // In these tests the first flag means coming back from practice and the second coming back
    // from a show; Enter takes the same pair.
    m_menu.Load(false, false);
    const std::vector<std::ptrdiff_t> order = Positions({
        "save sound settings", "save game settings", "key 6 4 4", "key 7 2 3", "key 4 4 2", "key 2 8 1", "key 0 8 0",
        "camera name stateCamera", "camera mode 1", "camera published", "stage switch MainStage StageMinigame",
        "create SchoolTeacher [CHARP]/SchoolTeacher/SchoolTeacher.gr2 ''",
        "SchoolTeacher graph [CHARP]/Animation/Common/selectSchoolTeacher.gsf [CHARP]/Animation/Common/",
        "SchoolTeacher state selectIdle",
        "Marvik graph [CHARP]/Animation/Moderator/General/ModeratorGeneral.gsf [CHARP]/Animation/Moderator/General/",
        "request [CP]/Cameras/Intro_Cam_char_sel_01.gr2", "request [CP]/Cameras/Intro_Cam_char_sel_02.gr2",
        "request [CP]/Cameras/Intro_Cam_char_sel_03.gr2",
    });
    // A call that was not made gives -1 and so breaks the order in the middle of the list, as in
    // {0, 5, -1, 9}. A missing first call would still look sorted, as in {-1, 3, 7}, which is why
    // the front is compared with 0 as well.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << ::testing::PrintToString(order);
    EXPECT_EQ(order.front(), 0);
    EXPECT_FALSE(m_calls.Contains("Marvik state selectIdle"));
    // No host without the profile's permission; the others stand where the layout puts them.
    EXPECT_EQ(m_menu.GetStage().GetCharacter(MenuStage::TAMO_SLOT), nullptr);
    EXPECT_EQ(m_menu.GetStage().GetCharacterId(3), "HippyGirl");
    EXPECT_EQ(m_menu.GetStage().GetCharacter(1)->GetPosition(), Vector3(-2.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_menu.GetStage().GetModerator(), m_menu.GetStage().GetCharacter(6));
    // A fresh load clears the old results once; coming back from practice must leave them alone,
    // which another test checks with 0.
    EXPECT_EQ(m_games.resultsCleared, 1);
    EXPECT_TRUE(FlashFile::IsInputEnabled());

    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Profile);
    EXPECT_EQ(m_menu.GetScreen(MenuScreenId::Minigame)->GetParent(), m_menu.GetScreen(MenuScreenId::Character));
    EXPECT_EQ(m_menu.GetScreen(MenuScreenId::Main)->GetChild(2), m_menu.GetScreen(MenuScreenId::Options));
    EXPECT_EQ(m_menu.GetScreen(MenuScreenId::Profile)->GetParent(), nullptr);
    // Load only picks the screen; its movie is expected after one frame. The menu is interactive
    // here without an arriving camera because Enter, which starts the flight, was not called.
    m_menu.Update(0.0f);
    EXPECT_TRUE(m_menu.GetCurrentScreen()->IsMovieLoaded());
    EXPECT_EQ(m_menu.GetCurrentScreen()->GetFileName(), "[CP]/Gui/menu/Profile.swf");
    EXPECT_TRUE(m_menu.IsInteractive());
}

// The names sheet's first row is its header, even when it reads like a name.
TEST_F(MainMenuTest, TheFirstRowOfTheNamesSheetIsItsHeader)
{
    // The first row carries the same key as Anna's and a name of its own, so reading it as data
    // would give three names with "Kopfzeile" at index 0. The file has to be written before Load.
    m_folder.WriteFile("Common/MiniGames/Common/General.csv", "NAME;;;GEN_NAME_1;Kopfzeile;;f\r\n"
                                                              "NAME;;;GEN_NAME_1;Anna;;f\r\n"
                                                              "NAME;;;GEN_NAME_2;Bernd;;m\r\n");
    m_menu.Load(false, false);
    const std::vector<Text> names = m_menu.GetNames().GetPlayerNames();
    // An assertion that stops the test, since the next lines index into the vector.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[0].ToAscii().GetCString(), "Anna");
    EXPECT_STREQ(m_menu.GetNames().GetNameByIndex(0).ToAscii().GetCString(), "Anna");
}

TEST_F(MainMenuTest, AfterAShowTheMainScreenOpensAndAnnouncesTheMoney)
{
    m_menu.Load(false, true);
    m_menu.Enter(false, true);
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Main);
    // No frame has run since Enter, so the popup is still pending here and not yet opened.
    EXPECT_TRUE(static_cast<MainScreen*>(m_menu.GetCurrentScreen())->IsMoneyPopupPending());
}

TEST_F(MainMenuTest, TheStageAndTheCameraFilesAreWaitedForPastTheWaitLimit)
{
    // Each arrives only once its wait has reported passing the limit.
    const std::string stageLate = "MainMenu::Load: the stage: still waiting after 5 ms";
    // Both texts name the 5 ms set through ScopedWaitLimit below; changing one without the other
    // means the message is never found and the loads never report as done.
    const std::string camerasLate = "MainMenu::Load: the camera files: still waiting after 5 ms";
    // The fakes answer from the log: the stage and the camera files count as loaded only after the
    // matching message was written. Load can therefore finish only if it keeps waiting after the
    // report.
    m_world.stageLoads = [&] { return m_log.Contains(stageLate); };
    m_assets.cameraFilesLoad = [&] { return m_log.Contains(camerasLate); };
    ScopedWaitLimit limit(5);
    m_menu.Load(false, false);
    const std::vector<std::string> messages = m_log.Messages();
    // Exactly one message for each wait: passing the limit is reported once, however often the
    // condition is polled afterwards.
    for (const std::string& late : {stageLate, camerasLate})
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [&](const std::string& message) { return message.find(late) != std::string::npos; }),
                  1)
            << late;
    EXPECT_NE(m_menu.GetStage().GetCharacter(1), nullptr);
}

TEST_F(MainMenuTest, BackFromPracticeAgainstTheComputerReopensTheMinigamesWithoutACameraFlight)
{
    // Only the first list gets a player, which makes the second player the computer. The entry
    // says HippyGirl with outfit 2; she stands in slot 3, hence the highlighted slot 3, its
    // variation 2 and the 'Variation2' model expected below.
    m_games.lists[0].push_back(PlayerListEntry{1, Text("Anna"), String("HippyGirl"), 2, true});
    m_menu.Load(true, false);
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Minigame);
    EXPECT_EQ(m_menu.GetGameMode(), MainMenuScreen::MODE_PRACTICE);
    EXPECT_TRUE(m_menu.IsSecondPlayerAI());
    EXPECT_FALSE(m_menu.GetStage().IsTamoSelectable());
    EXPECT_EQ(m_menu.GetStage().GetHighlightedSlot(), 3);
    EXPECT_EQ(m_menu.GetStage().GetVariation(3), 2);
    EXPECT_TRUE(m_calls.Contains("create HippyGirl [CHARP]/HippyGirl/HippyGirl.gr2 'Variation2'"));
    EXPECT_TRUE(static_cast<MinigameSelectionScreen*>(m_menu.GetCurrentScreen())->IsReturningFromGame());
    const Team& team = static_cast<NameSelectionScreen*>(m_menu.GetScreen(MenuScreenId::Name))->GetTeam(0);
    ASSERT_EQ(team.size(), 1u);
    EXPECT_EQ(team[0]->slot, 3);
    EXPECT_EQ(team[0]->outfit, 2);
    // Compares addresses: the character screen must work on the name screen's own team, not on a
    // copy, so that a change made through one is seen by the other.
    EXPECT_EQ(static_cast<CharacterSelectionScreen*>(m_menu.GetScreen(MenuScreenId::Character))->GetTeam(0), &team);
    EXPECT_EQ(m_games.resultsCleared, 0);

    // Here the camera takes the third camera file, and the menu accepts input after one frame
    // without Arrive. A plain Enter plays the second file and blocks input until the camera
    // arrives.
    m_menu.Enter(true, false);
    EXPECT_TRUE(m_calls.Contains("camera play [CP]/Cameras/Intro_Cam_char_sel_03.gr2"));
    m_menu.Update(0.0f);
    EXPECT_TRUE(m_menu.IsInteractive());
}

TEST_F(MainMenuTest, BackFromPracticeOfTwoPlayersKeepsTheHostOutWhenEitherPlayedIt)
{
    // The highlight follows the second player: StrongGuy stands in slot 2, so the first row
    // expects 2 although Beau, in slot 4, played first. The last row's second id belongs to none
    // of the characters seen on the stage in these tests, and slot 1 is expected.
    const struct
    {
        const char* first;
        const char* second;
        bool hostSelectable;
        std::int32_t highlighted;
    } cases[] = {
        {"Beau", "StrongGuy", true, 2},
        {"Tamo", "StrongGuy", false, 2},
        {"Beau", "Orvand", true, 1},
    };
    for (const auto& c : cases)
    {
        m_games.lists[0] = {PlayerListEntry{1, Text("Anna"), String(c.first), 0, false}};
        m_games.lists[1] = {PlayerListEntry{2, Text("Bernd"), String(c.second), 1, false}};
        // A menu of its own for each row, because the lists are read during Load. The fixture's
        // m_menu stays unloaded in this test, so the destructor's Unload also has to cope with a
        // menu that was never loaded.
        MainMenu menu(m_camera, m_playQueue);
        menu.Load(true, false);
        EXPECT_EQ(menu.GetStage().IsTamoSelectable(), c.hostSelectable) << c.first;
        EXPECT_FALSE(menu.IsSecondPlayerAI()) << c.first;
        EXPECT_EQ(menu.GetStage().GetHighlightedSlot(), c.highlighted) << c.first;
        menu.Unload();
    }
}

TEST_F(MainMenuTest, VoiceOversWaitForTheirSamplesInOrderAndTheGreetingComesOnlyOnce)
{
    // With samples that never finish, nothing may enter the play queue, so the requests stay where
    // their order can be observed.
    m_assets.samplesFinish = false;
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    // Entering twice must not queue a second greeting; the count of 1 at the end checks this.
    m_menu.Enter(false, false);
    m_menu.QueueVoiceOver("[CP]/a.wav", false, nullptr);
    m_menu.Update(0.0f);
    // One request a frame is asked for; the play queue waits for the head's sample.
    EXPECT_TRUE(m_calls.Contains(std::string("sample ") + GREETINGS + "06.wav"));
    EXPECT_FALSE(m_calls.Contains("sample [CP]/a.wav"));
    // Enough frames for the second request to be asked for as well. Its sample being requested
    // does not let it overtake the greeting, so the play queue stays empty.
    for (std::int32_t frame = 0; frame < 3; ++frame)
        m_menu.Update(0.0f);
    EXPECT_TRUE(m_calls.Contains("sample [CP]/a.wav"));
    EXPECT_TRUE(m_playQueue.empty());
    EXPECT_EQ(m_calls.Count(std::string("sample ") + GREETINGS + "06.wav"), 1);
}

TEST_F(MainMenuTest, AHostBoughtInTheShopAppearsOnResumeOnceWithItsFirstOutfit)
{
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    EXPECT_EQ(m_menu.GetStage().GetCharacter(MenuStage::TAMO_SLOT), nullptr);

    // Changed after Load, so only Resume can notice the purchase.
    m_save.tamoUnlocked = true;
    // Outfit 2 is listed before outfit 1, yet 'Variation1' is expected: simply taking the front
    // entry would fail.
    m_save.unlocked = {{UiSaveData::HOST_OUTFIT_CATEGORY, 2}, {UiSaveData::HOST_OUTFIT_CATEGORY, 1}};
    m_menu.Resume();
    // The second Resume finds the host already on the stage and must not create it again.
    m_menu.Resume();
    EXPECT_EQ(m_calls.Count("create Tamo [CHARP]/Tamo/Tamo.gr2 'Variation1'"), 1);
    ASSERT_NE(m_menu.GetStage().GetCharacter(MenuStage::TAMO_SLOT), nullptr);
    EXPECT_EQ(m_menu.GetStage().GetVariation(MenuStage::TAMO_SLOT), 1);

    // Drawn only while players may pick it.
    m_calls.Clear();
    m_menu.RenderScene();
    EXPECT_FALSE(m_calls.Contains("Tamo draw"));
    m_menu.GetStage().RestoreTamoSelectable();
    m_menu.RenderScene();
    EXPECT_TRUE(m_calls.Contains("Tamo draw"));
}

TEST_F(MainMenuTest, TheSceneDrawsItsCharactersAndStageAndSkipsTheOneBeingRedressed)
{
    m_menu.Load(false, false);
    // Slot 2 is StrongGuy, who is therefore missing from both the draw calls and the updates
    // below.
    m_menu.GetStage().SetRedressedSlot(2);
    m_calls.Clear();
    m_menu.Update(0.0f);
    m_menu.RenderScene();
    const std::vector<std::string> calls = m_calls.Calls();
    // Cuts away what Update logged, so the exact list covers the rendering alone. If "render
    // begin" were missing, the range would be empty and the comparison would fail.
    const std::vector<std::string> drawn(std::find(calls.begin(), calls.end(), "render begin"), calls.end());
    EXPECT_THAT(drawn, ElementsAre("render begin", "SchoolTeacher draw", "HippyGirl draw", "Beau draw", "HipGuy draw",
                                   "Marvik draw", "stage render audience", "render end"));
    EXPECT_TRUE(m_calls.Contains("Beau update"));
    EXPECT_FALSE(m_calls.Contains("StrongGuy update"));
}

TEST_F(MainMenuTest, CameraFlightsHoldTheInputUntilTheyArrive)
{
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    EXPECT_TRUE(m_calls.Contains("camera play [CP]/Cameras/Intro_Cam_char_sel_02.gr2"));
    m_menu.Update(0.0f);
    EXPECT_FALSE(m_menu.IsInteractive());
    // The arrival reaches the menu directly: input is open again without another Update.
    m_camera.Arrive();
    EXPECT_TRUE(m_menu.IsInteractive());
    EXPECT_TRUE(m_menu.IsHotspotResetPending());

    // From a deep screen the camera flies back first; from the team screen the main screen opens at once.
    const struct
    {
        MenuScreenId from;
        bool flies;
    } cases[] = {{MenuScreenId::Character, true}, {MenuScreenId::Options, true}, {MenuScreenId::Team, false}};
    for (const auto& c : cases)
    {
        // Each row starts from the screen the previous one ended on, and the frame that follows
        // lets the switched-to screen load and activate before the menu is sent back.
        m_menu.GetScreen(c.from)->SwitchTo(MainMenuScreen::MODE_SHOW, true, m_menu.GetCurrentScreen());
        m_menu.Update(0.0f);
        m_menu.ReturnToMainScreen();
        auto* main = static_cast<MainScreen*>(m_menu.GetCurrentScreen());
        EXPECT_EQ(main->GetId(), MenuScreenId::Main);
        EXPECT_EQ(main->IsHiddenUntilCamera(), c.flies) << static_cast<int>(c.from);
        m_menu.Update(0.0f);
        EXPECT_EQ(m_menu.IsInteractive(), !c.flies) << static_cast<int>(c.from);
        // The main screen shows once the camera has arrived.
        EXPECT_EQ(main->IsVisible(), !c.flies) << static_cast<int>(c.from);
        // For the team screen no flight is pending; an arrival then must leave the main screen
        // visible and interactive.
        m_camera.Arrive();
        EXPECT_TRUE(main->IsVisible());
        EXPECT_TRUE(m_menu.IsInteractive());
        EXPECT_FALSE(main->IsHiddenUntilCamera());
    }
}

TEST_F(MainMenuTest, RequestsCountOnlyWhileTheirScreenIsCurrent)
{
    m_menu.Load(false, false);
    auto* profile = static_cast<ProfileSelectionScreen*>(m_menu.GetScreen(MenuScreenId::Profile));
    auto* main = static_cast<MainScreen*>(m_menu.GetScreen(MenuScreenId::Main));
    auto* options = static_cast<OptionScreen*>(m_menu.GetScreen(MenuScreenId::Options));
    // The profile screen is current after Load, so only its exit request shows. The other screens
    // keep theirs, and the menu reports them once they become current.
    profile->RequestExit();
    main->RequestUnlockables();
    main->RequestDlc();
    options->RequestCredits();
    EXPECT_TRUE(m_menu.IsExitRequested());
    EXPECT_FALSE(m_menu.IsUnlockablesRequested());
    EXPECT_FALSE(m_menu.IsCreditsRequested());

    main->SwitchTo(MainMenuScreen::MODE_SHOW, true, profile);
    EXPECT_FALSE(m_menu.IsExitRequested());
    EXPECT_TRUE(m_menu.IsUnlockablesRequested());
    EXPECT_TRUE(m_menu.IsDlcRequested());
    m_menu.ClearRequests();
    EXPECT_FALSE(m_menu.IsUnlockablesRequested());
    EXPECT_FALSE(m_menu.IsDlcRequested());

    // The credits were requested before the first switch and still count now: ClearRequests,
    // called while the main screen was current, left the options screen's request standing.
    options->SwitchTo(MainMenuScreen::MODE_SHOW, true, main);
    EXPECT_TRUE(m_menu.IsCreditsRequested());
    m_menu.ClearRequests();
    EXPECT_FALSE(m_menu.IsCreditsRequested());
}

TEST_F(MainMenuTest, ASaveWhileAnotherRunsWaitsBehindTheLogo)
{
    m_menu.Load(false, false);
    m_menu.SaveProfile(0.0f);
    EXPECT_EQ(m_calls.Count("save now"), 1);
    EXPECT_FALSE(m_menu.IsBlockedBySave());

    // From here the save thread is busy. The second save is held back, so the count stays at 1
    // while the logo is shown and input is blocked.
    m_save.saveIdle = false;
    m_menu.SaveProfile(0.0f);
    m_menu.Update(0.0f);
    EXPECT_TRUE(m_menu.IsBlockedBySave());
    EXPECT_FALSE(m_menu.IsInteractive());
    EXPECT_EQ(LoadingScreen::GetInstance()->GetLogoState(), LoadingScreen::SHOWN);
    EXPECT_EQ(m_calls.Count("save now"), 1);

    m_save.saveIdle = true;
    // This frame makes the held save, raising the count to 2, but the menu stays blocked until the
    // next frame lets the logo go.
    m_menu.Update(0.0f);
    EXPECT_EQ(m_calls.Count("save now"), 2);
    EXPECT_TRUE(m_menu.IsBlockedBySave());
    // The thread is free again while the logo still waits to go: a further save is made at once.
    m_menu.SaveProfile(0.0f);
    EXPECT_EQ(m_calls.Count("save now"), 3);
    m_menu.Update(0.0f);
    EXPECT_FALSE(m_menu.IsBlockedBySave());
    EXPECT_EQ(LoadingScreen::GetInstance()->GetLogoState(), LoadingScreen::FADING_OUT);
}

TEST_F(MainMenuTest, RegisteredPlayersCarryTheirVoiceCharacterOutfitAndGender)
{
    m_save.tamoUnlocked = true;
    m_menu.Load(false, false);
    // The numbers are the stage slot and the outfit: Anna takes slot 1, the SchoolTeacher, in
    // outfit 1, which becomes "1 Anna SchoolTeacher 1 f" below.
    TeamMember anna{Text("Anna"), 1, 1};
    TeamMember bernd{Text("Bernd"), 3, 0};
    TeamMember host{Text("Orvand"), MenuStage::TAMO_SLOT, 2};
    TeamMember stranger{Text("Zora"), 2, 0};
    // A leftover entry that registering has to replace; if players were appended, the first list
    // would hold three.
    m_games.lists[0] = {PlayerListEntry{}};
    MainMenuScreen& screen = *m_menu.GetScreen(MenuScreenId::Character);
    screen.RegisterPlayers(Team{&anna, &bernd}, Team{&host, &stranger});

    const auto fields = [](const PlayerListEntry& entry) {
        return std::to_string(entry.voiceNumber) + " " + entry.name.ToAscii().GetCString() + " " +
               entry.characterId.GetCString() + " " + std::to_string(entry.outfit) + (entry.female ? " f" : " m");
    };
    std::vector<std::string> first;
    std::vector<std::string> second;
    for (const PlayerListEntry& entry : m_games.lists[0])
        first.push_back(fields(entry));
    for (const PlayerListEntry& entry : m_games.lists[1])
        second.push_back(fields(entry));
    // The name's gender decides over the character's; the host's player is spoken by the table like
    // everyone else (a name it does not list has no voice).
    EXPECT_THAT(first, ElementsAre("1 Anna SchoolTeacher 1 f", "2 Bernd HippyGirl 0 m"));
    EXPECT_THAT(second, ElementsAre("-1 Orvand Tamo 2 m", "-1 Zora StrongGuy 0 m"));
    // One clearing comes from the fresh load, the other from registering the players.
    EXPECT_EQ(m_games.resultsCleared, 2);
    EXPECT_FALSE(screen.IsVisible());
}

TEST_F(MainMenuTest, EnteringStartsTheStudioAndUnloadingLetsEverythingGo)
{
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments. Only the presence of the four calls is checked, not their order.
    EXPECT_THAT((std::vector<std::string>{"materials notified", "lighting LightingCharSelection",
                                          "audience sound clap_big", "audience cheer 1 8"}),
                IsSubsetOf(m_calls.Calls()));
    EXPECT_TRUE(LoadingScreen::GetInstance()->IsEnabled());
    EXPECT_TRUE(m_flow.stack.IsPopupVisible() == false);
    // Keeps the greeting's request unfinished, so Unload meets one still open and has to finish
    // it. The fixture's destructor then unloads a second time, which must be possible too.
    m_assets.samplesFinish = false;
    m_menu.Update(0.0f);

    m_menu.Unload();
    EXPECT_TRUE(m_calls.Contains("requests finished"));
    EXPECT_EQ(m_menu.GetStage().GetCharacter(1), nullptr);
    EXPECT_EQ(m_menu.GetScreen(MenuScreenId::Profile), nullptr);
    EXPECT_EQ(m_menu.GetCurrentScreen(), nullptr);
}

TEST_F(MainMenuTest, TheMenuRunsOverTheSampleData)
{
    // The shortcut and the asset loader have to be changed before Load, which already asks for
    // files through [CP].
    FileSystem::GetInstance()->RemoveShortcut("[CP]");
    FileSystem::GetInstance()->AddShortcut("[CP]", SampleDataPath("/DvdPc/Common/").c_str());
    UiAssetLoader::SetInstance(nullptr);
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    m_camera.Arrive();
    for (std::int32_t frame = 0; frame < 4; ++frame)
    {
        m_menu.Update(1.0f / 30.0f);
        FlashFile::TickAll();
        Draw();
    }

    const MainMenuScreen& profile = *m_menu.GetCurrentScreen();
    EXPECT_EQ(profile.GetFileName(), "[CP]/Gui/menu/Profile.swf");
    EXPECT_EQ(profile.GetHotspotCount(), 5);
    EXPECT_TRUE(profile.IsVisible());
    EXPECT_TRUE(m_menu.IsInteractive());
    EXPECT_FALSE(Drawn().empty());
    // Stops the test if the queue is empty, because front() on an empty queue is undefined.
    ASSERT_EQ(PlayQueuePaths(), std::vector<std::string>{std::string(GREETINGS) + "06.wav"});
    EXPECT_TRUE(m_playQueue.front().sample->IsLoaded());
    EXPECT_EQ(m_menu.GetStage().GetCharacter(4)->GetPosition(), Vector3(1.0f, 0.0f, 0.5f));
}

TEST_F(MainMenuTest, ThePointerAndTheExitPopupReachOnlyTheirScreens)
{
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    m_camera.projection = MainMenuFakes::StageProjection();
    m_menu.Update(0.0f);
    MainMenuScreen& profile = *m_menu.GetCurrentScreen();
    // The choice between opening and closing depends on the movie's popup.visible. The test sets
    // it by hand between the two calls, and no frame runs, so both methods are still queued when
    // read.
    m_menu.ToggleExitPopup();
    FlashFile::SetMemberBool(profile.GetMovie(), {"popup"}, "visible", true);
    m_menu.ToggleExitPopup();
    EXPECT_THAT(profile.GetQueuedMethods(), ElementsAre(String("openExitPopup"), String("closePopup")));

    // Works out to x = 1.375 * 640 = 880 and y = 0.625 * 360 = 225, a point that the projection
    // set above puts on the character in slot 4.
    const float x = (0.25f * 1.5f + 1.0f) * 640.0f;
    const float y = (1.5f - 0.25f * 3.5f) * 360.0f;
    // Switched off first, so a light seen after the hover can only come from the hover. On the
    // profile screen it has to stay dark.
    m_menu.GetStage().SetHoverLightVisible(false);
    m_menu.HoverCharacterAt(x, y);
    EXPECT_FALSE(m_menu.GetStage().GetHoverLight()->IsVisible());
    static_cast<NameSelectionScreen&>(*m_menu.GetScreen(MenuScreenId::Name)).AddTeamMember(0, Text("Anna"), 1, 0);
    m_menu.GetScreen(MenuScreenId::Character)->SwitchTo(MainMenuScreen::MODE_SHOW, true, &profile);
    m_menu.Update(0.0f);
    m_menu.HoverCharacterAt(x, y);
    EXPECT_TRUE(m_menu.GetStage().GetHoverLight()->IsVisible());
    m_menu.ClickCharacter(x, y);
    EXPECT_EQ(m_menu.GetStage().GetHighlightedSlot(), 4);
    EXPECT_FALSE(m_menu.GetStage().GetHoverLight()->IsVisible());
}
