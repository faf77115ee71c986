/*
 * Drives the one global minigame manager through whole shows and checks the rules by which they
 * start, score, resume, draw and end. The fixture gives the manager its players, save data, music,
 * render queue and game descriptions, and takes them back afterwards. Rule tests put results
 * straight into the manager and read points, title card number and next step. The other tests
 * start a registered dummy game, script its run state and call the manager's update or render
 * methods, because its state moves on one update at a time.
 */
#include "audio/music/MusicManager.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/diagnostics/FatalError.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/MiniGameSettingsUi.h"
#include "minigames/framework/intro/IntroCard.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "scene/queue/RenderQueue.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ThreadsafeDeathTests.h"
#include "tests/support/minigames/ShowIntroCast.h"
#include "tests/world/characters/CharacterFixture.h"
#include "ui/base/HotspotManager.h"
#include "ui/screens/ScoreScreen.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The plainest minigame the show can create by name.
class ShowRulesMiniGame final : public MiniGame
{
public:
    const char* GetName() const override { return "ShowRulesMiniGame"; }
    void PlayIdleAnimation(Player* /*player*/, bool /*crossFade*/) override {}
    void PlayLoseAnimation(Player* /*player*/) override {}
    void PlayWinAnimation(Player* /*player*/) override {}
    // The five drawing hooks note their names, so a test can tell which passes reached the game
    // and in what order.
    void RenderOffscreen() override { passes.push_back("offscreen"); }
    void RenderScene() override { passes.push_back("scene"); }
    void RenderEffects() override { passes.push_back("effects"); }
    void DrawOverlay() override { passes.push_back("overlay"); }
    void PostRender() override { passes.push_back("post"); }

    std::vector<std::string> passes;
};
// The show creates its games by name through this registration; a description alone is not enough.
FACTORY_REGISTER(MiniGame, ShowRulesMiniGame);

// Its settings, made by the data loading: they note the thread that made them.
class ShowRulesMiniGameInfo final : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(ShowRulesMiniGameInfo)

    ShowRulesMiniGameInfo()
    {
        // A thread name takes at most 16 bytes with its terminating zero, so longer names arrive
        // cut to 15 characters.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        loadThreadName = name;
    }

    // Static, so the name can be read without access to the settings object that noted it. It
    // keeps its value between tests and has to be cleared before use.
    static inline std::string loadThreadName;
};
FACTORY_REGISTER(MiniGameInfo, ShowRulesMiniGameInfo);

// A profile's show-progress records as the save data keeps them.
class ProgressSaveData final : public MiniGameSaveData
{
public:
    // Just one record is held. Reading another gives no name and an open decision, and writing to
    // another is dropped.
    bool IsProgressInUse(std::int32_t record) const override { return record == record_ && inUse; }
    String GetProgressMiniGameName(std::int32_t record, std::int32_t entry) const override
    {
        // The entry indexes the array unchecked, so it must lie from 0 to below
        // PROGRESS_ENTRY_COUNT.
        return record == record_ ? names[static_cast<std::size_t>(entry)] : String();
    }
    std::int32_t GetProgressDecision(std::int32_t record, std::int32_t entry) const override
    {
        return record == record_ ? decisions[static_cast<std::size_t>(entry)] : OPEN_DECISION;
    }
    void SetProgressDecision(std::int32_t record, std::int32_t entry, std::int32_t decision) override
    {
        if (record == record_)
            decisions[static_cast<std::size_t>(entry)] = decision;
    }

    std::int32_t record_ = MiniGameManager::MODE_SHOW;
    // While this is false a show starts afresh; when it is true StartShow takes up the saved names
    // and decisions.
    bool inUse = false;
    std::array<String, PROGRESS_ENTRY_COUNT> names;
    // The entries start as 0, which means a win for side 1 and not an open game, so a test that
    // resumes a show must set them all.
    std::array<std::int32_t, PROGRESS_ENTRY_COUNT> decisions{};
};

