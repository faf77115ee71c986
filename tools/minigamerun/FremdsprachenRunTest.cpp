// The foreign-words game in the driver: a scripted player one against the computer writes the same
// transcript in two runs of one seed (a tryout, to keep the run short), and the autoplayer against the
// computer plays a whole game to the end within the bound the rules give.
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(FremdsprachenRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeed)
{
    // Player one buzzes two seconds into each language and takes the second button when asked.
    const std::string script = "on \"quiz language\" every after 120 action 0x40574007 0 1\n"
                               "on \"minigame enters SHOW ANSWERS\" every after 90 callback HudAnswers.swf triggerAnswer2\n"
                               "on \"minigame enters COUNT DOWN\" every after 30 callback HudAnswers.swf triggerAnswer3\n";
    MiniGameRunOptions options;
    options.game = "FremdsprachenMiniGame";
    options.seed = 5;
    options.difficulty = 0;
    options.tryout = true;
    options.renderEvery = 8;
    const std::string once = PlayScriptedRunTwice(options, "fremdsprachen", script);
    EXPECT_EQ(CountInTranscript(once, " quiz question "), 3);
    EXPECT_GT(CountInTranscript(once, " quiz answer 0 "), 0);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

// The computer buzzes in the first language of every question (its no-buzz chance is 0, its reaction at
// most 11 s of the 30), so a question scores at least 1 point unless both sides answer wrong; a game
// therefore has at most 7 scoring questions besides those answered wrong twice. A question lasts at most
// 60 s: the question's line (3 s for a missing recording) with its 1-s pause, the buzz within 11 s and
// the 0.5-s delay, an answer within the 12 s of delay and countdown, a line of 4 s, the other side's
// 5-s countdown, and two more lines of 4 s each (the result or the solution, then its voice-over).
// Intro and end take less than 30 s more.
TEST(FremdsprachenRunTest, TheAutoplayerAgainstTheComputerEndsWithinTheRulesBound)
{
    constexpr double kLongestQuestion = 60.0;
    constexpr double kIntroAndEnd = 30.0;
    constexpr double kScoringQuestions = 7.0;
    MiniGameRunOptions options;
    options.game = "FremdsprachenMiniGame";
    options.seed = 7;
    options.difficulty = 1;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 8;
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    std::int64_t frames = 0;
    const std::string transcript = PlayRunTranscript(options, status, &frames);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver);
    const double bothWrong = static_cast<double>(CountInTranscript(transcript, " minigame enters BOTH WRONG"));
    EXPECT_LE(static_cast<double>(frames), ((kScoringQuestions + bothWrong) * kLongestQuestion + kIntroAndEnd) * 60.0);
    EXPECT_EQ(CountInTranscript(transcript, " quiz language "), CountInTranscript(transcript, " quiz question "))
        << "every question is resolved in its first language";
    int first = 0;
    int second = 0;
    ASSERT_TRUE(SummaryPointsInTranscript(transcript, first, second));
    EXPECT_GE(std::max(first, second), 4);
}
