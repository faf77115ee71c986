// The driver's library run in one process as the games' tests run it: each run leaves the process as it
// found it, so a second run of one seed writes the same transcript.
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/RunTestPlay.h"

#include "data/files/FileSystem.h"
#include "foundation/core/RandomGenerator.h"
#include "input/mappers/InputIds.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/RenderDevice.h"
#include "render/immediate/ImmediateDrawState.h"
#include "render/immediate/ImmediateRect.h"
#include "scene/queue/RenderQueue.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/RunInput.h"
#include "tools/minigamerun/RunTranscript.h"
#include "tools/sampleminigames/SampleQuizMiniGame.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Buzzes at once in every question and gives the first answer.
class BuzzAtOnceAutoPlayer final : public AutoPlayer
{
public:
    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        if (IsInState(view.game, SampleQuizMiniGame::QUESTION_STATE))
            input.Press(Player::ACTION_BUTTON);
        else if (IsInState(view.game, SampleQuizMiniGame::ANSWER_STATE))
            input.Press(SampleQuizMiniGame::ANSWER_ACTIONS[0]);
    }
};
} // namespace

TEST(MiniGameRunTest, TwoRunsOfOneSeedInOneProcessWriteTheSameTranscript)
{
    MiniGameRunOptions options;
    options.game = "SampleQuiz01MiniGame";
    options.seed = 11;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 4;
    MiniGameRunStatus first = MiniGameRunStatus::FrameBound;
    MiniGameRunStatus second = MiniGameRunStatus::FrameBound;
    const std::string once = PlayRunTranscript(options, first);
    const std::string again = PlayRunTranscript(options, second);
    EXPECT_EQ(first, MiniGameRunStatus::GameOver);
    EXPECT_EQ(second, MiniGameRunStatus::GameOver);
    EXPECT_EQ(once, again);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

TEST(MiniGameRunTest, AnUnknownGameIsRefusedWithTheRegisteredNamesAndTheCallersShortcutsComeBack)
{
    FileSystem& files = *FileSystem::GetInstance();
    files.AddShortcut("[PP]", "/the/callers/data");
    {
        MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
        MiniGameRunOptions options;
        options.game = "NoSuchMiniGame";
        std::string error;
        EXPECT_FALSE(run.Load(options, error));
        EXPECT_NE(error.find("Factory: could not create \"NoSuchMiniGame\""), std::string::npos);
        EXPECT_NE(error.find("SampleAction01MiniGame (sample)"), std::string::npos);
        EXPECT_EQ(run.GetGame(), nullptr);
    }
    EXPECT_STREQ(files.ResolvePath("[PP]/x").GetCString(), "\\the\\callers\\data\\x");
    files.RemoveShortcut("[PP]");
}

TEST(MiniGameRunTest, AStepwiseRunPlaysASideByATestsOwnPlayer)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    MiniGameRunOptions options;
    options.game = "SampleQuiz02MiniGame";
    options.renderEvery = 0;
    std::string error;
    ASSERT_TRUE(run.Load(options, error)) << error;
    run.SetAutoPlayer(0, std::make_unique<BuzzAtOnceAutoPlayer>());
    std::ostringstream transcript;
    run.Begin(transcript);
    std::int32_t answersByPlayerOne = 0;
    while (run.Step())
    {
        const auto& game = dynamic_cast<const SampleQuizMiniGame&>(*run.GetGame());
        answersByPlayerOne += IsInState(game, SampleQuizMiniGame::ANSWER_STATE) && game.GetAnsweringPlayer() == 0 ? 1 : 0;
    }
    EXPECT_EQ(run.Finish(), MiniGameRunStatus::GameOver);
    EXPECT_EQ(answersByPlayerOne, 3) << "player one buzzed first in each of the three questions";
    EXPECT_NE(transcript.str().find(" summary frames "), std::string::npos);
}