// Results of a show whose games 1 … n went to the given sides; the rest of the 16 games are open.
std::vector<ShowResult> ShowRulesResults(const std::vector<std::int32_t>& decisions, std::size_t games = 16)
{
    std::vector<ShowResult> results;
    for (std::size_t i = 0; i < games; ++i)
    {
        // A decision is the index of the winning side: 0 for side 1 and 1 for side 2. Games past
        // the end of the list stay undecided, so two decisions and 16 games give 14 open results.
        const std::int32_t decision = i < decisions.size() ? decisions[i] : ShowResult::UNDECIDED;
        results.push_back({String::Format("Game%zuMiniGame", i + 1), decision});
    }
    return results;
}

// Sides for games 1 … 15 giving 60:60: side 1 wins 6, 12, 13, 14 and 15.
std::vector<std::int32_t> TiedAfterFifteen()
{
    // A game is worth as many points as its number. Games 1 to 15 hold 120 points together, and 6
    // + 12 + 13 + 14 + 15 = 60 is exactly half of them.
    std::vector<std::int32_t> decisions(15, 1);
    for (std::size_t game : {6u, 12u, 13u, 14u, 15u})
        decisions[game - 1] = 0;
    return decisions;
}

// Side 1 wins games 1 … 10 but game 5, which side 2 wins: 50:5 before game 11.
std::vector<std::int32_t> FiftyToFive()
{
    // Games 1 to 10 hold 55 points; taking away the 5 of game 5 leaves side 1 with 50.
    std::vector<std::int32_t> decisions(10, 0);
    decisions[4] = 1;
    return decisions;
}

// This name has both a description and a registered class. "Game1MiniGame" to "Game16MiniGame" are
// merely described, so tests may queue them but must not let a show reach them unless they expect
// the program to end.
constexpr const char* kPlayable = "ShowRulesMiniGame";

// Surrounds the global manager with objects that live as long as one test. The manager holds plain
// pointers to them and outlives the fixture, so the destructor has to detach whatever the
// constructor attached and bring mode, results and requests back to their starting state for the
// next test.
class ShowRulesTest : public CharacterFixture
{
protected:
    ShowRulesTest()
    {
        MiniGameSaveData::SetInstance(&m_save);
        MusicManager::SetInstance(&m_music);
        // The minigame game state gives the show its two players before any game of it is made.
        Manager().SetPlayers(&m_first, &m_second);
        // The minigame game state hands its queue over before a show starts.
        Manager().SetRenderQueue(&m_queue);
        MiniGameDescription playable;
        playable.name = kPlayable;
        // The id lies outside the 0 to 15 of the numbered games, so a menu that reports 20 can
        // mean no other game.
        playable.id = 20;
        playable.dataPath = "[PP]/Common/MiniGames/ShowRulesMiniGame";
        Manager().AddDescription(playable);
        for (std::int32_t id = 0; id < 16; ++id)
        {
            MiniGameDescription description;
            description.name = String::Format("Game%dMiniGame", id + 1);
            description.id = id;
            description.dataPath = "[PP]/Common/MiniGames/ShowRulesMiniGame";
            Manager().AddDescription(description);
        }
    }
    ~ShowRulesTest() override
    {
        MiniGameManager& manager = Manager();
        // The shutdown comes first, while the players, the queue and the singletons are still in
        // place.
        manager.Shutdown();
        manager.SetPlayers(nullptr, nullptr);
        // An empty show drops the names still queued. It also asks for the show's end, which is
        // why that request is cleared further down.
        manager.StartShow({});
        manager.ClearResults();
        // Back to the show mode without an intro screen.
        manager.AbortShow();
        manager.ClearShowEndRequest();
        manager.SetCurrentName(String());
        manager.ClearDescriptions();
        // From here on the global pointers are reset before the members they point to are
        // destroyed.
        manager.SetRenderQueue(nullptr);
        MusicManager::SetInstance(nullptr);
        MiniGameSaveData::SetInstance(nullptr);
    }

    static MiniGameManager& Manager() { return *MiniGameManager::GetInstance(); }
    // Replaces the manager's results as a whole, so a test can set up any point of a show without
    // playing the games before it.
    void SetResults(const std::vector<ShowResult>& results)
    {
        Manager().ClearResults();
        for (const ShowResult& result : results)
            Manager().AddResult(result);
    }

