// The crossbow game in the driver: a scripted player one against the computer writes the same transcript
// twice for one seed, and autoplayers finish games against the computer and against each other within
// the frames the rules allow.
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
constexpr const char* kCrossbowGame = "ArmbrustschiessenMiniGame";

// Player one holds the pointer at the screen's centre and shoots half a second into every bolt.
constexpr const char* kCrossbowScript = "at 1 action 0x40564000 0 639.5 for 1000000\n"
                                        "at 1 action 0x40564001 0 359.5 for 1000000\n"
                                        "on \"minigame enters NEW BOLT\" every after 30 action 0x40574015 0 1\n";

// The longest game the rules allow the tests below: the four rounds of two innings and at most three
// one-round tie-breaks, each inning at most 45 s (its voice-overs, five bolts of at most 3.5 s wait, 1 s
// flight and 1 s score, the result), and a minute for the intro and the end.
constexpr std::int64_t kCrossbowMaxInnings = 4 * 2 + 3 * 2;
constexpr std::int64_t kCrossbowMaxFrames = (kCrossbowMaxInnings * 45 + 60) * 60;

std::int32_t CrossbowCount(const std::string& transcript, const std::string& line)
{
    std::int32_t count = 0;
    for (std::size_t at = transcript.find(line); at != std::string::npos; at = transcript.find(line, at + 1))
        ++count;
    return count;
}
} // namespace

TEST(ArmbrustschiessenRunTest, AScriptedGameAgainstTheComputerIsTheSameForOneSeed)
{
    const std::filesystem::path script = std::filesystem::path(testing::TempDir()) /
                                         ("velmora_" + std::to_string(::getpid()) + "_crossbow.script");
    std::ofstream(script) << kCrossbowScript;
    MiniGameRunOptions options;
    options.game = kCrossbowGame;
    options.seed = 4;
    options.first.kind = MiniGameSide::Kind::Script;
    options.first.script = script.string();
    options.renderEvery = 30;
    MiniGameRunStatus first = MiniGameRunStatus::FrameBound;
    MiniGameRunStatus second = MiniGameRunStatus::FrameBound;
    std::int64_t frames = 0;
    const std::string once = PlayRunTranscript(options, first, &frames);
    const std::string again = PlayRunTranscript(options, second, &frames);
    EXPECT_EQ(first, MiniGameRunStatus::GameOver);
    EXPECT_EQ(second, MiniGameRunStatus::GameOver);
    EXPECT_EQ(once, again);
    // Whole innings; a side that can no longer catch up ends the game after three innings at the earliest.
    const std::int32_t shots = CrossbowCount(once, " minigame enters SHOT FIRED\n");
    EXPECT_EQ(shots % 5, 0);
    EXPECT_GE(shots, 15);
    // Every shot is heard; every scoring bolt hits the target, a ten is a bull's eye too.
    const std::string sounds = "/Sfx/Minigames/ArmbrustschiessenMiniGame/";
    const std::int32_t hits = CrossbowCount(once, sounds + "hit_target.wav");
    EXPECT_EQ(CrossbowCount(once, sounds + "shoot_crossbow.wav"), shots);
    EXPECT_GT(hits, 0);
    EXPECT_LE(hits, shots);
    EXPECT_LE(CrossbowCount(once, sounds + "bullseye.wav"), hits);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
    std::filesystem::remove(script);
}

TEST(ArmbrustschiessenRunTest, AutoplayersFinishWithinTheFramesTheRulesAllow)
{
    for (const MiniGameSide::Kind second : {MiniGameSide::Kind::Computer, MiniGameSide::Kind::Auto})
    {
        SCOPED_TRACE(second == MiniGameSide::Kind::Auto ? "two autoplayers" : "against the computer");
        MiniGameRunOptions options;
        options.game = kCrossbowGame;
        options.seed = 2;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.second.kind = second;
        options.renderEvery = 0;
        options.maxFrames = kCrossbowMaxFrames;
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        std::int64_t frames = 0;
        const std::string transcript = PlayRunTranscript(options, status, &frames);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver);
        EXPECT_LE(frames, kCrossbowMaxFrames);
        EXPECT_LE(CrossbowCount(transcript, " minigame enters NEW INNING\n"), kCrossbowMaxInnings);
        EXPECT_EQ(CrossbowCount(transcript, " minigame enters SHOT FIRED\n") % 5, 0);
        EXPECT_NE(transcript.find(" minigame over winner "), std::string::npos);
    }
}
