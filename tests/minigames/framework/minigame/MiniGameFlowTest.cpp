// The standard states of every minigame, the frame update with its fixed steps, fast-forward, skips,
// ready-up and moods, and the end of a game, driven frame by frame on virtual time.
#include "audio/engine/SoundEngine.h"
#include "audio/voice/VoiceApparatus.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "minigames/framework/MiniGameVoiceOverWorld.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"
#include "ui/hud/HudPlayer.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace
{
using MiniGameFlowTest = MiniGameFixture;
} // namespace

TEST_F(MiniGameFlowTest, FixedStepsRunOnTheScaledFrameTimeAndKeepTheRest)
{
    struct Case
    {
        bool fastForward;
        float frame;
        std::int32_t steps;
        // A second frame of 0.011 s (0.044 s fast) shows what was kept: about 0.0067 s (0.01 s fast).
        std::int32_t stepsAfterFollowUp;
    };
    for (const Case& test : {Case{false, 0.04f, 2, 3}, Case{true, 0.04f, 9, 12}, Case{false, 0.011f, 0, 1}})
    {
        // A new game for each case, so neither the step count nor the kept time carries over.
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        game->Begin();
        if (test.fastForward)
        {
            game->ShowSkipHint(true);
            m_input->Set(MiniGame::ACTION_SKIP, 0, 1.0f);
            // A frame of no length handles the skip without adding time, so the step count is
            // still zero when the measured frame starts.
            game->Update(0.0f);
            // Released before the measured frames, so that they run without further skip input.
            m_input->ReleaseAll();
            ASSERT_TRUE(game->IsFastForward());
        }
        game->Update(test.frame);
        EXPECT_EQ(game->fixedSteps, test.steps) << test.frame << (test.fastForward ? " fast" : "");
        game->Update(0.011f);
        EXPECT_EQ(game->fixedSteps, test.stepsAfterFollowUp) << test.frame << (test.fastForward ? " fast" : "");
    }
}

TEST_F(MiniGameFlowTest, TheIntroReachesReadyUpByItsEvents)
{
    struct Case
    {
        const char* name;
        // Takes the fixture as well as the game, since a lambda without captures has no other way
        // to reach Press.
        void (*drive)(MiniGameFixture&, ScriptedMiniGame&);
        std::vector<std::string> path;
    };
    // Only the camera finishing first leads through RULES. A skip takes the same states as
    // voice-overs that run out, so the path alone does not tell those two apart; the next test
    // checks how quickly the skip acts.
    const Case cases[] = {
        {"voice-overs end", [](MiniGameFixture&, ScriptedMiniGame&) {},
         {"INTRO", "INTRO WIDESHOT", "READY UP"}},
        {"camera ends first",
         [](MiniGameFixture&, ScriptedMiniGame& game) { game.PostEvent(MINIGAME_EVENT_INTRO_CAMERA_FINISHED); },
         {"INTRO", "RULES", "INTRO WIDESHOT", "READY UP"}},
        {"skipped", [](MiniGameFixture& fixture, ScriptedMiniGame& game) { fixture.Press(game, MiniGame::ACTION_SKIP, 0); },
         {"INTRO", "INTRO WIDESHOT", "READY UP"}},
    };
    for (const Case& test : cases)
    {
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        // EnteredStates reads the whole log, so it must be empty before Begin enters INTRO.
        m_log.Clear();
        game->Begin();
        EXPECT_EQ(Variable(*game->GetHudPlayer(1), "isIntroSkippable"), "true") << test.name;
        test.drive(*this, *game);
        // The 20 seconds are virtual, at most 320 frames, and leave room for the case that waits
        // for the voice-overs to end.
        ASSERT_TRUE(RunUntilState(*game, "READY UP", 20.0f)) << test.name;
        EXPECT_EQ(EnteredStates(), test.path) << test.name;
        EXPECT_THAT(game->diary, Contains("scene SCENE_INTRO")) << test.name;
        EXPECT_THAT(game->diary, Contains("scene SCENE_READY_UP")) << test.name;
        EXPECT_THAT(game->diary, Contains("ready up")) << test.name;
        EXPECT_EQ(Variable(*game->GetHudPlayer(1), "isIntroSkippable"), "false") << test.name;
    }
}

