// The candle game in the driver, in the tryout (20 s of match a turn) to keep within the test budget: a
// scripted player one (the pointer on the screen's middle, over each next wick) against the computer
// writes the same transcript twice for one seed; the autoplayer plays both turns against the computer at
// every difficulty, and the tryout ends after them (no replay).
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr const char* kCandleRunGame = "KerzenAnzuendenMiniGame";
// Two turns of 20 s of match, their countdowns, ready-ups and voice-overs, the intro and the end.
constexpr std::int64_t kCandleMaxFrames = 120 * 60;
} // namespace

TEST(KerzenAnzuendenRunTest, AScriptedTurnAgainstTheComputerIsTheSameForOneSeed)
{
    const std::filesystem::path script =
        std::filesystem::path(testing::TempDir()) / ("velmora_" + std::to_string(::getpid()) + "_candle.script");
    std::ofstream(script) << "on \"candle turn player 1\" after 1 pointer 640 360\n";
    MiniGameRunOptions options;
    options.game = kCandleRunGame;
    options.seed = 4;
    options.difficulty = 0;
    options.tryout = true;
    options.first = {MiniGameSide::Kind::Script, script.string()};
    options.renderEvery = 30;
    options.maxFrames = kCandleMaxFrames;
    MiniGameRunStatus first = MiniGameRunStatus::FrameBound;
    MiniGameRunStatus second = MiniGameRunStatus::FrameBound;
    const std::string once = PlayRunTranscript(options, first);
    const std::string again = PlayRunTranscript(options, second);
    std::filesystem::remove(script);
    EXPECT_EQ(first, MiniGameRunStatus::GameOver);
    EXPECT_EQ(second, MiniGameRunStatus::GameOver);
    EXPECT_EQ(once, again);
    EXPECT_GE(CountInTranscript(once, " candle lit player 1 "), 1);
    EXPECT_GE(CountInTranscript(once, " candle lit player 2 "), 1);
    EXPECT_EQ(CountInTranscript(once, " candle decision "), 1);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

TEST(KerzenAnzuendenRunTest, TheAutoplayerPlaysBothTurnsAgainstTheComputerAtEveryDifficulty)
{
    for (const std::int32_t difficulty : {0, 1, 2})
    {
        SCOPED_TRACE(difficulty);
        MiniGameRunOptions options;
        options.game = kCandleRunGame;
        options.seed = 3 + static_cast<std::uint32_t>(difficulty);
        options.difficulty = difficulty;
        options.tryout = true;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 0;
        options.maxFrames = kCandleMaxFrames;
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        const std::string transcript = PlayRunTranscript(options, status);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver);
        EXPECT_EQ(CountInTranscript(transcript, " candle turn player "), 2);
        EXPECT_GE(CountInTranscript(transcript, " candle lit player 1 "), 1);
        EXPECT_GE(CountInTranscript(transcript, " candle walk over player 1 "), 1);
        EXPECT_NE(transcript.find(" minigame over winner "), std::string::npos);
    }
}
