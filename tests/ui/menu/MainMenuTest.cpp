#include "foundation/core/BoundedWait.h"
#include "foundation/core/ThreadingMode.h"
#include "tests/support/SampleData.h"
#include "tests/ui/menu/MainMenuFixture.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/menu/CharacterSelectionScreen.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MainMenuScreen.h"
#include "ui/menu/MinigameSelectionScreen.h"
#include "ui/menu/NameSelectionScreen.h"
#include "ui/menu/OptionScreen.h"
#include "ui/menu/ProfileSelectionScreen.h"

#include <gmock/gmock.h>

#include <cmath>
#include <chrono>
#include <thread>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsSubsetOf;

namespace
{
constexpr const char* GREETINGS = "[CP]/MiniGames/Common/VoiceOvers/GEN_STARTUP_";

class MainMenuTest : public MainMenuFixture
{
protected:
    MainMenuTest() : m_menu(m_camera, m_playQueue) { m_menu.SetRandomGenerator(&m_random); }
    ~MainMenuTest() override
    {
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

    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    MainMenuFakes::FixedRandom m_random{5};
    MainMenu m_menu;
};

// Screen coordinates: x = (0.25 wx + 1) 640, y = (1.5 - 0.25 wy) 360.
Matrix4 StageProjection()
{
    return Matrix4(0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, -0.5f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}
} // namespace

TEST_F(MainMenuTest, LoadingSetsTheSceneUpInOrderAndOpensTheProfiles)
{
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
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << ::testing::PrintToString(order);
    EXPECT_EQ(order.front(), 0);
    EXPECT_FALSE(m_calls.Contains("Marvik state selectIdle"));
    // No host without the profile's permission; the others stand where the layout puts them.
    EXPECT_EQ(m_menu.GetCharacter(MainMenu::TAMO_SLOT), nullptr);
    EXPECT_EQ(m_menu.GetCharacterId(3), "HippyGirl");
    EXPECT_EQ(m_menu.GetCharacter(1)->GetPosition(), Vector3(-2.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_menu.GetModerator(), m_menu.GetCharacter(6));
    EXPECT_EQ(m_games.resultsCleared, 1);
    EXPECT_TRUE(FlashFile::IsInputEnabled());

    EXPECT_EQ(m_menu.GetScreenId(), MainMenu::PROFILE_SCREEN);
    EXPECT_EQ(m_menu.GetScreen(MainMenu::MINIGAME_SCREEN)->GetParent(), m_menu.GetScreen(MainMenu::CHARACTER_SCREEN));
    EXPECT_EQ(m_menu.GetScreen(MainMenu::MAIN_SCREEN)->GetChild(2), m_menu.GetScreen(MainMenu::OPTIONS_SCREEN));
    EXPECT_EQ(m_menu.GetScreen(MainMenu::PROFILE_SCREEN)->GetParent(), nullptr);
    m_menu.Update(0.0f);
    EXPECT_TRUE(m_menu.GetCurrentScreen()->IsMovieLoaded());
    EXPECT_EQ(m_menu.GetCurrentScreen()->GetFileName(), "[CP]/Gui/menu/Profile.swf");
    EXPECT_TRUE(m_menu.IsInteractive());
}

TEST_F(MainMenuTest, AfterAShowTheMainScreenOpensAndAnnouncesTheMoney)
{
    m_menu.Load(false, true);
    m_menu.Enter(false, true);
    EXPECT_EQ(m_menu.GetScreenId(), MainMenu::MAIN_SCREEN);
    EXPECT_TRUE(static_cast<MainScreen*>(m_menu.GetCurrentScreen())->IsMoneyPopupPending());
}

TEST_F(MainMenuTest, WaitingForTheStageAndTheCameraFilesEndsAtItsLimit)
{
    m_world.stageLoads = false;
    m_assets.cameraFilesLoad = false;
    ScopedWaitLimit limit(5);
    m_menu.Load(false, false);
    EXPECT_TRUE(m_log.Contains("MainMenu::Load: the stage: gave up waiting after 5 ms"));
    EXPECT_TRUE(m_log.Contains("MainMenu::Load: the camera files: gave up waiting after 5 ms"));
    EXPECT_NE(m_menu.GetCharacter(1), nullptr);
}

TEST_F(MainMenuTest, BackFromPracticeAgainstTheComputerReopensTheMinigamesWithoutACameraFlight)
{
    m_games.lists[0].push_back(PlayerListEntry{1, Text("Anna"), String("HippyGirl"), 2, true});
    m_menu.Load(true, false);
    EXPECT_EQ(m_menu.GetScreenId(), MainMenu::MINIGAME_SCREEN);
    EXPECT_EQ(m_menu.GetGameMode(), MainMenuScreen::MODE_PRACTICE);
    EXPECT_TRUE(m_menu.IsSecondPlayerAI());
    EXPECT_FALSE(m_menu.IsTamoSelectable());
    EXPECT_EQ(m_menu.GetHighlightedSlot(), 3);
    EXPECT_EQ(m_menu.GetVariation(3), 2);
    EXPECT_TRUE(m_calls.Contains("create HippyGirl [CHARP]/HippyGirl/HippyGirl.gr2 'Variation2'"));
    EXPECT_TRUE(static_cast<MinigameSelectionScreen*>(m_menu.GetCurrentScreen())->IsReturningFromGame());
    const Team& team = static_cast<NameSelectionScreen*>(m_menu.GetScreen(MainMenu::NAME_SCREEN))->GetTeam(0);
    ASSERT_EQ(team.size(), 1u);
    EXPECT_EQ(team[0]->slot, 3);
    EXPECT_EQ(team[0]->outfit, 2);
    EXPECT_EQ(static_cast<CharacterSelectionScreen*>(m_menu.GetScreen(MainMenu::CHARACTER_SCREEN))->GetTeam(0), &team);
    EXPECT_EQ(m_games.resultsCleared, 0);

    m_menu.Enter(true, false);
    EXPECT_TRUE(m_calls.Contains("camera play [CP]/Cameras/Intro_Cam_char_sel_03.gr2"));
    m_menu.Update(0.0f);
    EXPECT_TRUE(m_menu.IsInteractive());
}

TEST_F(MainMenuTest, BackFromPracticeOfTwoPlayersKeepsTheHostOutWhenEitherPlayedIt)
{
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
        MainMenu menu(m_camera, m_playQueue);
        menu.Load(true, false);
        EXPECT_EQ(menu.IsTamoSelectable(), c.hostSelectable) << c.first;
        EXPECT_FALSE(menu.IsSecondPlayerAI()) << c.first;
        EXPECT_EQ(menu.GetHighlightedSlot(), c.highlighted) << c.first;
        menu.Unload();
    }
}

TEST_F(MainMenuTest, TheGreetingIsOneFileOrAPairByTheDraw)
{
    m_menu.Load(false, false);
    UiCharacter* moderator = m_menu.GetModerator();
    const struct
    {
        std::int32_t r;
        std::vector<std::string> files;
    } cases[] = {
        {0, {"01"}}, {5, {"06"}}, {6, {"07", "08"}}, {7, {"07", "08"}}, {22, {"23", "24"}}, {23, {"23", "24"}},
    };
    for (const auto& c : cases)
    {
        for (MenuVoiceOver& request : m_playQueue)
            request.sample->Release();
        m_playQueue.clear();
        m_menu.QueueGreeting(c.r);
        PlayVoiceOvers(c.files.size());
        std::vector<std::string> expected;
        for (const std::string& file : c.files)
            expected.push_back(GREETINGS + file + ".wav");
        EXPECT_THAT(PlayQueuePaths(), ElementsAreArray(expected)) << c.r;
        if (c.files.size() == 2)
        {
            EXPECT_TRUE(m_playQueue[0].playToEnd);
            EXPECT_EQ(m_playQueue[0].speaker, moderator);
            EXPECT_FALSE(m_playQueue[1].playToEnd);
            EXPECT_EQ(m_playQueue[1].speaker, nullptr);
        }
        else
        {
            EXPECT_FALSE(m_playQueue[0].playToEnd);
        }
    }
}

TEST_F(MainMenuTest, VoiceOversWaitForTheirSamplesInOrderAndTheGreetingComesOnlyOnce)
{
    m_assets.samplesFinish = false;
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    m_menu.Enter(false, false);
    m_menu.QueueVoiceOver("[CP]/a.wav", false, nullptr);
    m_menu.Update(0.0f);
    // One request a frame is asked for; the play queue waits for the head's sample.
    EXPECT_TRUE(m_calls.Contains(std::string("sample ") + GREETINGS + "06.wav"));
    EXPECT_FALSE(m_calls.Contains("sample [CP]/a.wav"));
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
    EXPECT_EQ(m_menu.GetCharacter(MainMenu::TAMO_SLOT), nullptr);

    m_save.tamoUnlocked = true;
    m_save.unlocked = {{UiSaveData::HOST_OUTFIT_CATEGORY, 2}, {UiSaveData::HOST_OUTFIT_CATEGORY, 1}};
    m_menu.Resume();
    m_menu.Resume();
    EXPECT_EQ(m_calls.Count("create Tamo [CHARP]/Tamo/Tamo.gr2 'Variation1'"), 1);
    ASSERT_NE(m_menu.GetCharacter(MainMenu::TAMO_SLOT), nullptr);
    EXPECT_EQ(m_menu.GetVariation(MainMenu::TAMO_SLOT), 1);

    // Drawn only while players may pick it.
    m_calls.Clear();
    m_menu.RenderScene();
    EXPECT_FALSE(m_calls.Contains("Tamo draw"));
    m_menu.RestoreTamoSelectable();
    m_menu.RenderScene();
    EXPECT_TRUE(m_calls.Contains("Tamo draw"));
}

TEST_F(MainMenuTest, TheSceneDrawsItsCharactersAndStageAndSkipsTheOneBeingRedressed)
{
    m_menu.Load(false, false);
    m_menu.SetRedressedSlot(2);
    m_calls.Clear();
    m_menu.Update(0.0f);
    m_menu.RenderScene();
    const std::vector<std::string> calls = m_calls.Calls();
    const std::vector<std::string> drawn(std::find(calls.begin(), calls.end(), "render begin"), calls.end());
    EXPECT_THAT(drawn, ElementsAre("render begin", "SchoolTeacher draw", "HippyGirl draw", "Beau draw", "HipGuy draw",
                                   "Marvik draw", "stage render audience", "render end"));
    EXPECT_TRUE(m_calls.Contains("Beau update"));
    EXPECT_FALSE(m_calls.Contains("StrongGuy update"));
}

TEST_F(MainMenuTest, PickingTakesTheLowerOfOverlappingSlotsAndSkipsTheModeratorAndTheSelection)
{
    m_menu.Load(false, false);
    m_camera.projection = StageProjection();
    // Slot 2 stands at x = -1, slot 3 at x = 0, each two units wide: both cover x = -0.5.
    const float y = (1.5f - 0.25f * 3.5f) * 360.0f;
    const float between = (0.25f * -0.5f + 1.0f) * 640.0f;
    EXPECT_EQ(m_menu.PickCharacter(between, y), 2);
    m_menu.SelectCharacter(2);
    EXPECT_EQ(m_menu.GetHighlightedSlot(), 2);
    EXPECT_EQ(m_menu.PickCharacter(between, y), 3);
    // Only the moderator stands at x = 3.8, and above the characters nothing.
    EXPECT_EQ(m_menu.PickCharacter((0.25f * 3.8f + 1.0f) * 640.0f, y), MainMenu::NO_SLOT);
    EXPECT_EQ(m_menu.PickCharacter(between, 10.0f), MainMenu::NO_SLOT);

    // A projection without depth lands in the middle of the screen.
    m_camera.projection = Matrix4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const MainMenu::ScreenPoint middle = m_menu.ProjectToScreen(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(middle.position, Vector2(640.0f, 360.0f));
}

TEST_F(MainMenuTest, TheLightsFollowTheHoveredAndTheSelectedCharacter)
{
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    ASSERT_NE(m_menu.GetSelectionLight(), nullptr);
    EXPECT_EQ(m_menu.GetSelectionLight()->GetTransform().GetPosition(), Vector3(0.0f, 4.0f, 1.0f));
    EXPECT_EQ(m_menu.GetSelectionLight()->GetKind(), 2);
    EXPECT_FLOAT_EQ(m_menu.GetHoverLight()->GetColour().g, 0.28627452f);

    m_log.Clear();
    m_menu.SetHoverLightVisible(false);
    m_menu.HoverCharacter(4);
    m_menu.HoverCharacter(4);
    EXPECT_EQ(m_menu.GetHoverLight()->GetTransform().GetPosition(), Vector3(1.0f, 85.0f, 0.5f));
    EXPECT_TRUE(m_menu.GetHoverLight()->IsVisible());
    const std::vector<std::string> messages = m_log.Messages();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& message) { return message.find("sfx_rollovercharacter") != std::string::npos; }),
              1);