    // Declared first among these members, so the inline mode holds before the others are built and
    // until they are gone.
    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    ProgressSaveData m_save;
    MusicManager m_music;
    RenderQueue m_queue;
    // The characters are declared before the players that point to them and are therefore
    // destroyed after them.
    std::unique_ptr<Character> m_firstCharacter = Make("HipGuy");
    std::unique_ptr<Character> m_secondCharacter = Make("Tamo");
    Player m_first{m_firstCharacter.get(), nullptr, 0};
    Player m_second{m_secondCharacter.get(), nullptr, 1};
    // A show's intro stands the players with the moderator under the game camera.
    ShowIntroCast m_intro;
};

TEST_F(ShowRulesTest, PointsAndTitleCardNumbers)
{
    struct Case
    {
        const char* what;
        std::vector<ShowResult> results;
        std::int32_t side1;
        std::int32_t side2;
        bool decided;
        std::int32_t gameNumber;
        bool tieBreaker;
    };
    // Winning game 11 on top of 50 points gives side 1 the 61 that decide a show.
    std::vector<std::int32_t> sixtyOne = FiftyToFive();
    sixtyOne.push_back(0);
    // More than 60 points are needed to decide a show, so 60:60 is still open. At 50:5 the next
    // game is worth 11 and could lift side 1 to 61, which makes it a match ball. Practice shows no
    // number, whether its result list is empty or holds one game.
    const Case cases[] = {
        {"practice: no results", {}, 0, 0, false, IntroCard::NEXT_GAME, false},
        {"practice: one game", ShowRulesResults({}, 1), 0, 0, false, IntroCard::NEXT_GAME, false},
        {"first game of a show", ShowRulesResults({}), 0, 0, false, 1, false},
        {"game 3 at 1:2", ShowRulesResults({0, 1}), 1, 2, false, 3, false},
        {"game 11 at 50:5", ShowRulesResults(FiftyToFive()), 50, 5, false, IntroCard::MATCH_BALL, false},
        {"60:60 after 15", ShowRulesResults(TiedAfterFifteen()), 60, 60, false, IntroCard::TIE_BREAKER, true},
        {"61 after game 11", ShowRulesResults(sixtyOne), 61, 5, true, IntroCard::MATCH_BALL, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetResults(c.results);
        // Starting from -1 shows that GetPoints writes both values even when nobody has scored.
        std::int32_t side1 = -1;
        std::int32_t side2 = -1;
        EXPECT_EQ(c.decided, Manager().GetPoints(side1, side2));
        EXPECT_EQ(c.side1, side1);
        EXPECT_EQ(c.side2, side2);
        // Side 2 counts as ahead on equal points too, at 0:0 as well as at 60:60.
        EXPECT_EQ(side2 >= side1, Manager().IsPlayerTwoAhead());
        // Starts as the opposite of the expected answer, so a call that left the flag alone would
        // fail.
        bool tieBreaker = !c.tieBreaker;
        EXPECT_EQ(c.gameNumber, Manager().GetIntroGameNumber(tieBreaker));
        EXPECT_EQ(c.tieBreaker, tieBreaker);
    }
}

TEST_F(ShowRulesTest, ScoreScreenAlwaysGetsFifteenDecisions)
{
    struct Case
    {
        std::vector<ShowResult> results;
        std::int32_t gamesPlayed;
        std::int32_t lastShown;
    };
    // The sixteenth result is the tie-breaker. The score screen has no place for it, so the number
    // of games played stays at 15.
    std::vector<std::int32_t> sixteen = TiedAfterFifteen();
    sixteen.push_back(0);
    const Case cases[] = {
        {{}, 0, ShowResult::UNDECIDED},
        {ShowRulesResults({0, 1}), 2, ShowResult::UNDECIDED},
        {ShowRulesResults(TiedAfterFifteen()), 15, 0},
        {ShowRulesResults(sixteen), 15, 0},
    };
    for (const Case& c : cases)
    {
        SetResults(c.results);
        std::int32_t gamesPlayed = -1;
        const auto decisions = Manager().GetScoreScreenDecisions(gamesPlayed);
        EXPECT_EQ(c.gamesPlayed, gamesPlayed);
        EXPECT_EQ(c.lastShown, decisions[14]);
        // Places without a result must come back as undecided, so the screen can read all fifteen
        // however short the show is.
        for (std::size_t i = 0; i < decisions.size(); ++i)
            EXPECT_EQ(i < c.results.size() ? c.results[i].decision : ShowResult::UNDECIDED, decisions[i]);
    }
}

TEST_F(ShowRulesTest, WhatFollowsAGame)
{
    struct Case
    {
        const char* what;
        std::vector<std::int32_t> decisions;
        std::vector<String> queue;
        MiniGameManager::ShowStep step;
    };
    std::vector<std::int32_t> sixtyOne = FiftyToFive();
    sixtyOne.push_back(0);
    // A tie leads to the tie-breaker only if a name is still queued for it. Past 60 points the
    // show ends even with names left, and below that it goes on until the queue is empty.
    const Case cases[] = {
        {"60:60 with the tie-breaker queued", TiedAfterFifteen(), {"Game16MiniGame"}, MiniGameManager::SHOW_STEP_TIE_BREAKER},
        {"60:60 without a tie-breaker", TiedAfterFifteen(), {}, MiniGameManager::SHOW_STEP_END},
        {"61 after game 11, names left", sixtyOne, {"Game12MiniGame", "Game13MiniGame"}, MiniGameManager::SHOW_STEP_END},
        {"nobody past 60", {0, 1}, {"Game3MiniGame"}, MiniGameManager::SHOW_STEP_NEXT_GAME},
        {"queue run empty", {0, 1}, {}, MiniGameManager::SHOW_STEP_END},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A practice show starts its first name and leaves the rest queued.
        std::vector<String> names = {kPlayable};
        names.insert(names.end(), c.queue.begin(), c.queue.end());
        Manager().SetMode(MiniGameManager::MODE_PRACTICE);
        Manager().StartShow(names);
        ASSERT_EQ(c.queue, Manager().GetShowQueue());
        // The results are put in after the start, because starting a show sets the list up anew;
        // in practice mode it begins empty.
        SetResults(ShowRulesResults(c.decisions));
        EXPECT_EQ(c.step, Manager().GetStepAfterGame());
    }
}

TEST_F(ShowRulesTest, StartingShows)
{
    MiniGameManager& manager = Manager();
    {
        SCOPED_TRACE("an empty show ends at once");
        manager.StartShow({});
        EXPECT_TRUE(manager.IsShowEndRequested());
        EXPECT_EQ(nullptr, manager.GetRunningMiniGame());
        // The request stays set until it is cleared, and the next block must not see this one.
        manager.ClearShowEndRequest();
    }
    {
        SCOPED_TRACE("names without a description give way to the next one");
        CapturedLog log;
        // Both unknown names are logged and skipped, the third is started and the fourth stays
        // queued.
        manager.StartShow({"NoSuchMiniGame", "OtherMissingMiniGame", kPlayable, "Game4MiniGame"});
        EXPECT_TRUE(log.Contains("Error starting minigame 'NoSuchMiniGame', could not be found in loaded minigames.\n"));
        EXPECT_TRUE(log.Contains("Error starting minigame 'OtherMissingMiniGame', could not be found in loaded minigames.\n"));
        ASSERT_NE(nullptr, manager.GetRunningMiniGame());
        EXPECT_STREQ(kPlayable, manager.GetCurrentName().GetCString());
        EXPECT_EQ(MiniGameManager::STATE_LOADING_MINIGAME, manager.GetState());
        EXPECT_EQ(std::vector<String>{"Game4MiniGame"}, manager.GetShowQueue());
        EXPECT_FALSE(manager.IsShowEndRequested());
        // One result per name of the show, all open.
        ASSERT_EQ(4u, manager.GetResults().size());
        EXPECT_EQ(ShowResult::UNDECIDED, manager.GetResults()[2].decision);
        // Skipped names keep their places in the results. The running game was third in the list,
        // so its decision goes to index 2, in the manager and in the saved progress alike.
        manager.RecordDecision(1);
        EXPECT_EQ(1, manager.GetResults()[2].decision);
        EXPECT_EQ(1, m_save.decisions[2]);
    }
    {
        SCOPED_TRACE("nothing described left ends the show");
        manager.StartShow({"NoSuchMiniGame", "OtherMissingMiniGame"});
        EXPECT_TRUE(manager.IsShowEndRequested());
        EXPECT_TRUE(manager.GetShowQueue().empty());
        manager.ClearShowEndRequest();
    }
    {
        SCOPED_TRACE("practice records nothing");
        manager.SetMode(MiniGameManager::MODE_PRACTICE);
        manager.StartShow({kPlayable});
        EXPECT_TRUE(manager.GetResults().empty());
        // With no result to write to, recording a decision in practice must leave the list empty.
        manager.RecordDecision(0);
        EXPECT_TRUE(manager.GetResults().empty());
        bool tieBreaker = true;
        EXPECT_EQ(IntroCard::NEXT_GAME, manager.GetIntroGameNumber(tieBreaker));
    }
}

// The show cannot go on with a game its descriptions list but no class of the program makes.
TEST_F(ShowRulesTest, ADescribedGameWithoutItsClassEndsTheProgram)
{
    const ScopedThreadsafeDeathTests threadsafe;
    // The statement runs in a child process, so the exit does not take the test program with it.
    // Unlike a name without a description, this game is not skipped in favour of the playable one
    // behind it.
    EXPECT_EXIT(Manager().StartShow({"Game1MiniGame", kPlayable}), testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE),
                "Factory: could not create\n\"Game1MiniGame\"");
}

