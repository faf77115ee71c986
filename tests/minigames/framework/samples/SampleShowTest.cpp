// Whole shows of the sample minigames through the minigame manager: the title card, the tutorial screen
// and its buttons, the games to their end, the score screen between them and the end of the show, with
// the movies' callbacks scripted through the Flash stand-in and a table that decides each game's winner.
#include "audio/effects/UiSoundManager.h"
#include "data/files/File.h"
#include "data/files/FileSystem.h"
#include "data/xml/Settings.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameFrameworkServices.h"
#include "minigames/framework/MiniGameSettingsUi.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/windows/ManualClock.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueParameters.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/support/SampleData.h"
#include "tests/support/minigames/ShowIntroCast.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/game/UiGameWorld.h"
#include "ui/screens/IngameTutorial.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/ScoreScreen.h"
#include "ui/screens/TutorialScreen.h"

#include "tests/support/PollUntil.h"
#include "tests/support/ui/FlashCursorAtRest.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
// What a show's frames saw, in order of first appearance.
struct ShowTrace
{
    std::vector<std::int32_t> runStates;
    std::int32_t tutorialsStarted = 0;
    std::int32_t scoreScreens = 0;
    // The games that asked for the players to be rebuilt (team rotation).
    std::int32_t rebuilds = 0;
    // The score screen's "gamesPlayed" each time it was shown.
    std::vector<std::string> gamesPlayed;
    // The score screen's "name1" and "name2".
    std::string sides;
    std::vector<std::int32_t> cardNumbers;
    std::vector<std::string> names;
};

// The stage as the intro screen draws it: the draws are counted.
class CountingStageWorld final : public UiGameWorld
{
public:
    void RenderStage(bool /*withAudience*/) override { ++stageDraws; }

    std::int32_t stageDraws = 0;
};

class SampleShowTest : public SampleGameFixture
{
protected:
    SampleShowTest()
    {
        FileSystem::GetInstance()->AddShortcut("[PFP]", "[PP]/Pc");
        UiMiniGames::SetInstance(&m_menus);
        // The tutorial screen's button sounds come from the manager the game makes at start; its pictures
        // from the fixture's texture manager, which outlives every character and screen of the show.
        UiSoundManager::SetInstance(&m_sounds);
        FlashCursor::InitFlashCursor();
        MiniGameManager& manager = Manager();
        EXPECT_EQ(manager.LoadMiniGames(String(TestDataPath("/MiniGames").c_str())), 16);
        manager.Init();
        EXPECT_TRUE(manager.IsReady());
        // The minigame game state hands its queue over before a show starts.
        manager.SetRenderQueue(&m_queue);
        m_clock.SetLocalTime({2026, 12, 2, 15, 18, 30, 0, 0});
    }
    ~SampleShowTest() override
    {
        MiniGameManager& manager = Manager();
        manager.Shutdown();
        // Back to the show mode without an intro screen.
        manager.AbortShow();
        manager.ClearShowEndRequest();
        manager.ClearResults();
        manager.ResetCounter();
        manager.ClearDescriptions();
        manager.SetRenderQueue(nullptr);
        HotspotManager& hotspots = *HotspotManager::GetInstance();
        hotspots.SetActiveElement(nullptr);
        hotspots.ClearHotspots();
        hotspots.SetSelectedIndex(HotspotManager::NO_SELECTION);
        FlashFile::SetInputEnabled(false);
        ShutDownFlashCursorToRest();
        UiSoundManager::SetInstance(nullptr);
        UiMiniGames::SetInstance(nullptr);
        FileSystem::GetInstance()->RemoveShortcut("[PFP]");
    }

    static void Fire(const UiBase& screen, const char* message)
    {
        SwfStandIn::FireExternalCall(screen.GetMovie()->GetPlayer(), message);
    }