    m_menu.SelectCharacter(-1);
    m_menu.SelectCharacter(MainMenu::TAMO_SLOT);
    EXPECT_TRUE(m_menu.GetHoverLight()->IsVisible());
    m_menu.SelectCharacter(4);
    EXPECT_FALSE(m_menu.GetHoverLight()->IsVisible());
    EXPECT_EQ(m_menu.GetSelectionLight()->GetTransform().GetPosition(), Vector3(1.0f, 85.0f, 0.5f));
}

TEST_F(MainMenuTest, CameraFlightsHoldTheInputUntilTheyArrive)
{
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    EXPECT_TRUE(m_calls.Contains("camera play [CP]/Cameras/Intro_Cam_char_sel_02.gr2"));
    m_menu.Update(0.0f);
    EXPECT_FALSE(m_menu.IsInteractive());
    m_camera.Arrive();
    EXPECT_TRUE(m_menu.IsInteractive());
    EXPECT_TRUE(m_menu.IsHotspotResetPending());

    // From a deep screen the camera flies back first; from the team screen the main screen opens at once.
    const struct
    {
        std::int32_t from;
        bool flies;
    } cases[] = {{MainMenu::CHARACTER_SCREEN, true}, {MainMenu::OPTIONS_SCREEN, true}, {MainMenu::TEAM_SCREEN, false}};
    for (const auto& c : cases)
    {
        m_menu.GetScreen(c.from)->SwitchTo(MainMenuScreen::MODE_SHOW, true, m_menu.GetCurrentScreen());
        m_menu.Update(0.0f);
        m_menu.ReturnToMainScreen();
        auto* main = static_cast<MainScreen*>(m_menu.GetCurrentScreen());
        EXPECT_EQ(main->GetId(), MainMenu::MAIN_SCREEN);
        EXPECT_EQ(main->IsHiddenUntilCamera(), c.flies) << c.from;
        m_menu.Update(0.0f);
        EXPECT_EQ(m_menu.IsInteractive(), !c.flies) << c.from;
        // The main screen shows once the camera has arrived.
        EXPECT_EQ(main->IsVisible(), !c.flies) << c.from;
        m_camera.Arrive();
        EXPECT_TRUE(main->IsVisible());
        EXPECT_TRUE(m_menu.IsInteractive());
        EXPECT_FALSE(main->IsHiddenUntilCamera());
    }
}

