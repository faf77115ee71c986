// The shuffleboard in the driver: a scripted player one's practice inning against the computer writes the
// same transcript in two runs of one seed; the autoplayer against the computer plays four innings (and
// at most a bounded number of tie-breaking innings) to the end; two autoplayers finish a practice inning.
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
constexpr const char* kShuffleRunGame = "ShuffleboardMiniGame";

std::string ShuffleRunTail(const std::string& transcript)
{
    return transcript.substr(transcript.size() - std::min<std::size_t>(transcript.size(), 600));
}
} // namespace

TEST(ShuffleboardRunTest, AScriptedPlayersPracticeAgainstTheComputerRepeatsForOneSeed)
{
    MiniGameRunOptions options;
    options.game = kShuffleRunGame;
    options.seed = 31;
    options.tryout = true;
    options.renderEvery = 16;
    // Player one aims a little left of the middle, starts the power bar half a second into each aim and
    // pushes two thirds of a second later; the computer's shots are watched in fast-forward.
    const std::string once = PlayScriptedRunTwice(options, "shuffle",
                                                  "on \"minigame enters AI AIMING\" every after 2 action 0x40574002 0 1\n"
                                                  "on \"minigame enters AIMING\" every after 1 action 0x40564000 0 600 for 100\n"
                                                  "on \"minigame enters AIMING\" every after 30 action 0x40574019 0 1\n"
                                                  "on \"minigame enters POWERBAR\" every after 40 action 0x40574018 0 1\n");
    // One inning of eight alternating shots, player one first.
    EXPECT_EQ(CountInTranscript(once, " shuffleboard shot 0 "), 4);
    EXPECT_EQ(CountInTranscript(once, " shuffleboard shot 1 "), 4);
    EXPECT_LT(once.find(" shuffleboard shot 0 "), once.find(" shuffleboard shot 1 "));
    EXPECT_EQ(CountInTranscript(once, " shuffleboard inning 1 score "), 1);
    EXPECT_EQ(CountInTranscript(once, " shuffleboard inning 2"), 0);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

// A shot takes at most 30 s (a slow aim, a full push sliding 12 s, the 7 s of its result); four innings of
// eight shots and, allowed here, two tie-breaking innings; intro and close take under 30 s.
TEST(ShuffleboardRunTest, TheAutoplayerAgainstTheComputerEndsWithinFourInningsAndTwoMore)
{
    constexpr int kMostInnings = 4 + 2;
    MiniGameRunOptions options;
    options.game = kShuffleRunGame;
    options.seed = 5;
    options.difficulty = 2;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 32;
    options.maxFrames = static_cast<std::int64_t>((kMostInnings * 8 * 30.0 + 30.0) * 60.0);
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    const std::string transcript = PlayRunTranscript(options, status);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver) << ShuffleRunTail(transcript);
    const std::int32_t innings = CountInTranscript(transcript, " shuffleboard inning ") / 2;
    EXPECT_GE(innings, 4);
    EXPECT_LE(innings, kMostInnings);
    EXPECT_EQ(CountInTranscript(transcript, " shuffleboard shot "), innings * 8);
    // Discs past the far dead line are watched in the close-up.
    EXPECT_GT(CountInTranscript(transcript, " minigame enters DISC CLOSEUP"), 0);
    EXPECT_NE(transcript.find(" minigame over winner "), std::string::npos);
}

TEST(ShuffleboardRunTest, TwoAutoplayersFinishAPracticeInning)
{
    MiniGameRunOptions options;
    options.game = kShuffleRunGame;
    options.seed = 8;
    options.tryout = true;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.second.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 0;
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    const std::string transcript = PlayRunTranscript(options, status);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver) << ShuffleRunTail(transcript);
    EXPECT_EQ(CountInTranscript(transcript, " shuffleboard shot "), 8);
    EXPECT_NE(transcript.find(" minigame over winner "), std::string::npos);
}