    // Frames until the show-end request (true) or the seconds have run out. The human skips the
    // intros and readies up, the tutorial screen is left with the choice, the score screen with its
    // button; each game that ends is decided by the table (its position in the show: side), where the
    // table has an entry.
    bool PlayShow(float seconds, ShowTrace& trace, const char* choice = "triggerStart",
                  const std::map<std::size_t, std::int32_t>& winners = {})
    {
        std::int32_t frame = 0;
        for (float time = 0.0f; time < seconds && !Manager().IsShowEndRequested(); time += FRAME)
            ShowFrame(frame++, trace, choice, winners);
        return Manager().IsShowEndRequested();
    }

    void ShowFrame(std::int32_t frame, ShowTrace& trace, const char* choice,
                   const std::map<std::size_t, std::int32_t>& winners)
    {
        MiniGameManager& manager = Manager();
        if (frame % 3 == 0)
            m_input->Set(MiniGame::ACTION_SKIP, 0, 1.0f);
        else if (frame % 3 == 2)
            m_input->Set(Player::ACTION_CONFIRM, 0, 1.0f);
        const bool scoreScreenWasShown = manager.IsScoreScreenShown();
        const std::int32_t cursorX = manager.GetCursorX();
        const std::int32_t cursorY = manager.GetCursorY();
        manager.Update(FRAME);
        m_input->ReleaseAll();
        // As the minigame game state does without team lists.
        if (manager.IsWaitingForPlayers())
        {
            trace.rebuilds += manager.IsRebuildPlayersRequested() ? 1 : 0;
            manager.ClearRebuildPlayersRequest();
            manager.ClearWaitingForPlayers();
        }
        Observe(trace);
        const TutorialScreen& tutorial = *manager.GetTutorialScreen();
        if (tutorial.GetState() == TutorialScreen::BUTTONS_ENABLED)
        {
            ++trace.tutorialsStarted;
            // Any controller moves the cursor over the screen; it was placed on the selected start button.
            EXPECT_TRUE(manager.IsMenuInputActive());
            EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::DEFAULT);
            EXPECT_TRUE(tutorial.IsCursorPlaced());
            EXPECT_EQ(manager.GetCursorX(), 640);
            EXPECT_EQ(manager.GetCursorY(), 620);
            Fire(tutorial, choice);
        }
        if (manager.GetMiniGameState() == MiniGame::RUN_STATE_FINISHED)
        {
            const auto decided = winners.find(GamePosition());
            if (decided != winners.end())
                manager.RecordDecision(decided->second);
        }
        if (manager.IsScoreScreenShown())
        {
            ++trace.scoreScreens;
            const ScoreScreen& score = manager.GetScoreScreen();
            // The score screen is navigated, with Flash input, over its own continue button.
            EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), &score);
            EXPECT_TRUE(FlashFile::IsInputEnabled());
            // Opening the screen leaves the menu cursor where it was.
            if (!scoreScreenWasShown)
            {
                EXPECT_EQ(manager.GetCursorX(), cursorX);
                EXPECT_EQ(manager.GetCursorY(), cursorY);
            }
            const auto& variables = SwfStandIn::GetVariables(score.GetMovie()->GetPlayer());
            trace.gamesPlayed.push_back(variables.at("gamesPlayed"));
            trace.sides = variables.at("name1") + " " + variables.at("name2");
            Fire(score, "TriggerNextGame");
        }
    }

    // The current game's position among the results.
    std::size_t GamePosition() const
    {
        const std::vector<ShowResult>& results = Manager().GetResults();
        for (std::size_t i = 0; i < results.size(); ++i)
            if (results[i].name == Manager().GetCurrentName())
                return i;
        return results.size();
    }

    void Observe(ShowTrace& trace) const
    {
        const MiniGameManager& manager = Manager();
        const std::int32_t runState = manager.GetMiniGameState();
        if (trace.runStates.empty() || trace.runStates.back() != runState)
            trace.runStates.push_back(runState);
        const std::string name = manager.GetCurrentName().GetCString();
        if (runState == MiniGameManager::RUN_STATE_INIT_REQUESTED && (trace.names.empty() || trace.names.back() != name))
        {
            trace.names.push_back(name);
            trace.cardNumbers.push_back(Manager().GetIntroLogo().GetGameNumber());
        }
    }

    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    ManualClock m_clock;
    MiniGameSettingsUi m_menus;
    UiSoundManager m_sounds;
    RenderQueue m_queue;
};
} // namespace