TEST_F(MainMenuTest, RequestsCountOnlyWhileTheirScreenIsCurrent)
{
    m_menu.Load(false, false);
    auto* profile = static_cast<ProfileSelectionScreen*>(m_menu.GetScreen(MainMenu::PROFILE_SCREEN));
    auto* main = static_cast<MainScreen*>(m_menu.GetScreen(MainMenu::MAIN_SCREEN));
    auto* options = static_cast<OptionScreen*>(m_menu.GetScreen(MainMenu::OPTIONS_SCREEN));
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

    m_save.saveIdle = false;
    m_menu.SaveProfile(0.0f);
    m_menu.Update(0.0f);
    EXPECT_TRUE(m_menu.IsBlockedBySave());
    EXPECT_FALSE(m_menu.IsInteractive());
    EXPECT_EQ(LoadingScreen::GetInstance()->GetLogoState(), LoadingScreen::SHOWN);
    EXPECT_EQ(m_calls.Count("save now"), 1);

    m_save.saveIdle = true;
    m_menu.Update(0.0f);
    EXPECT_EQ(m_calls.Count("save now"), 2);
    EXPECT_TRUE(m_menu.IsBlockedBySave());
    m_menu.Update(0.0f);
    EXPECT_FALSE(m_menu.IsBlockedBySave());
    EXPECT_EQ(LoadingScreen::GetInstance()->GetLogoState(), LoadingScreen::FADING_OUT);
}

