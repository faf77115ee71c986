// The spot-the-difference game in the driver: a scripted player one against the computer writes the
// same transcript in two runs of one seed (a tryout, to keep the run short), and the autoplayer against
// the computer plays a whole game to the end within the bound the rules give.
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(FehlerbilderRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeed)
{
    // Player one buzzes a second after the pictures show, clicks a point of the left picture a second
    // after its buzz and confirms it (the cursor's release at the pointer).
    const std::string script = "on \"quiz round\" every after 60 action 0x40574007 0 1\n"
                               "on \"quiz buzz 0\" every after 60 pointer 340 320\n"
                               "on \"quiz buzz 0\" every after 60 action 0x40564005 0 1\n"
                               "on \"quiz buzz 0\" every after 62 pointer 640 520\n"
                               "on \"quiz buzz 0\" every after 62 action 0x40564005 0 1\n";
    MiniGameRunOptions options;
    options.game = "FehlerbilderMiniGame";
    options.seed = 5;
    options.difficulty = 2;
    options.tryout = true;
    options.renderEvery = 8;
    const std::string once = PlayScriptedRunTwice(options, "fehlerbilder", script);
    EXPECT_EQ(CountInTranscript(once, " quiz round "), 3);
    // The scripted clicks reach the pictures movie: each buzz of player one ends in its mark at the
    // clicked point, 240 of the picture across (the back buffer's rounding may move it a pixel down).
    EXPECT_GT(CountInTranscript(once, " quiz buzz 0"), 0);
    EXPECT_EQ(CountInTranscript(once, " quiz mark 0 240 "), CountInTranscript(once, " quiz buzz 0"));
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

// The computer never leaves a round without a buzz (its no-buzz chance is 0), so every round scores
// exactly one point and a game has at most 11 rounds. A round lasts at most 58 s: the round's line
// (3 s for a missing recording) with its 1-s pause, the 30-s buzz window, the placement delay and the
// countdown (12 s), the circle (1 s), the verdict's line and the solution's (4 s each) and the 3-s
// highlight. Intro and end take less than 30 s more.
TEST(FehlerbilderRunTest, TheAutoplayerAgainstTheComputerEndsWithinTheRulesBound)
{
    constexpr double kLongestRound = 58.0;
    constexpr double kIntroAndEnd = 30.0;
    constexpr double kMostRounds = 11.0;
    MiniGameRunOptions options;
    options.game = "FehlerbilderMiniGame";
    options.seed = 7;
    options.difficulty = 1;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 8;
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    std::int64_t frames = 0;
    const std::string transcript = PlayRunTranscript(options, status, &frames);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver);
    EXPECT_LE(static_cast<double>(frames), (kMostRounds * kLongestRound + kIntroAndEnd) * 60.0);
    EXPECT_EQ(CountInTranscript(transcript, " quiz nobody buzzed"), 0);
    EXPECT_GT(CountInTranscript(transcript, " quiz mark 0 "), 0) << "the autoplayer marks through the movie";
    int first = 0;
    int second = 0;
    ASSERT_TRUE(SummaryPointsInTranscript(transcript, first, second));
    EXPECT_EQ(std::max(first, second), 6);
    EXPECT_EQ(first + second, CountInTranscript(transcript, " quiz round "));
}