TEST_F(SampleShowTest, APracticeGamePlaysFromTheTitleCardThroughTheTutorialScreenToItsEnd)
{
    MiniGameManager& manager = Manager();
    manager.SetMode(MiniGameManager::MODE_PRACTICE);
    EXPECT_EQ(manager.GetIntroScreen(), nullptr);
    EXPECT_EQ(manager.GetState(), MiniGameManager::STATE_READY);
    manager.StartShow({"SampleAction03MiniGame"});
    EXPECT_EQ(manager.GetState(), MiniGameManager::STATE_LOADING_MINIGAME);

    ShowTrace trace;
    ASSERT_TRUE(PlayShow(60.0f, trace));
    // Created, init requested, initialising, loaded (the card and the tutorial), running, finished and
    // exiting: practice ends without a score screen.
    EXPECT_EQ(trace.runStates, (std::vector<std::int32_t>{0, 8, 2, 3, 4, 6}));
    EXPECT_EQ(trace.names, std::vector<std::string>{"SampleAction03MiniGame"});
    EXPECT_EQ(trace.cardNumbers, std::vector<std::int32_t>{0});
    EXPECT_EQ(trace.tutorialsStarted, 1);
    EXPECT_EQ(trace.scoreScreens, 0);
    EXPECT_TRUE(manager.GetResults().empty());
    EXPECT_EQ(manager.GetGameCounter(), 1u);
    EXPECT_TRUE(m_log.Contains("Initializing mini game 'SampleAction03MiniGame'"));
    EXPECT_TRUE(m_log.Contains("Doing magic dance with gameNumber 0"));
    // The card of the sample data: skeleton, card meshes and its one-second animation.
    EXPECT_FALSE(m_log.Contains("Could not load"));
    EXPECT_FLOAT_EQ(manager.GetIntroLogo().GetTimeline().GetDuration(), 1.0f);
    EXPECT_TRUE(m_log.Contains("introueb_01.wav) Zeit zum Ueben!"));
    EXPECT_FALSE(m_log.Contains("Der Zwischenstand:"));
    // The practice game opened with the introduction voice-over, the title card has gone.
    EXPECT_EQ(manager.GetIntroLogo().GetState(), IntroLogo::STATE_IDLE);
    EXPECT_EQ(manager.GetTutorialScreen()->GetState(), TutorialScreen::NOT_LOADED);
    EXPECT_EQ(manager.GetIngameTutorial()->GetState(), IngameTutorial::READY);
    EXPECT_GT(m_second.GetPoints(), m_first.GetPoints());

    // The game's tutorial texts: Id 27, so offset 10 is the page 2810, which the sample data's table
    // (the shipped games' pages) does not hold.
    const IngameTutorial& tutorial = *manager.GetIngameTutorial();
    {
        const TranscriptWriter transcript("");
        manager.ShowTutorialText(10, true);
        EXPECT_FALSE(tutorial.IsVisible());
        manager.ShowTutorialTexts(10, 11, false);
        EXPECT_EQ(transcript.GetLines(), (std::vector<std::string>{"0 tutorial show 2810", "0 tutorial show 2810 2811"}));
    }
    manager.HideTutorial();
    EXPECT_FALSE(tutorial.IsVisible());
    EXPECT_FALSE(tutorial.IsAlternating());

    manager.ExitMiniGame();
    EXPECT_EQ(manager.GetMiniGameState(), MiniGameManager::RUN_STATE_NONE);
    EXPECT_EQ(manager.GetState(), MiniGameManager::STATE_READY);
}

TEST_F(SampleShowTest, HidingTheTutorialTextsBeforeTheStartSequenceReadiesThemKeepsTheirState)
{
    IngameTutorial& tutorial = *Manager().GetIngameTutorial();
    tutorial.LoadAsync();
    ASSERT_EQ(tutorial.GetState(), IngameTutorial::LOADED);
    tutorial.ShowAlternating(310, 311, true);
    ASSERT_TRUE(tutorial.IsVisible());
    ASSERT_TRUE(tutorial.IsAlternating());

    Manager().HideTutorial();
    EXPECT_FALSE(tutorial.IsVisible());
    EXPECT_FALSE(tutorial.IsAlternating());
    EXPECT_EQ(tutorial.GetState(), IngameTutorial::LOADED);
}