TEST_F(MiniGameFlowTest, ASkipDuringTheIntroReachesReadyUpInTheNextFrameWithoutVoiceOvers)
{
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    game->Begin();
    game->Update(FRAME);
    // More than one voice-over entry has to be waiting or speaking here, or the low counts after
    // the skip would prove nothing.
    EXPECT_GT(game->GetVoiceApparatus().GetQueueLength() + game->GetVoiceApparatus().GetActiveCount(), 1u);
    Press(*game, MiniGame::ACTION_SKIP, 0);
    // The press only posts the event; it is handled in the following frame, so the state has not
    // changed yet.
    EXPECT_EQ(game->CurrentState(), "INTRO");
    // This single update takes the game through INTRO WIDESHOT as well and on to READY UP.
    game->Update(FRAME);
    EXPECT_EQ(game->CurrentState(), "READY UP");
    // Only the intro's event stays queued.
    EXPECT_EQ(game->GetVoiceApparatus().GetActiveCount(), 0u);
    EXPECT_EQ(game->GetVoiceApparatus().GetQueueLength(), 1u);
    // No skip hint was shown, so the skip moves the intro on without starting fast-forward.
    EXPECT_FALSE(game->IsFastForward());
}

// With frames of 0.0625 s, the press frame and seven more reach 0.5 s, and the ninth frame handles
// the event. The measured time is therefore 0.5625 s, the minimum time plus one frame.
TEST_F(MiniGameFlowTest, TheReadyUpEndsHalfASecondAfterTheLastPlayerIsReady)
{
    struct Case
    {
        const char* name;
        bool secondIsComputer;
        // Frames between the presses of player 1 and player 2 (none for the computer).
        std::int32_t framesBetween;
    };
    for (const Case& test : {Case{"human pair", false, 2}, Case{"against the computer", true, 0}})
    {
        // Set on each pass, because both cases share the fixture's second player.
        m_second.SetComputer(test.secondIsComputer);
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        game->Begin();
        Press(*game, MiniGame::ACTION_SKIP, 0);
        game->Update(FRAME);
        ASSERT_EQ(game->CurrentState(), "READY UP") << test.name;
        Press(*game, Player::ACTION_CONFIRM, 0);
        // These frames lie between the two presses. If the wait ran from the first press, the time
        // measured from the second would come out too short.
        for (std::int32_t frame = 0; frame < test.framesBetween; ++frame)
            game->Update(FRAME);
        if (!test.secondIsComputer)
            Press(*game, Player::ACTION_CONFIRM, 1);
        // The press frame counts; the event is posted in the frame that reaches 0.5 s and handled in
        // the next.
        float sinceLastPress = FRAME;
        // The limit of two seconds ends the loop if the state never changes; the state check below
        // then fails.
        while (game->CurrentState() == "READY UP" && sinceLastPress < 2.0f)
        {
            game->Update(FRAME);
            sinceLastPress += FRAME;
        }
        EXPECT_EQ(game->CurrentState(), ScriptedMiniGame::PLAY_STATE) << test.name;
        EXPECT_FLOAT_EQ(sinceLastPress, MiniGame::READY_UP_MIN_TIME + FRAME) << test.name;
        EXPECT_FALSE(game->GetReadyUpHud()->IsVisible()) << test.name;
    }
}

