// The spaghetti duel in the driver: a scripted player one (a press 12 frames after each signal) against
// the computer writes the same transcript twice for one seed; the autoplayer finishes against the
// computer at every difficulty within the frames the seed's rounds allow.
#include "tools/minigamerun/MiniGameRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
constexpr const char* kSpaghettiRunGame = "SpaghettiMiniGame";

// A round at most: the new round's voice-over and event (about 3 s), 10 s to the signal, 10 s without a
// reaction or 1.5 s of reaction phase, the reaction's voice-over and event (about 3 s). Rounds without a
// point happen (ties, double fouls, nobody pressing), so the bound is the rounds the seeds took (at most
// 14) with a margin, not the 5 a clean game needs; and a minute for the intro and the end.
constexpr std::int64_t kSpaghettiRoundSeconds = 3 + 10 + 10 + 3;
constexpr std::int64_t kSpaghettiMaxFrames = (18 * kSpaghettiRoundSeconds + 60) * 60;

std::int32_t SpaghettiCount(const std::string& transcript, const std::string& line)
{
    std::int32_t count = 0;
    for (std::size_t at = transcript.find(line); at != std::string::npos; at = transcript.find(line, at + 1))
        ++count;
    return count;
}

std::string SpaghettiPlay(const MiniGameRunOptions& options, MiniGameRunStatus& status, std::int64_t& frames)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    std::string error;
    EXPECT_TRUE(run.Load(options, error)) << error;
    std::ostringstream transcript;
    status = run.Play(transcript);
    frames = run.GetFrame();
    return transcript.str();
}
} // namespace

TEST(SpaghettiRunTest, AScriptedDuelAgainstTheComputerIsTheSameForOneSeed)
{
    const std::filesystem::path script =
        std::filesystem::path(testing::TempDir()) / ("velmora_" + std::to_string(::getpid()) + "_spaghetti.script");
    std::ofstream(script) << "on \"spaghetti signal\" every after 12 action 0x40574002 0 1\n";
    MiniGameRunOptions options;
    options.game = kSpaghettiRunGame;
    options.seed = 6;
    options.difficulty = 0;
    options.first = {MiniGameSide::Kind::Script, script.string()};
    options.renderEvery = 30;
    options.maxFrames = kSpaghettiMaxFrames;
    MiniGameRunStatus first = MiniGameRunStatus::FrameBound;
    MiniGameRunStatus second = MiniGameRunStatus::FrameBound;
    std::int64_t frames = 0;
    const std::string once = SpaghettiPlay(options, first, frames);
    const std::string again = SpaghettiPlay(options, second, frames);
    std::filesystem::remove(script);
    EXPECT_EQ(first, MiniGameRunStatus::GameOver);
    EXPECT_EQ(second, MiniGameRunStatus::GameOver);
    EXPECT_EQ(once, again);
    EXPECT_GE(SpaghettiCount(once, " spaghetti press player 1 frame "), 1);
    EXPECT_GE(SpaghettiCount(once, " spaghetti outcome "), 5);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

TEST(SpaghettiRunTest, TheAutoplayerFinishesAgainstTheComputerAtEveryDifficulty)
{
    for (const std::int32_t difficulty : {0, 1, 2})
    {
        SCOPED_TRACE(difficulty);
        MiniGameRunOptions options;
        options.game = kSpaghettiRunGame;
        options.seed = 3 + static_cast<std::uint32_t>(difficulty);
        options.difficulty = difficulty;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 0;
        options.maxFrames = kSpaghettiMaxFrames;
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        std::int64_t frames = 0;
        const std::string transcript = SpaghettiPlay(options, status, frames);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver);
        EXPECT_LE(SpaghettiCount(transcript, " spaghetti round "), 18);
        EXPECT_GE(SpaghettiCount(transcript, " spaghetti press player 1 "), 1);
        EXPECT_NE(transcript.find(" minigame over winner "), std::string::npos);
    }
}