TEST_F(SampleShowTest, AShowRunsItsIntroThenEveryGameWithItsScoreScreenUntilTheQueueIsEmpty)
{
    MiniGameManager& manager = Manager();
    // The intro stands the show's players and moderator on the stage it switches to, as the game does.
    ShowIntroCast cast;
    manager.SetMode(MiniGameManager::MODE_SHOW);
    ASSERT_NE(manager.GetIntroScreen(), nullptr);
    EXPECT_EQ(manager.GetIntroScreen()->GetCharacters(0).size(), 1u);
    // The intro's frame: its stage and characters in the scene pass.
    CountingStageWorld world;
    UiGameWorld::SetInstance(&world);
    manager.RenderOffscreen();
    manager.RenderScene();
    manager.RenderView();
    UiGameWorld::SetInstance(cast.GetWorld());
    EXPECT_EQ(world.stageDraws, 1);
    EXPECT_EQ(manager.GetState(), MiniGameManager::STATE_SHOW_INTRO);
    // The intro is skipped and ends two seconds later.
    for (float time = 0.0f; time < 5.0f && manager.GetState() == MiniGameManager::STATE_SHOW_INTRO; time += FRAME)
    {
        m_input->Set(IntroScreen::SKIP_ACTION, 0, 1.0f);
        manager.Update(FRAME);
        m_input->ReleaseAll();
    }
    ASSERT_EQ(manager.GetState(), MiniGameManager::STATE_SHOW_INTRO_DONE);
    EXPECT_EQ(manager.GetIntroScreen(), nullptr);

    manager.StartShow({"SampleAction01MiniGame", "SampleAction02MiniGame", "SampleAction03MiniGame"});
    ShowTrace trace;
    ASSERT_TRUE(PlayShow(180.0f, trace, "triggerStart", {{0, 0}, {2, 0}}));
    EXPECT_EQ(trace.names,
              (std::vector<std::string>{"SampleAction01MiniGame", "SampleAction02MiniGame", "SampleAction03MiniGame"}));
    EXPECT_EQ(trace.cardNumbers, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(trace.tutorialsStarted, 3);
    EXPECT_EQ(trace.scoreScreens, 3);
    EXPECT_EQ(trace.gamesPlayed, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(trace.sides, "\"Anna\" \"Tamo\"");
    EXPECT_TRUE(m_log.Contains("Der Zwischenstand:"));
    EXPECT_FALSE(m_log.Contains("Zeit zum Ueben!"));
    ASSERT_EQ(manager.GetResults().size(), 3u);
    // Game 2 was left to the points: side 2 scores more in every sample action game.
    EXPECT_EQ(manager.GetResults()[0].decision, 0);
    EXPECT_EQ(manager.GetResults()[1].decision, 1);
    EXPECT_EQ(manager.GetResults()[2].decision, 0);
    std::int32_t side1 = 0;
    std::int32_t side2 = 0;
    manager.GetPoints(side1, side2);
    EXPECT_EQ(side1, 4);
    EXPECT_EQ(side2, 2);
    EXPECT_EQ(manager.GetGameCounter(), 3u);
    // Every game after the first asked for the team's next members.
    EXPECT_EQ(trace.rebuilds, 2);
    EXPECT_EQ(manager.GetMiniGameState(), MiniGame::RUN_STATE_EXITING);
    EXPECT_FALSE(manager.IsScoreScreenShown());
}

TEST_F(SampleShowTest, AShowLeftDuringItsIntroLeavesTheIntroScreenWithIt)
{
    // The program closed during the intro: the game state leaves the show before its camera and
    // characters go, and nothing of the intro may outlive them.
    MiniGameManager& manager = Manager();
    ShowIntroCast cast;
    manager.SetMode(MiniGameManager::MODE_SHOW);
    manager.Update(FRAME);
    ASSERT_NE(manager.GetIntroScreen(), nullptr);
    manager.ExitMiniGame();
    EXPECT_EQ(manager.GetIntroScreen(), nullptr);
    EXPECT_EQ(manager.GetState(), MiniGameManager::STATE_READY);
}

TEST_F(SampleShowTest, TheTutorialScreensChoicesTryOutAndLeave)
{
    MiniGameManager& manager = Manager();
    manager.SetMode(MiniGameManager::MODE_PRACTICE);
    {
        SCOPED_TRACE("a try-out plays the game and starts it again without counting");
        manager.StartShow({"SampleAction05MiniGame"});
        ShowTrace trace;
        EXPECT_FALSE(PlayShow(30.0f, trace, "triggerTryout"));
        EXPECT_GE(trace.tutorialsStarted, 2);
        EXPECT_EQ(manager.GetGameCounter(), 0u);
        EXPECT_STREQ(manager.GetCurrentName().GetCString(), "SampleAction05MiniGame");
        manager.ExitMiniGame();
    }
    {
        SCOPED_TRACE("back to the menu ends the show before the game starts");
        manager.StartShow({"SampleAction06MiniGame"});
        ShowTrace trace;
        EXPECT_TRUE(PlayShow(30.0f, trace, "triggerBack"));
        EXPECT_EQ(trace.runStates.back(), MiniGame::RUN_STATE_EXITING);
        EXPECT_EQ(std::count(trace.runStates.begin(), trace.runStates.end(), MiniGameManager::RUN_STATE_RUNNING), 0);
        EXPECT_EQ(manager.GetTutorialScreen()->GetState(), TutorialScreen::NOT_LOADED);
        manager.ExitMiniGame();
    }
}

TEST_F(SampleShowTest, WithTheIntroSkippedTheGameStartsWithoutTitleCardOrTutorialScreen)
{
    // A settings document that skips the intro (the text is read in place and outlives the document).
    static char skipIntro[] = "<Settings><Common><SkipIntro value=\"true\"/></Common></Settings>";
    File settingsFile;
    ASSERT_TRUE(settingsFile.OpenMemory(skipIntro, sizeof(skipIntro) - 1, false));
    Settings::Instance()->Load(settingsFile);
    MiniGameManager& manager = Manager();
    manager.SetMode(MiniGameManager::MODE_PRACTICE);
    manager.StartShow({"SampleAction04MiniGame"});
    ShowTrace trace;
    const bool ended = PlayShow(60.0f, trace);
    Settings::Instance()->Clear();
    ASSERT_TRUE(ended);
    EXPECT_EQ(trace.runStates, (std::vector<std::int32_t>{0, 8, 2, 3, 4, 6}));
    EXPECT_EQ(trace.tutorialsStarted, 0);
    // The card was loaded but never played.
    EXPECT_EQ(manager.GetIntroLogo().GetState(), IntroLogo::STATE_LOADED);
    EXPECT_EQ(manager.GetTutorialScreen()->GetState(), TutorialScreen::NOT_LOADED);
    EXPECT_EQ(manager.GetGameCounter(), 0u);
    manager.ExitMiniGame();
}

TEST_F(SampleShowTest, EachGameStartsWithTheRenderQueueOrderedByItsParameters)
{
    RenderStatesGroups::BuildAll();
    RenderQueue queue;
    RenderQueueParameters parameters(&queue);
    {
        // The game state's own order: "Default" first.
        const RenderQueue::CurrentScope current(&queue);
        const RenderQueue::StatesGroupScope group(RenderStatesGroups::Find("Default"));
    }
    ASSERT_EQ(queue.GetStatesGroupId(RenderStatesGroups::Find("Default")), 1u);
    MiniGameManager& manager = Manager();
    manager.SetRenderQueue(&queue);
    manager.SetRenderQueueParameters(&parameters);
    manager.SetMode(MiniGameManager::MODE_PRACTICE);
    manager.StartShow({"SampleAction04MiniGame"});
    ShowTrace trace;
    // Mirrors with no clear pending, in place of those the game's scene read (which asked for a clear).
    std::optional<MirrorMapper> mirrors;
    for (std::int32_t frame = 0; frame < 2000 && Manager().GetRunningMiniGame() != nullptr &&
                                 Manager().GetRunningMiniGame()->GetRunState() != MiniGameManager::RUN_STATE_RUNNING;
         ++frame)
    {
        if (!mirrors && MirrorMapper::GetInstance() != nullptr)
            mirrors.emplace();
        ShowFrame(frame, trace, "triggerStart", {});
    }
    ASSERT_EQ(manager.GetRunningMiniGame()->GetRunState(), MiniGameManager::RUN_STATE_RUNNING);
    ASSERT_TRUE(mirrors.has_value());
    EXPECT_FALSE(mirrors->IsClearPending()) << "the maps are drawn again as the game starts, not cleared";

    // The default priorities: the groups in name order.
    EXPECT_EQ(queue.GetStatesGroupId(RenderStatesGroups::Find("Alpha blending")), 1u);
    EXPECT_EQ(queue.GetStatesGroupId(RenderStatesGroups::Find("Default")), 11u);
    EXPECT_EQ(queue.GetKeyLayout().GetTotalWidth(), 40u);
    manager.ExitMiniGame();
    manager.SetRenderQueueParameters(nullptr);
    manager.SetRenderQueue(&m_queue);
    RenderStatesGroups::DestroyAll();
}

TEST_F(SampleShowTest, LeavingTheShowAtTheTutorialScreenClosesItAndEndsTheShow)
{
    MiniGameManager& manager = Manager();
    manager.SetMode(MiniGameManager::MODE_PRACTICE);
    manager.StartShow({"SampleAction07MiniGame"});
    for (float time = 0.0f; time < 30.0f; time += FRAME)
    {
        manager.Update(FRAME);
        if (manager.GetTutorialScreen()->GetState() == TutorialScreen::BUTTONS_ENABLED)
            break;
    }
    ASSERT_EQ(manager.GetTutorialScreen()->GetState(), TutorialScreen::BUTTONS_ENABLED);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::DEFAULT);
    EXPECT_TRUE(FlashFile::IsInputEnabled());
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), manager.GetTutorialScreen());

    manager.AbortShow();
    EXPECT_EQ(manager.GetTutorialScreen()->GetState(), TutorialScreen::NOT_LOADED);
    EXPECT_FALSE(manager.GetTutorialScreen()->HasMovie());
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), nullptr);
    EXPECT_EQ(manager.GetMode(), MiniGameManager::MODE_SHOW);
    EXPECT_EQ(manager.GetMiniGameState(), MiniGame::RUN_STATE_EXITING);
    EXPECT_TRUE(manager.IsShowEndRequested());
    manager.ExitMiniGame();
}