TEST_F(MiniGameFlowTest, SkipsFastForwardOnlyWhileTheHintShowsAndCountOnlyBeforeTheFirstReadyUp)
{
    // Sixty seconds of play keep the game's own state running through the whole test.
    std::unique_ptr<ScriptedMiniGame> game = MakeGame(60.0f);
    game->Begin();
    // A skip without the hint: the event and the count, no fast-forward.
    Press(*game, MiniGame::ACTION_SKIP, 0);
    EXPECT_FALSE(game->IsFastForward());
    // The skip before the first ready-up is counted; the count must still be 1 after the later
    // skip during play.
    EXPECT_EQ(m_save.ints["numOfIngameSkips"], 1);
    game->Update(FRAME);
    ASSERT_EQ(game->CurrentState(), "READY UP");
    Press(*game, Player::ACTION_CONFIRM, 0);
    ASSERT_TRUE(RunUntilState(*game, ScriptedMiniGame::PLAY_STATE, 1.0f));

    // From here a skip may start fast-forward, because the hint is showing.
    game->ShowSkipHint(true);
    Press(*game, MiniGame::ACTION_SKIP, 0);
    EXPECT_TRUE(game->IsFastForward());
    // Once fast-forward runs, it is no longer on offer.
    EXPECT_FALSE(game->IsFastForwardAvailable());
    EXPECT_EQ(m_fastForward.begins, 1);
    EXPECT_EQ(m_save.ints["numOfIngameSkips"], 1);
    // The baselines are taken after the press, so its own frame stays out of the differences.
    const std::int32_t updates = game->gameUpdates;
    const std::int32_t steps = game->fixedSteps;
    game->Update(0.05f);
    // Fast-forward multiplies the fixed steps, not the game's frame update, which still runs once.
    EXPECT_EQ(game->gameUpdates, updates + 1);
    // 0.05 s at four times speed is 0.2 s, or twelve steps of 1/60 s. A rest kept from earlier
    // frames is less than one step, so it does not change the count.
    EXPECT_EQ(game->fixedSteps - steps, 12);

    // Holding skip posts the event in every frame but starts fast-forward once.
    m_log.Clear();
    m_input->Set(MiniGame::ACTION_SKIP, 0, 1.0f);
    game->Update(FRAME);
    game->Update(FRAME);
    m_input->ReleaseAll();
    // Events are handled in the frame after they are posted, so the second held frame's event
    // needs this extra update.
    game->Update(FRAME);
    std::int32_t handled = 0;
    for (const std::string& message : m_log.Messages())
        handled += message == "Handling event: MINIGAME_EVENT_SKIP" ? 1 : 0;
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(m_fastForward.begins, 1);

    MiniGameVoiceOverWorld voiceOvers;
    // The game is already fast-forwarding, but the voice-over world answers for the manager's
    // running minigame, and none has been set yet.
    EXPECT_FALSE(voiceOvers.IsFastForwarding());
    Manager().SetRunningMiniGame(game.get());
    EXPECT_TRUE(voiceOvers.IsFastForwarding());
    // Hiding the hint ends fast-forward within the call; no update is needed before the checks.
    game->ShowSkipHint(false);
    EXPECT_FALSE(voiceOvers.IsFastForwarding());
    EXPECT_FALSE(game->IsFastForward());
    EXPECT_EQ(m_fastForward.ends, 1);
    const std::int32_t normalSteps = game->fixedSteps;
    game->Update(0.05f);
    // Back at normal speed, the same 0.05 s frame holds three steps instead of twelve.
    EXPECT_EQ(game->fixedSteps - normalSteps, 3);
}

// A lead of two points relaxes the leader and stresses the other player; a lead of one leaves both
// normal. The cases cover both directions.
TEST_F(MiniGameFlowTest, MoodsFollowThePointsLead)
{
    struct Case
    {
        std::int32_t first;
        std::int32_t second;
        std::int32_t firstMood;
        std::int32_t secondMood;
    };
    // One game serves all the cases, so 4:3 straight after 3:5 also checks that the moods return
    // to normal.
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    game->Begin();
    for (const Case& test : {Case{5, 3, MiniGame::MOOD_RELAXED, MiniGame::MOOD_STRESSED},
                             Case{3, 5, MiniGame::MOOD_STRESSED, MiniGame::MOOD_RELAXED},
                             Case{4, 3, MiniGame::MOOD_NORMAL, MiniGame::MOOD_NORMAL},
                             Case{3, 4, MiniGame::MOOD_NORMAL, MiniGame::MOOD_NORMAL},
                             Case{0, 0, MiniGame::MOOD_NORMAL, MiniGame::MOOD_NORMAL}})
    {
        m_first.SetPoints(test.first);
        m_second.SetPoints(test.second);
        // The moods are worked out during the update, so new points show only after a frame.
        game->Update(FRAME);
        EXPECT_EQ(m_firstCharacter.GetMood(), test.firstMood) << test.first << ":" << test.second;
        EXPECT_EQ(m_secondCharacter.GetMood(), test.secondMood) << test.first << ":" << test.second;
    }
}