// A game's data sets load on the manager's loader, a thread of the default name.
TEST_F(ShowRulesTest, AGamesDataLoadsOnTheManagersLoader)
{
    // Overrides the fixture's inline mode for this test, so that the loading really moves to
    // another thread.
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    // Games started by earlier tests in the same process may have left a name here.
    ShowRulesMiniGameInfo::loadThreadName.clear();
    ASSERT_TRUE(Manager().StartMiniGame(kPlayable));
    // Stops the loader once the loading has ended.
    Manager().ExitMiniGame();
    // The full name has 18 characters, of which the thread keeps the first 15: "AsyncCaller Thr".
    EXPECT_EQ(std::string("AsyncCaller Thread").substr(0, 15), ShowRulesMiniGameInfo::loadThreadName);
}

TEST_F(ShowRulesTest, ShowResumesFromTheProfilesProgress)
{
    std::vector<String> names;
    // The playable game stands third, because the saved decisions cover the first two and the show
    // must resume there.
    for (std::int32_t i = 0; i < 16; ++i)
        names.push_back(i == 2 ? String(kPlayable) : String::Format("Game%dMiniGame", i + 1));
    m_save.inUse = true;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        m_save.names[i] = names[i];
        m_save.decisions[i] = ShowResult::UNDECIDED;
    }
    // The saved name differs from the one passed to StartShow, which proves that the results are
    // filled from the saved progress.
    m_save.names[0] = "SavedFirstMiniGame";
    m_save.decisions[0] = 0;
    m_save.decisions[1] = 1;

    Manager().StartShow(names);
    EXPECT_STREQ(kPlayable, Manager().GetCurrentName().GetCString());
    // Of 16 names two are already decided and one is running, which leaves 13.
    EXPECT_EQ(13u, Manager().GetShowQueue().size());
    ASSERT_EQ(16u, Manager().GetResults().size());
    EXPECT_STREQ("SavedFirstMiniGame", Manager().GetResults()[0].name.GetCString());
    EXPECT_EQ(0, Manager().GetResults()[0].decision);
    EXPECT_EQ(1, Manager().GetResults()[1].decision);
    bool tieBreaker = true;
    EXPECT_EQ(3, Manager().GetIntroGameNumber(tieBreaker));
    EXPECT_FALSE(tieBreaker);
}
TEST_F(ShowRulesTest, MenusSeeTheShowThroughTheManager)
{
    MiniGameSettingsUi menus;
    EXPECT_EQ(UiMiniGames::NO_MINIGAME, menus.GetCurrentMiniGameNumber());
    EXPECT_TRUE(menus.GetCurrentClassName().IsEmpty());

    // The menus register the teams before a show, while the manager has no players yet.
    Manager().SetPlayers(nullptr, nullptr);
    PlayerListEntry member;
    member.characterId = "HipGuy";
    menus.AddToPlayerList(member, 1);
    ASSERT_EQ(1u, menus.GetPlayerList(1).size());
    EXPECT_TRUE(menus.GetPlayerList(0).empty());
    ASSERT_NE(nullptr, Manager().AddPlayer(member, nullptr, nullptr, false, 0));
    // The reset clears both the lists and the player just added; the two checks after it cover one
    // each.
    menus.ResetPlayers();
    EXPECT_TRUE(menus.GetPlayerList(1).empty());
    EXPECT_TRUE(Manager().HasNoPlayers());

    // The fixture's players have to be back before a show makes its game.
    Manager().SetPlayers(&m_first, &m_second);
    Manager().StartShow({kPlayable, "Game2MiniGame"});
    EXPECT_STREQ(kPlayable, menus.GetCurrentMiniGame().GetCString());
    EXPECT_STREQ(kPlayable, menus.GetCurrentClassName().GetCString());
    EXPECT_EQ(20, menus.GetCurrentMiniGameNumber());
    EXPECT_EQ(MiniGameManager::PLATFORM_PC, menus.GetInputPlatform());
    menus.ClearResults();
    EXPECT_TRUE(Manager().GetResults().empty());

}
// Shows driven frame by frame: the minigame's own end is scripted by its run state.
TEST_F(ShowRulesTest, GamesEndByTheShowsRules)
{
    MiniGameManager& manager = Manager();
    const auto startAndOpen = [&manager](MiniGameManager::Mode mode, const std::vector<String>& names) {
        manager.SetModeAlone(mode);
        manager.StartShow(names);
    };
    // Takes a started show as far as its title card in two updates. A failed ASSERT leaves just
    // this lambda, not the test around it.
    const auto toTitleCard = [&manager] {
        manager.Update(0.0f); // loaded: active
        manager.Update(0.0f); // the title card starts
        ASSERT_NE(nullptr, manager.GetRunningMiniGame());
        EXPECT_EQ(8, manager.GetMiniGameState());
    };
    {
        SCOPED_TRACE("the 60:60 tie-breaker ends the show without a score screen");
        startAndOpen(MiniGameManager::MODE_SHOW, {kPlayable});
        // The show was started with a single name, so the fifteen games before it are supplied by
        // hand: 60:60, with the running game as the open sixteenth.
        std::vector<ShowResult> results = ShowRulesResults(TiedAfterFifteen(), 15);
        results.push_back({kPlayable, ShowResult::UNDECIDED});
        SetResults(results);
        toTitleCard();
        EXPECT_EQ(IntroCard::TIE_BREAKER, manager.GetIntroLogo().GetGameNumber());
        EXPECT_TRUE(manager.IsTieBreakerRunning());
        // The decision lands in the result that carries the running game's name, here entry 15.
        manager.RecordDecision(1);
        EXPECT_EQ(1, manager.GetResults()[15].decision);
        manager.GetRunningMiniGame()->SetRunState(MiniGame::RUN_STATE_FINISHED);
        // The first update takes in the finished game; the second would bring up the score screen
        // in the middle of a show, but after a tie-breaker it ends the show instead.
        manager.Update(0.0f);
        EXPECT_EQ(5, manager.GetMiniGameState());
        manager.Update(0.0f);
        EXPECT_FALSE(manager.IsScoreScreenShown());
        EXPECT_TRUE(manager.IsShowEndRequested());
        EXPECT_EQ(6, manager.GetMiniGameState());
        manager.ClearShowEndRequest();
    }
    {
        SCOPED_TRACE("the end of a practice game ends the show");
        startAndOpen(MiniGameManager::MODE_PRACTICE, {kPlayable});
        toTitleCard();
        EXPECT_EQ(IntroCard::NEXT_GAME, manager.GetIntroLogo().GetGameNumber());
        manager.GetRunningMiniGame()->SetRunState(MiniGame::RUN_STATE_FINISHED);
        // In practice a single update leads from the finished game to the end of the show, with no
        // step in between.
        manager.Update(0.0f);
        EXPECT_EQ(6, manager.GetMiniGameState());
        EXPECT_TRUE(manager.IsShowEndRequested());
        EXPECT_TRUE(manager.GetResults().empty());
        manager.ClearShowEndRequest();
    }
    {
        SCOPED_TRACE("a try-out starts the same game again");
        startAndOpen(MiniGameManager::MODE_SHOW, {kPlayable, "Game2MiniGame"});
        toTitleCard();
        EXPECT_EQ(1, manager.GetIntroLogo().GetGameNumber());
        // A try-out does not count as played: the same game loads again, the queue keeps its next
        // name and the game counter stays at 0.
        manager.GetRunningMiniGame()->SetTryout(true);
        manager.GetRunningMiniGame()->SetRunState(MiniGame::RUN_STATE_FINISHED);
        manager.Update(0.0f);
        EXPECT_EQ(MiniGameManager::STATE_LOADING_MINIGAME, manager.GetState());
        EXPECT_EQ(0, manager.GetMiniGameState());
        EXPECT_STREQ(kPlayable, manager.GetCurrentName().GetCString());
        EXPECT_EQ(std::vector<String>{"Game2MiniGame"}, manager.GetShowQueue());
        EXPECT_EQ(0u, manager.GetGameCounter());
        EXPECT_FALSE(manager.IsShowEndRequested());
    }
    // The last block leaves a game loading, so it is ended here before the state is checked.
    manager.ExitMiniGame();
    EXPECT_EQ(MiniGameManager::RUN_STATE_NONE, manager.GetMiniGameState());
}
TEST_F(ShowRulesTest, TheScoreScreenIsTheManagersOwnFromTheStart)
{
    // No Init here: the screen is there before it, and it is the one a game of the show ends on.
    MiniGameManager& manager = Manager();
    // The reference is taken before any show starts and compared by address at the end, so
    // replacing the screen on the way would be noticed.
    ScoreScreen& score = manager.GetScoreScreen();
    EXPECT_FALSE(score.IsNextGameRequested());
    manager.SetModeAlone(MiniGameManager::MODE_SHOW);
    manager.StartShow({kPlayable, "Game2MiniGame"});
    manager.Update(0.0f);
    manager.Update(0.0f);
    ASSERT_NE(nullptr, manager.GetRunningMiniGame());
    manager.GetRunningMiniGame()->SetRunState(MiniGame::RUN_STATE_FINISHED);
    // One update takes in the finished game and the next opens the score screen, since another
    // game is still queued and nobody has passed 60.
    manager.Update(0.0f);
    manager.Update(0.0f);
    EXPECT_TRUE(manager.IsScoreScreenShown());
    EXPECT_EQ(&score, HotspotManager::GetInstance()->GetActiveElement());
    manager.ExitMiniGame();
}