TEST_F(SampleShowTest, InitReadsTheScoreScreenAndTheExitsShutdownLeavesNothingOfTheShow)
{
    MiniGameManager& manager = Manager();
    EXPECT_GT(manager.GetScoreScreen().GetMovieSize(), 0u);
    EXPECT_EQ(manager.GetPlatform(), MiniGameManager::PLATFORM_PC);
    PlayerListEntry member;
    member.characterId = "HipGuy";
    manager.AddToPlayerList(member, 0);
    manager.SetMode(MiniGameManager::MODE_PRACTICE);
    manager.StartShow({"SampleAction08MiniGame"});
    ShowTrace trace;
    PlayShow(8.0f, trace);
    ASSERT_EQ(manager.GetMiniGameState(), MiniGameManager::RUN_STATE_RUNNING);
    MiniGame* game = manager.GetRunningMiniGame();

    // The application's exit shuts the manager down, then forgets the descriptions.
    MiniGameFrameworkServices().UnloadMiniGames();
    EXPECT_EQ(manager.GetDescriptionCount(), 0);
    EXPECT_EQ(manager.GetState(), MiniGameManager::STATE_SHUT_DOWN) << "a shut-down manager stays shut down";
    EXPECT_EQ(manager.GetRunningMiniGame(), nullptr);
    EXPECT_EQ(manager.GetMiniGameState(), MiniGameManager::RUN_STATE_NONE);
    EXPECT_TRUE(m_log.Contains("Exit finished."));
    EXPECT_TRUE(manager.HasNoPlayers());
    EXPECT_EQ(manager.GetTutorialScreen(), nullptr);
    EXPECT_EQ(manager.GetIngameTutorial(), nullptr);
    EXPECT_NE(game, nullptr);
    // Init again for the fixture's own shutdown.
    manager.Init();
    EXPECT_TRUE(manager.IsReady());
}

