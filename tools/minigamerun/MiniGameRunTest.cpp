// The driver's library run in one process as the games' tests run it: each run leaves the process as it
// found it, so a second run of one seed writes the same transcript.
#include "tools/minigamerun/MiniGameRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
std::string Play(const MiniGameRunOptions& options, MiniGameRunStatus& status)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    std::string error;
    EXPECT_TRUE(run.Load(options, error)) << error;
    std::ostringstream transcript;
    status = run.Play(transcript);
    return transcript.str();
}
} // namespace

TEST(MiniGameRunTest, TwoRunsOfOneSeedInOneProcessWriteTheSameTranscript)
{
    MiniGameRunOptions options;
    options.game = "SampleQuiz05MiniGame";
    options.seed = 11;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 4;
    MiniGameRunStatus first = MiniGameRunStatus::FrameBound;
    MiniGameRunStatus second = MiniGameRunStatus::FrameBound;
    const std::string once = Play(options, first);
    const std::string again = Play(options, second);
    EXPECT_EQ(first, MiniGameRunStatus::GameOver);
    EXPECT_EQ(second, MiniGameRunStatus::GameOver);
    EXPECT_EQ(once, again);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

TEST(MiniGameRunTest, AnUnknownGameOrAGameWithoutDescriptionIsRefusedWithTheRegisteredNames)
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