TEST_F(ShowRulesTest, RenderPassesGoToTheRunningMiniGameOnly)
{
    MiniGameManager& manager = Manager();
    manager.SetMode(MiniGameManager::MODE_PRACTICE);
    manager.StartShow({kPlayable});
    // Calls the manager's five drawing methods in the order the expected list has them; RenderView
    // is the one that reaches the game's RenderEffects.
    const auto renderAll = [&manager] {
        manager.RenderOffscreen();
        manager.RenderScene();
        manager.RenderView();
        manager.DrawOverlay();
        manager.PostRender();
    };
    // The unchecked cast holds because the playable name is registered for this class alone.
    auto* game = static_cast<ShowRulesMiniGame*>(manager.GetRunningMiniGame());
    ASSERT_NE(nullptr, game);
    renderAll(); // still loading: the manager is not active yet
    EXPECT_TRUE(game->passes.empty());
    manager.Update(0.0f);
    manager.Update(0.0f);
    const std::vector<std::string> running = {"offscreen", "scene", "effects", "overlay", "post"};
    // Goes through run states on both sides of the running one. Only 3 lets the passes through,
    // and the same state makes IsMiniGameRunning true.
    for (std::int32_t runState : {0, 1, 2, 3, 4, 5, 6, 7, 8})
    {
        game->passes.clear();
        game->SetRunState(runState);
        renderAll();
        EXPECT_EQ(runState == 3 ? running : std::vector<std::string>{}, game->passes) << runState;
        EXPECT_EQ(runState == 3, manager.IsMiniGameRunning()) << runState;
    }
}