TEST_F(SampleShowTest, AGameLoadsAndStartsOnTheLoadingThreadsWhileTheShowRuns)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    MiniGameManager& manager = Manager();
    manager.SetMode(MiniGameManager::MODE_PRACTICE);
    manager.StartShow({"SampleAction02MiniGame"});
    ShowTrace trace;
    std::int32_t frame = 0;
    ASSERT_TRUE(PollUntil([&manager] { return manager.IsShowEndRequested(); },
                          [&] { ShowFrame(frame++, trace, "triggerStart", {}); }));
    EXPECT_EQ(trace.runStates.front(), MiniGameManager::RUN_STATE_CREATED);
    EXPECT_EQ(trace.runStates.back(), MiniGame::RUN_STATE_EXITING);
    EXPECT_EQ(trace.tutorialsStarted, 1);
    EXPECT_EQ(manager.GetGameCounter(), 1u);
    manager.ExitMiniGame();
    EXPECT_EQ(manager.GetMiniGameState(), MiniGameManager::RUN_STATE_NONE);
}

// Sixteen sample games, each won as the table says: 60:60 after fifteen games sends the show into the
// sixteenth as the tie-breaker, which shows no score screen and ends the show.
TEST_F(SampleShowTest, ATiedShowOfAllSampleGamesEndsWithTheTieBreaker)
{
    std::vector<String> names;
    for (std::int32_t i = 1; i <= 8; ++i)
    {
        names.push_back(String::Format("SampleAction%02dMiniGame", i));
        names.push_back(String::Format("SampleQuiz%02dMiniGame", i));
    }
    // Side 1 wins games 6, 12, 13, 14 and 15 (60 points), side 2 the others (60), side 1 the sixteenth.
    std::map<std::size_t, std::int32_t> winners;
    for (std::size_t game = 0; game < 16; ++game)
        winners[game] = 1;
    for (std::size_t game : {5u, 11u, 12u, 13u, 14u, 15u})
        winners[game] = 0;
    MiniGameManager& manager = Manager();
    manager.AbortShow();
    manager.ClearShowEndRequest();
    for (const char* member : {"HipGuy", "Beau", "HippyGirl"})
    {
        PlayerListEntry entry;
        entry.characterId = member;
        manager.AddToPlayerList(entry, 0);
    }
    manager.StartShow(names);
    ShowTrace trace;
    ASSERT_TRUE(PlayShow(3000.0f, trace, "triggerStart", winners));
    ASSERT_EQ(trace.names.size(), 16u);
    // Games 1 to 11 (side 2 at 49 before it), then each game that can decide the show, then the tie-breaker.
    const std::vector<std::int32_t> cards = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -2, -2, -2, -2, -3};
    EXPECT_EQ(trace.cardNumbers, cards);
    EXPECT_EQ(trace.scoreScreens, 15);
    EXPECT_EQ(trace.gamesPlayed.back(), "15");
    std::int32_t side1 = 0;
    std::int32_t side2 = 0;
    EXPECT_TRUE(manager.GetPoints(side1, side2));
    EXPECT_EQ(side1, 76);
    EXPECT_EQ(side2, 60);
    EXPECT_TRUE(manager.GetShowQueue().empty());
    EXPECT_EQ(manager.GetGameCounter(), 16u);
    // Sixteen counted games rotate a team of three to its second member.
    EXPECT_STREQ(manager.GetCurrentCharacterName(0).GetCString(), "Beau");
}