TEST_F(MainMenuTest, RegisteredPlayersCarryTheirVoiceCharacterOutfitAndGender)
{
    m_save.tamoUnlocked = true;
    m_menu.Load(false, false);
    TeamMember anna{Text("Anna"), 1, 1};
    TeamMember bernd{Text("Bernd"), 3, 0};
    TeamMember host{Text("Orvand"), MainMenu::TAMO_SLOT, 2};
    TeamMember stranger{Text("Zora"), 2, 0};
    m_games.lists[0] = {PlayerListEntry{}};
    MainMenuScreen& screen = *m_menu.GetScreen(MainMenu::CHARACTER_SCREEN);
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
    // The name's gender decides over the character's.
    EXPECT_THAT(first, ElementsAre("1 Anna SchoolTeacher 1 f", "2 Bernd HippyGirl 0 m"));
    EXPECT_THAT(second, ElementsAre("580 Orvand Tamo 2 m", "-1 Zora StrongGuy 0 m"));
    EXPECT_EQ(m_games.resultsCleared, 2);
    EXPECT_FALSE(screen.IsVisible());
}

TEST_F(MainMenuTest, EnteringStartsTheStudioAndUnloadingLetsEverythingGo)
{
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    EXPECT_THAT((std::vector<std::string>{"materials notified", "lighting LightingCharSelection",
                                          "audience sound clap_big", "audience cheer 1 8"}),
                IsSubsetOf(m_calls.Calls()));
    EXPECT_TRUE(LoadingScreen::GetInstance()->IsEnabled());
    EXPECT_TRUE(m_flow.stack.IsPopupVisible() == false);
    m_assets.samplesFinish = false;
    m_menu.Update(0.0f);

    m_menu.Unload();
    EXPECT_TRUE(m_calls.Contains("requests finished"));
    EXPECT_EQ(m_menu.GetCharacter(1), nullptr);
    EXPECT_EQ(m_menu.GetScreen(0), nullptr);
    EXPECT_EQ(m_menu.GetCurrentScreen(), nullptr);
}