TEST_F(ShowRulesTest, TheViewTurnsGreyWhileLoadingOnlyOnceTheTitleCardHasPlayed)
{
    MiniGameManager& manager = Manager();
    manager.SetMode(MiniGameManager::MODE_PRACTICE);
    manager.StartShow({kPlayable});
    manager.Update(0.0f);
    manager.Update(0.0f);
    MiniGame& game = *manager.GetRunningMiniGame();
    IntroLogo& logo = manager.GetIntroLogo();
    // Sets the run state, forgets the device calls recorded so far, draws the view once and
    // returns just the clears, so setup calls cannot slip into the comparison.
    const auto viewClears = [&manager, &game](std::int32_t runState) {
        game.SetRunState(runState);
        ClearCalls();
        manager.RenderView();
        return Calls("IDirect3DDevice9::Clear");
    };
    // The flags 7 are 1 + 2 + 4: colour target, depth buffer and stencil are cleared together, to
    // depth 1 and stencil 0. The colours are written as alpha, red, green and blue.
    const std::string black = "IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF000000, 1, 0)";
    const std::string grey = "IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFFCCCCCC, 1, 0)";

    // A card that never played (here let go before it could) leaves the loading view black.
    logo.Unload();
    ASSERT_EQ(IntroLogo::STATE_IDLE, logo.GetState());
    for (std::int32_t runState : {1, 2})
        EXPECT_EQ(std::vector<std::string>{black}, viewClears(runState)) << runState;

    // Played to its end and let go by the start sequence, it leaves the view grey until the game runs.
    logo.LoadIntro(kPlayable, 0);
    // The limit of 1000 frames of 0.1 s stops the loop after 100 s of show time if the start
    // sequence gets stuck; the check behind it then reports the step.
    for (std::int32_t frame = 0; frame < 1000 && manager.GetStartStep() < MiniGameManager::START_STEP_TUTORIAL; ++frame)
        manager.Update(0.1f);
    ASSERT_EQ(MiniGameManager::START_STEP_TUTORIAL, manager.GetStartStep());
    EXPECT_EQ(IntroLogo::STATE_IDLE, logo.GetState());
    // The black clear still comes first and the grey one is laid over it.
    for (std::int32_t runState : {1, 2})
        EXPECT_EQ((std::vector<std::string>{black, grey}), viewClears(runState)) << runState;
    // Run state 0 gets no grey even after the card has played, so the grey depends on the run
    // state as well.
    EXPECT_EQ(std::vector<std::string>{black}, viewClears(0));
}

