// The statement quiz in the driver: a scripted player one against the computer writes the same
// transcript in two runs of one seed, and the autoplayer against the computer plays to the end at each
// difficulty (in the tryout, to keep the run short) within the bound the rules give.
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

TEST(WerLuegtRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeed)
{
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("velmora_werluegt_run_" + std::to_string(getpid()) + ".script");
    // Player one buzzes half a second into the third answer of every round.
    std::ofstream(script, std::ios::trunc) << "on \"quiz statement 2\" every after 30 action 0x40574007 0 1\n";
    MiniGameRunOptions options;
    options.game = "WerLuegtMiniGame";
    options.seed = 5;
    options.difficulty = 0;
    options.first = {MiniGameSide::Kind::Script, script.string()};
    options.renderEvery = 8;
    MiniGameRunStatus status[2] = {MiniGameRunStatus::FrameBound, MiniGameRunStatus::FrameBound};
    std::int64_t frames = 0;
    const std::string once = PlayRunTranscript(options, status[0], &frames);
    const std::string again = PlayRunTranscript(options, status[1], &frames);
    std::filesystem::remove(script);
    EXPECT_EQ(status[0], MiniGameRunStatus::GameOver);
    EXPECT_EQ(status[1], MiniGameRunStatus::GameOver);
    EXPECT_EQ(once, again);
    EXPECT_NE(once.find(" quiz buzz 0"), std::string::npos);
    EXPECT_EQ(CountInTranscript(once, "sfx_buzzer_player1.wav"), CountInTranscript(once, " quiz buzz 0"));
    EXPECT_EQ(CountInTranscript(once, "sfx_buzzer_player2.wav"), CountInTranscript(once, " quiz buzz 1"));
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
    // The host's no-buzz share at Easy lets rounds pass without his buzz.
    EXPECT_LT(CountInTranscript(once, " quiz buzz 1"), CountInTranscript(once, " quiz round "));
}

// Every round either scores one point or passes without a buzz, so a tryout has 3 scoring rounds besides
// the silent ones its transcript shows. A round lasts at most 64 s: the question's
// voice-over (3 s for a missing recording) with its 1-s pause, ten answers of 5 s, then either the
// time-out's line or the 2-s buzz and the result's line, and the next round's line, each 3 s with a 1-s
// pause. Intro and end take less than 30 s more.
TEST(WerLuegtRunTest, TheAutoplayerAgainstTheComputerEndsTheTryoutWithinTheRulesBoundAtEachDifficulty)
{
    constexpr double kLongestRound = 64.0;
    constexpr double kIntroAndEnd = 30.0;
    constexpr double kScoringRounds = 3.0;
    std::int32_t hostBuzzes = 0;
    for (std::int32_t difficulty = 0; difficulty < 3; ++difficulty)
    {
        SCOPED_TRACE(difficulty);
        MiniGameRunOptions options;
        options.game = "WerLuegtMiniGame";
        options.seed = 1;
        options.difficulty = difficulty;
        options.tryout = true;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 8;
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        std::int64_t frames = 0;
        const std::string transcript = PlayRunTranscript(options, status, &frames);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver);
        const double silent = static_cast<double>(CountInTranscript(transcript, " quiz nobody buzzed"));
        EXPECT_LE(static_cast<double>(frames), ((kScoringRounds + silent) * kLongestRound + kIntroAndEnd) * 60.0);
        EXPECT_NE(transcript.find(" quiz buzz 0"), std::string::npos);
        hostBuzzes += CountInTranscript(transcript, " quiz buzz 1");
        EXPECT_EQ(CountInTranscript(transcript, "sfx_buzzer_player2.wav"), CountInTranscript(transcript, " quiz buzz 1"));
        const std::size_t summary = transcript.find(" summary frames ");
        ASSERT_NE(summary, std::string::npos);
        int first = 0;
        int second = 0;
        ASSERT_EQ(std::sscanf(transcript.c_str() + transcript.find(" points ", summary), " points %d:%d", &first, &second), 2);
        EXPECT_EQ(first + second, 3);
    }
    EXPECT_GT(hostBuzzes, 0);
}
