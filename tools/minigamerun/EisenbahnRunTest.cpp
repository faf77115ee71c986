// The toy railway in the driver: a scripted player one against the computer writes the same transcript
// in two runs of one seed; the autoplayer against the computer ends within ten rounds and a bounded
// number of replays of a level game.
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
constexpr const char* kRailRunGame = "EisenbahnMiniGame";
} // namespace

TEST(EisenbahnRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeed)
{
    MiniGameRunOptions options;
    options.game = kRailRunGame;
    options.seed = 11;
    options.renderEvery = 16;
    // Player one releases 70 frames into each wait (in the computer's turns the press only skips).
    const std::string once = PlayScriptedRunTwice(
        options, "rail", "on \"minigame enters WAITING FOR RELEASE\" every after 70 action 0x40574002 0 1\n");
    EXPECT_GT(CountInTranscript(once, " railway release 0 "), 0);
    EXPECT_GT(CountInTranscript(once, " railway release 1 "), 0);
    EXPECT_EQ(CountInTranscript(once, " railway release "), CountInTranscript(once, " railway landed "));
    EXPECT_NE(once.find(" statistic lapsOfTheTrain "), std::string::npos);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

// A round is at most two innings of about 30 s (the turn's voice-overs, the ready clip, a wait of up to a
// lap at the slowest train, a roll of up to 2.5 s and the reaction); ten rounds a game, and the test
// allows two replays of a level game; intro and close take under 30 s.
TEST(EisenbahnRunTest, TheAutoplayerAgainstTheComputerEndsWithinTenRounds)
{
    constexpr double kLongestRound = 60.0;
    constexpr int kMostGames = 3;
    constexpr double kIntroAndClose = 30.0;
    MiniGameRunOptions options;
    options.game = kRailRunGame;
    options.seed = 19;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 16;
    options.maxFrames = static_cast<std::int64_t>((kMostGames * 10 * kLongestRound + kIntroAndClose) * 60.0);
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    const std::string transcript = PlayRunTranscript(options, status);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver) << transcript.substr(transcript.size() - std::min<std::size_t>(transcript.size(), 600));
    const std::int32_t games = CountInTranscript(transcript, " railway new game ");
    EXPECT_GE(games, 1);
    EXPECT_LE(games, kMostGames);
    EXPECT_LE(CountInTranscript(transcript, " railway round "), games * 10);
    EXPECT_GT(CountInTranscript(transcript, " railway landed 0 wagon "), CountInTranscript(transcript, " railway landed 0 wagon -1"))
        << "the autoplayer fills wagons";
    EXPECT_NE(transcript.find(" minigame over winner "), std::string::npos);
}