TEST_F(MiniGameFlowTest, TheEndingDecidesRecordsAndFinishes)
{
    struct Case
    {
        const char* name;
        std::int32_t first;
        std::int32_t second;
        // -1 leaves the decision to the points; 0 or 1 is a winner set by the game itself, which
        // overrides them.
        std::int32_t presetWinner;
        bool tryout;
        bool skipEnding;
        std::int32_t winner;
        const char* scene;
        // Seconds from GAME OVER to run state 4.
        float finishSeconds;
        // The result line's file (the host Tamo is player 2); none when the skip cuts it.
        const char* resultLine;
    };
    // The first two cases differ only in the preset: at 10:10 player 2 wins, unless the game has
    // named player 1. The try-out has a winner too, but shows the centre scene instead of a
    // winner's scene.
    const Case cases[] = {
        {"tie goes to player 2", 10, 10, -1, false, false, 1, "scene SCENE_WIN_PLAYER_TWO", 4.1f, "twin_01"},
        {"the game's winner holds", 10, 10, 0, false, false, 0, "scene SCENE_WIN_PLAYER_ONE", 4.1f, "pwin_"},
        {"player 1 leads", 5, 2, -1, false, true, 0, "scene SCENE_WIN_PLAYER_ONE", 0.0f, nullptr},
        {"try-out", 1, 4, -1, true, false, 1, "scene SCENE_CENTER", 4.1f, "probefin_01"},
    };
    for (const Case& test : cases)
    {
        // The manager is global, so the previous case's result must go before this one is added
        // and read as entry 0.
        Manager().ClearResults();
        Manager().SetCurrentName("FlowMiniGame");
        // The result carries the current name and starts undecided, so a recorded decision can be
        // told from an untouched one.
        Manager().AddResult({"FlowMiniGame", ShowResult::UNDECIDED});
        // Otherwise a result line spoken in an earlier case could satisfy this one.
        m_log.Clear();
        std::unique_ptr<ScriptedMiniGame> game = MakeGame(1.0f, test.first, test.second);
        game->presetWinner = test.presetWinner;
        game->SetTryout(test.tryout);
        PlayToGame(*game);
        // An ASSERT that fails inside PlayToGame leaves only that helper, so the state is asserted
        // here again before the test goes on.
        ASSERT_TRUE(RunUntilState(*game, "FINAL WIDESHOT", 2.0f)) << test.name;
        if (test.skipEnding)
        {
            Press(*game, MiniGame::ACTION_SKIP, 0);
            // The skip is posted in the pressed frame and takes effect in this one.
            game->Update(FRAME);
        }
        ASSERT_TRUE(RunUntilState(*game, "GAME OVER", 20.0f)) << test.name;
        float seconds = 0.0f;
        // Counted from the first sight of GAME OVER and capped at ten seconds, so a game that
        // hangs fails the checks below.
        while (game->GetRunState() != MiniGame::RUN_STATE_FINISHED && seconds < 10.0f)
        {
            game->Update(FRAME);
            seconds += FRAME;
        }
        EXPECT_EQ(game->GetWinner(), test.winner) << test.name;
        EXPECT_THAT(game->diary, Contains(test.scene)) << test.name;
        // 4.1 s is not a whole number of frames: the 66th frame is the first past it, at 4.125 s.
        // The tolerance of two frames, 0.125 s, covers this.
        EXPECT_NEAR(seconds, test.finishSeconds, 2.0f * FRAME) << test.name;
        EXPECT_TRUE(game->IsFinished()) << test.name;
        if (test.resultLine != nullptr)
        {
            EXPECT_TRUE(m_log.Contains(std::string("VoiceOvers/") + test.resultLine)) << test.name;
        }
        if (test.tryout)
        {
            // A try-out still names a winner, but the show's result stays undecided and no "win"
            // is written to the diary.
            EXPECT_EQ(ShowResult::UNDECIDED, Manager().GetResults()[0].decision) << test.name;
            EXPECT_THAT(game->diary, Not(Contains("win 1"))) << test.name;
        }
        else
        {
            // The decision is stored as the winner's index, 0 or 1, which makes the loser 1 minus
            // the winner.
            EXPECT_EQ(test.winner, Manager().GetResults()[0].decision) << test.name;
            EXPECT_THAT(game->diary, Contains("win " + std::to_string(test.winner))) << test.name;
            EXPECT_THAT(game->diary, Contains("lose " + std::to_string(1 - test.winner))) << test.name;
        }
    }
}

// GAME OVER already stopped every voice-over, and the voice-over timeline calls the end only once nothing
// speaks: the end just empties the queue.
TEST_F(MiniGameFlowTest, TheEndEmptiesTheVoiceOverQueueWithoutStoppingVoiceOversAgain)
{
    std::unique_ptr<ScriptedMiniGame> game = MakeGame(1.0f);
    PlayToGame(*game);
    ASSERT_TRUE(RunUntilState(*game, "GAME OVER", 20.0f));
    // Cleared after GAME OVER is entered, so the stopping done by that state does not count
    // against the end.
    m_log.Clear();
    for (float seconds = 0.0f; !game->IsFinished() && seconds < 10.0f; seconds += FRAME)
        game->Update(FRAME);
    // A game that had not finished would pass the check for the absent message without proving
    // anything.
    ASSERT_TRUE(game->IsFinished());
    EXPECT_TRUE(m_log.Contains("Clearing Events and VoiceOvers"));
    EXPECT_FALSE(m_log.Contains("RemoveAllVoiceOvers"));
}