// The games' screen-space drawing (the HUD's rectangles, the debug text) goes through the immediate
// drawing that the engine starts with its managers: the run's screen starts and stops it the same way.
TEST(MiniGameRunTest, TheScreenDrawsImmediatePrimitivesWhileTheRunLives)
{
    {
        MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
        ASSERT_NE(ImmediateDrawState::Get(), nullptr);
        IDirect3DDevice9& device = *RenderDevice::GetInstance()->GetDevice();
        device.RecordUserPrimitives(true);
        RenderDevice::GetInstance()->BeginScene();
        ImmediateDrawColoredRect(0.0f, 0.0f, 16.0f, 16.0f, Color32(0xFFFFFFFFu));
        RenderDevice::GetInstance()->EndScene();
        EXPECT_EQ(device.GetUserPrimitiveDraws().size(), 1u);
        device.RecordUserPrimitives(false);
    }
    EXPECT_EQ(ImmediateDrawState::Get(), nullptr) << "stopped with the run's screen";
}

TEST(MiniGameRunTest, EveryFrameIsMarkedInOrderOnTheScreenAsked)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder(), MiniGameRunScreen{1920, 1080});
    const D3DPRESENT_PARAMETERS screen = RenderDevice::GetInstance()->GetDevice()->GetPresentParameters();
    EXPECT_EQ(screen.BackBufferWidth, 1920u);
    EXPECT_EQ(screen.BackBufferHeight, 1080u);
    MiniGameRunOptions options;
    options.game = "SampleAction01MiniGame";
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 8;
    std::string error;
    ASSERT_TRUE(run.Load(options, error)) << error;
    std::vector<MiniGameFrameMark> marks;
    std::size_t inlineWork = 0;
    bool working = false;
    run.SetFrameMarks([&](MiniGameFrameMark mark) {
        if (mark == MiniGameFrameMark::InlineWorkBegins || mark == MiniGameFrameMark::InlineWorkEnds)
        {
            EXPECT_EQ(working, mark == MiniGameFrameMark::InlineWorkEnds) << "inline work begins and ends in turn";
            working = mark == MiniGameFrameMark::InlineWorkBegins;
            inlineWork += working ? 1 : 0;
            return;
        }
        marks.push_back(mark);
    });
    std::ostringstream transcript;
    EXPECT_EQ(run.Play(transcript), MiniGameRunStatus::GameOver);
    ASSERT_EQ(marks.size(), static_cast<std::size_t>(run.GetFrame()) * 3);
    for (std::size_t i = 0; i < marks.size(); ++i)
        ASSERT_EQ(marks[i], static_cast<MiniGameFrameMark>(i % 3)) << "mark " << i;
    EXPECT_GT(inlineWork, 0u) << "the voice-overs' sound files load on the asset loader's thread in the program";
    EXPECT_FALSE(working);
}

// A frame draws what it queued, as the program's frames do, and not again what earlier frames queued: those
// items point at what the game may have freed since, and they would fill the queue for good.
TEST(MiniGameRunTest, EachFrameDrawsWhatItQueuedOnly)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    MiniGameRunOptions options;
    options.game = "SampleAction01MiniGame";
    options.first.kind = MiniGameSide::Kind::Auto;
    std::string error;
    ASSERT_TRUE(run.Load(options, error)) << error;
    std::vector<std::size_t> queued;
    run.SetFrameMarks([&](MiniGameFrameMark mark) {
        if (mark == MiniGameFrameMark::FrameEnds)
            queued.push_back(RenderQueue::GetCurrent()->GetItemCount());
    });
    std::ostringstream transcript;
    run.Begin(transcript);
    // The intro's wide shot: the same stage and characters in every frame.
    while (run.GetFrame() < 200 && run.Step())
    {
    }
    ASSERT_EQ(queued.size(), 200u);
    EXPECT_GT(queued[10], 0u);
    EXPECT_EQ(queued[199], queued[10]);
}