TEST_F(MainMenuTest, TheHostLoadedOnItsOwnThreadIsDrawnAndPickedOnlyOnceFullyBuilt)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    MainMenu menu(m_camera, m_playQueue);
    menu.Load(false, false);
    m_camera.projection = StageProjection();
    m_save.tamoUnlocked = true;
    menu.RefreshTamo();
    const float hostX = (0.25f * -3.0f + 1.0f) * 640.0f;
    const float y = (1.5f - 0.25f * 3.5f) * 360.0f;
    for (std::int32_t frame = 0; frame < 20000 && menu.GetCharacter(MainMenu::TAMO_SLOT) == nullptr; ++frame)
    {
        menu.RenderScene();
        // Once picked, the host stands in its place.
        if (menu.PickCharacter(hostX - 60.0f, y) == MainMenu::TAMO_SLOT)
        {
            EXPECT_EQ(menu.GetCharacter(MainMenu::TAMO_SLOT)->GetPosition(), Vector3(-3.0f, 0.0f, 2.0f));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(menu.GetCharacter(MainMenu::TAMO_SLOT), nullptr);
    EXPECT_EQ(menu.GetCharacter(MainMenu::TAMO_SLOT)->GetPosition(), Vector3(-3.0f, 0.0f, 2.0f));
    EXPECT_EQ(menu.PickCharacter(hostX - 60.0f, y), MainMenu::TAMO_SLOT);
    menu.Unload();
}

TEST_F(MainMenuTest, TheMenuRunsOverTheSampleData)
{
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
    ASSERT_EQ(PlayQueuePaths(), std::vector<std::string>{std::string(GREETINGS) + "06.wav"});
    EXPECT_TRUE(m_playQueue.front().sample->IsLoaded());
    EXPECT_EQ(m_menu.GetCharacter(4)->GetPosition(), Vector3(1.0f, 0.0f, 0.5f));
}

TEST_F(MainMenuTest, ThePointerAndTheExitPopupReachOnlyTheirScreens)
{
    m_menu.Load(false, false);
    m_menu.Enter(false, false);
    m_camera.projection = StageProjection();
    m_menu.Update(0.0f);
    MainMenuScreen& profile = *m_menu.GetCurrentScreen();
    m_menu.ToggleExitPopup();
    profile.SetBool("popup.visible", true);
    m_menu.ToggleExitPopup();
    EXPECT_THAT(profile.GetQueuedMethods(), ElementsAre(String("openExitPopup"), String("closePopup")));

    const float x = (0.25f * 1.5f + 1.0f) * 640.0f;
    const float y = (1.5f - 0.25f * 3.5f) * 360.0f;
    m_menu.SetHoverLightVisible(false);
    m_menu.HoverCharacterAt(x, y);
    EXPECT_FALSE(m_menu.GetHoverLight()->IsVisible());
    static_cast<NameSelectionScreen&>(*m_menu.GetScreen(MainMenu::NAME_SCREEN)).AddTeamMember(0, Text("Anna"), 1, 0);
    m_menu.GetScreen(MainMenu::CHARACTER_SCREEN)->SwitchTo(MainMenuScreen::MODE_SHOW, true, &profile);
    m_menu.Update(0.0f);
    m_menu.HoverCharacterAt(x, y);
    EXPECT_TRUE(m_menu.GetHoverLight()->IsVisible());
    m_menu.ClickCharacter(x, y);
    EXPECT_EQ(m_menu.GetHighlightedSlot(), 4);
    EXPECT_FALSE(m_menu.GetHoverLight()->IsVisible());
}
