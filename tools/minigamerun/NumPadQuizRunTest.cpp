// The numpad quizzes in the driver: a scripted player one against the computer writes the same transcript
// in two runs of one seed, and the autoplayer against the computer plays to the end within the bound the
// rules give; an arithmetic opponent that may never answer still ends its game.
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
constexpr std::int32_t kNumPadRunWinningPoints = 5;
} // namespace

TEST(NumPadQuizRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeed)
{
    struct Game
    {
        const char* name;
        const char* typed;
    };
    for (const Game& game : {Game{"SchaetzenMiniGame", "50"}, Game{"KopfrechnenMiniGame", "12"}})
    {
        SCOPED_TRACE(game.name);
        // Player one buzzes 1.5 s into each task of the arithmetic quiz and types its number a second after
        // the pad opens for it. A tryout keeps the runs short.
        MiniGameRunOptions options;
        options.game = game.name;
        options.seed = 5;
        options.tryout = true;
        options.renderEvery = 8;
        const std::string once = PlayScriptedRunTwice(
            options, "numpad",
            std::string("on \"quiz task\" every after 90 action 0x40574007 0 1\n"
                        "on \"numpad open player 1\" every after 60 callback HudNumPad.swf numPadValueChanged:") +
                game.typed + "\non \"numpad open player 1\" every after 70 callback HudNumPad.swf closeNumPad\n");
        EXPECT_NE(once.find(std::string(" quiz ") + (game.typed[0] == '5' ? "estimate 0 50" : "answer 0 12")), std::string::npos);
        EXPECT_EQ(CountInTranscript(once, " numpad open player "), game.typed[0] == '5' ? 6 : 3);
    }
}

// The estimation quiz scores no point for a tie, which two sides that name the number exactly at 90 %
// make four times in five, so its games have no short bound: its autoplayer plays a tryout, which ends
// after 3 questions. In the arithmetic quiz every task somebody buzzes scores, and both sides buzz within
// 5 s, so a whole game takes 9 tasks (2 x (5 - 1) + 1) at most. A question or task takes at most 30 s
// (the voice-overs with their pauses, 3 s of thought or 4 s to the answer, the computer's 5.5 + 1.5 s
// of typing; the verdict, solution and reveal); intro and end take less than 30 s more.
TEST(NumPadQuizRunTest, TheAutoplayerAgainstTheComputerEndsWithinTheRulesBound)
{
    constexpr double kLongestQuestion = 30.0;
    constexpr double kIntroAndEnd = 30.0;
    struct Game
    {
        const char* name;
        bool tryout;
        double questions;
    };
    for (const Game& game : {Game{"SchaetzenMiniGame", true, 3.0}, Game{"KopfrechnenMiniGame", false, 2.0 * (kNumPadRunWinningPoints - 1) + 1.0}})
    {
        SCOPED_TRACE(game.name);
        MiniGameRunOptions options;
        options.game = game.name;
        options.seed = 9;
        options.tryout = game.tryout;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 8;
        options.maxFrames = static_cast<std::int64_t>((game.questions * kLongestQuestion + kIntroAndEnd) * 60.0);
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        std::int64_t frames = 0;
        const std::string transcript = PlayRunTranscript(options, status, &frames);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver) << transcript;
        EXPECT_LE(frames, options.maxFrames);
        EXPECT_NE(transcript.find(" quiz estimate 0 "), transcript.find(" quiz answer 0 ")) << "player one typed";
        if (game.tryout)
            EXPECT_EQ(CountInTranscript(transcript, " quiz result "), 3);
        else
        {
            int first = 0;
            int second = 0;
            EXPECT_TRUE(SummaryPointsInTranscript(transcript, first, second));
            EXPECT_EQ(std::max(first, second), kNumPadRunWinningPoints);
        }
    }
}