// Every frame a run can reach, and some far beyond, is stamped as printf's "%06lld %.4f " stamps it.
TEST(MiniGameRunTest, TranscriptLinesAreStampedAsPrintfStampsThem)
{
    std::vector<std::int64_t> frames;
    for (std::int64_t frame = 0; frame <= 4 * MiniGameRunOptions::DEFAULT_MAX_FRAMES; ++frame)
        frames.push_back(frame);
    for (const std::int64_t frame : {999999LL, 1000000LL, 123456789LL, 98765432109LL})
        frames.push_back(frame);
    for (const std::int64_t frame : frames)
    {
        char expected[64];
        std::snprintf(expected, sizeof(expected), "%06lld %.4f ", static_cast<long long>(frame),
                      static_cast<double>(frame) * (1.0 / 60.0));
        ASSERT_EQ(RunTranscript::Stamp(frame), expected) << frame;
    }
}

TEST(MiniGameRunTest, BothSidesMoveTheOneMouseThatTheGesturesRead)
{
    InputMapperHeldActions held;
    RunSideInput first(held, 0);
    RunSideInput second(held, 1);
    second.SetMotion(120.0f, -4.0f);
    EXPECT_EQ(held.GetValue(InputIds::MOUSE_MOTION_X, -1, 0), 120.0f) << "player two's pull reaches the gestures";
    first.SetMotion(5.0f, 1.0f);
    EXPECT_EQ(held.GetValue(InputIds::MOUSE_MOTION_X, -1, 0), 125.0f);
    EXPECT_EQ(held.GetValue(InputIds::MOUSE_MOTION_Y, -1, 0), -3.0f);
}

// In the true-or-false quiz only a wrong answer scores, in the estimation quiz only the nearer estimate,
// in the answer-picking quiz only a wrong pick of the other: autoplayers as sure as the medium or hard
// computer tie question after question for the whole frame bound. They play at the easy computer's
// rate, so a game ends within a few dozen questions (at most 20 s a statement, 30 s an estimate, 5
// minutes for this seed's answer-picking game, which took 11 before; 30 s of intro and end).
TEST(MiniGameRunTest, AutoplayersEndTheQuizzesWhereOnlyADifferenceScores)
{
    struct Quiz
    {
        const char* game;
        std::uint32_t seed;
        std::int32_t difficulty;
        MiniGameSide::Kind second;
        double seconds;
    };
    for (const Quiz& quiz : {Quiz{"StimmtsMiniGame", 15, 1, MiniGameSide::Kind::Auto, 15.0 * 20.0},
                             Quiz{"SchaetzenMiniGame", 12, 1, MiniGameSide::Kind::Auto, 8.0 * 30.0},
                             Quiz{"WerWeissMehrMiniGame", 1, 2, MiniGameSide::Kind::Computer, 5.0 * 60.0}})
    {
        SCOPED_TRACE(quiz.game);
        MiniGameRunOptions options;
        options.game = quiz.game;
        options.seed = quiz.seed;
        options.difficulty = quiz.difficulty;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.second.kind = quiz.second;
        options.renderEvery = 0;
        options.maxFrames = static_cast<std::int64_t>((quiz.seconds + 30.0) * 60.0);
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        const std::string transcript = PlayRunTranscript(options, status);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver) << transcript.substr(transcript.rfind(" summary "));
    }
}

// A game may draw from the engine's generator when it is made (the word-sorting quiz picks who starts):
// the run seeds before, so whatever drew before it does not change the game.
TEST(MiniGameRunTest, WhatDrewBeforeARunDoesNotChangeIt)
{
    std::vector<std::string> transcripts;
    for (const std::uint32_t earlier : {1u, 2u, 3u, 4u})
    {
        MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
        MiniGameRunOptions options;
        options.game = "SortierenMiniGame";
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 0;
        g_randomGenerator->SetSeed(earlier);
        g_randomGenerator->GetIndex(2);
        std::string error;
        ASSERT_TRUE(run.Load(options, error)) << error;
        std::ostringstream transcript;
        run.Begin(transcript);
        while (run.GetFrame() < 1000 && run.Step())
        {
        }
        transcripts.push_back(transcript.str());
    }
    EXPECT_NE(transcripts[0].find(" sort turn "), std::string::npos);
    for (const std::string& transcript : transcripts)
        EXPECT_EQ(transcript, transcripts[0]);
}