TEST_F(ShowRulesTest, TeamListsAndOpponents)
{
    MiniGameManager& manager = Manager();
    // With no entry in the list the read-outs fall back to null, an empty name and outfit 0.
    EXPECT_EQ(nullptr, manager.GetCurrentListEntry(1));
    EXPECT_TRUE(manager.GetCurrentCharacterName(1).IsEmpty());
    EXPECT_EQ(0, manager.GetCurrentOutfit(1));
    manager.SetPlayers(nullptr, nullptr);
    EXPECT_TRUE(manager.HasNoPlayers());
    for (const char* id : {"HipGuy", "SchoolTeacher", "HippyGirl"})
    {
        PlayerListEntry member;
        member.characterId = id;
        member.outfit = 2;
        manager.AddToPlayerList(member, 0);
    }
    // Three members were added, and the first one added is the current one.
    EXPECT_STREQ("HipGuy", manager.GetCurrentCharacterName(0).GetCString());
    EXPECT_EQ(2, manager.GetCurrentOutfit(0));
    // Sides are numbered 0 and 1; asking for side 2 gives null, while adding to it is refused with
    // a log line.
    EXPECT_EQ(nullptr, manager.GetCurrentListEntry(2));
    EXPECT_FALSE(manager.HasNoPlayerLists());
    EXPECT_TRUE(manager.HasNoTeamList2());
    {
        CapturedLog log;
        manager.AddToPlayerList(PlayerListEntry(), 2);
        EXPECT_TRUE(log.Contains("MiniGameManager: no player list for side 2\n")) << "refused, and said so";
        EXPECT_TRUE(manager.HasNoTeamList2());
    }
    manager.ClearPlayerLists();

    Player first(nullptr, nullptr, 0);
    Player second(nullptr, nullptr, 1);
    manager.SetPlayers(&first, &second);
    EXPECT_EQ(&second, manager.GetOpponent(&first));
    EXPECT_EQ(&first, manager.GetOpponent(&second));
    EXPECT_FALSE(manager.HasNoPlayers());
    // The two players are locals and die before the fixture's destructor runs, so the manager has
    // to let go of them here.
    manager.SetPlayers(nullptr, nullptr);
}
} // namespace