// The winner's music is a track of the music table's group "minigame_end", whatever its file is called.
TEST_F(MiniGameFlowTest, TheWinnerSceneStartsATrackOfTheEndMusicGroup)
{
    // The file's name has nothing in common with the group's, so the track can be found only
    // through the group.
    m_music.LoadMusicFile("minigame_end", "[PP]/Common/Audio/Music/music_action.wav");
    {
        std::unique_ptr<ScriptedMiniGame> game = MakeGame(1.0f);
        PlayToGame(*game);
        // Drops what was logged before the ending, leaving the starts that the winner scene
        // causes.
        m_log.Clear();
        ASSERT_TRUE(RunUntilState(*game, "FINAL WIDESHOT", 2.0f));
        // The music manager gets a frame of its own after the scene has asked for the track,
        // before the log is checked.
        m_music.Update(FRAME);
    }
    EXPECT_FALSE(m_log.Contains("Unable to start music"));
    const std::vector<std::string> messages = m_log.Messages();
    // Only the start and the end of the message are compared, so the folder in between may be
    // written either way.
    EXPECT_THAT(messages, Contains(::testing::AllOf(::testing::StartsWith("Start Music: "),
                                                    ::testing::EndsWith("music_action.wav"))));
}

TEST_F(MiniGameFlowTest, DifficultyStaysInRangeAndTimersPostTheirNames)
{
    // Set before the game is made: the game takes the manager's difficulty, and 7 is cut to the
    // maximum.
    Manager().SetDifficulty(7);
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    EXPECT_EQ(game->GetDifficulty(), MiniGame::MAX_DIFFICULTY);
    // The valid value comes first, so the refused -1 and 3 must leave the minimum in place.
    game->SetDifficulty(0);
    game->SetDifficulty(-1);
    game->SetDifficulty(3);
    EXPECT_EQ(game->GetDifficulty(), MiniGame::MIN_DIFFICULTY) << "an out-of-range difficulty is refused";
    // The exact list shows that neither the refused values nor the initial one were reported. It
    // is checked before Begin, because scene changes write to the same diary.
    EXPECT_THAT(game->diary, ElementsAre("difficulty 0"));

    game->Begin();
    Timer* timer = game->CreateTimer();
    // The second frame, at 0.125 s, passes the 0.1 s and posts the timer's name; the third handles
    // it.
    timer->Start(0.1f, "MY_TIMER");
    m_log.Clear();
    game->Update(FRAME);
    game->Update(FRAME);
    game->Update(FRAME);
    EXPECT_TRUE(m_log.Contains("Handling event: MY_TIMER"));
}

TEST_F(MiniGameFlowTest, FastForwardPlaysItsSoundsAndHidingTheHintStopsTheLoop)
{
    SndlibStandIn::Restore();
    SoundEngine& engine = *SoundEngine::GetInstance();
    engine.Initialize(SoundEngine::DRIVER_SNDLIB, 1);
    {
        std::unique_ptr<ScriptedMiniGame> game = MakeGame(60.0f);
        // MakeGame does not load the sounds, so the test asks for them once the engine is running.
        game->LoadSounds();
        PlayToGame(*game);
        game->ShowSkipHint(true);
        Press(*game, MiniGame::ACTION_SKIP, 0);
        // 32 frames make two seconds, enough for the start sound to give way to the loop.
        for (std::int32_t frame = 0; frame < 32; ++frame)
            game->Update(FRAME);
        std::vector<std::string> started;
        for (const SndlibStandIn::PlayEvent& event : SndlibStandIn::GetPlayLog())
        {
            // Keeps the file name without its folder. With no separator, find_last_of gives npos,
            // and adding 1 wraps to 0, which keeps the whole name.
            if (event.kind == SndlibStandIn::EventKind::Start)
                started.push_back(event.file.substr(event.file.find_last_of("/\\") + 1));
        }
        EXPECT_THAT(started, ElementsAre("sfx_ffw_start.wav", "sfx_ffw_loop.wav"));

        // The loop must stop within this call, as no frame runs before the log is read again.
        game->ShowSkipHint(false);
        const std::vector<SndlibStandIn::PlayEvent> log = SndlibStandIn::GetPlayLog();
        // Fatal when empty, since back() on an empty vector is undefined.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().kind, SndlibStandIn::EventKind::End);
        EXPECT_THAT(log.back().file, ::testing::HasSubstr("sfx_ffw_loop"));
    }
    // The game went out of scope with the block above, so the engine shuts down after the game
    // that used its sounds.
    engine.Shutdown();
    SndlibStandIn::Restore();
}
