// Air hockey played whole by the driver: one seed gives one transcript for an idle and for a scripted
// human, and the autoplayer's matches against the computer end with fixed scores at every difficulty.
#include "foundation/math/Matrix4.h"
#include "minigames/action/airhockey/AirhockeyMiniGame.h"
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
// Cuts out the last summary line without its newline; empty when there is none. If no newline
// follows, the length exceeds what is left and substr takes the rest.
std::string AirhockeySummary(const std::string& transcript)
{
    const std::size_t at = transcript.rfind("summary");
    return at == std::string::npos ? std::string() : transcript.substr(at, transcript.find('\n', at) - at);
}

// The seconds spent in PLAY and the number of matches started (NEW GAME).
void AirhockeyPlayTime(const std::string& transcript, double& playSeconds, int& matches)
{
    std::istringstream lines(transcript);
    std::string line;
    // Negative while the game is outside PLAY, as 0.0 is a valid time.
    double playSince = -1.0;
    playSeconds = 0.0;
    matches = 0;
    while (std::getline(lines, line))
    {
        long frame = 0;
        double seconds = 0.0;
        const std::size_t at = line.find(" minigame enters ");
        // Only lines that start with a frame and a time and name a state entered count; all others
        // are passed over.
        if (std::sscanf(line.c_str(), "%ld %lf", &frame, &seconds) != 2 || at == std::string::npos)
            continue;
        // Entering any state closes the open PLAY span: PLAY at 10.0 and the next state at 14.5
        // add 4.5 s. A span still open at the transcript's end is not added.
        if (playSince >= 0.0)
            playSeconds += seconds - playSince;
        // 17 is the length of " minigame enters " with both its spaces, so the state's name is the
        // rest of the line.
        const std::string state = line.substr(at + 17);
        playSince = state == "PLAY" ? seconds : -1.0;
        matches += state == "NEW GAME" ? 1 : 0;
    }
}
} // namespace

TEST(AirhockeyRunTest, TheSampleDataPlacesTheTable)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    MiniGameRunOptions options;
    options.game = "AirhockeyMiniGame";
    std::string error;
    ASSERT_TRUE(run.Load(options, error)) << error;
    // The cast gives null for a game of another class, and the assertion then stops the test
    // before the pointer is used.
    const auto* game = dynamic_cast<const AirhockeyMiniGame*>(run.GetGame());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetSettings().GetTableBedPosition(), Vector3(0.0f, 0.9f, 2.0f));
    EXPECT_EQ(game->GetBodyWorld(0).GetTranslation(), Vector3(-8.0f, 0.9f, -1.0f));
}

TEST(AirhockeyRunTest, OneSeedPlaysTheSameMatchTwiceForAnIdleHuman)
{
    MiniGameRunOptions options;
    options.game = "AirhockeyMiniGame";
    options.seed = 5;
    options.renderEvery = 30;
    options.verbose = true;
    // Both start as FrameBound, so the GameOver expected below can only have been set by the runs.
    MiniGameRunStatus first = MiniGameRunStatus::FrameBound;
    MiniGameRunStatus second = MiniGameRunStatus::FrameBound;
    const std::string once = PlayRunTranscript(options, first);
    // The whole text is compared, so a single differing event, time or score fails the test.
    EXPECT_EQ(once, PlayRunTranscript(options, second));
    EXPECT_EQ(first, MiniGameRunStatus::GameOver);
    EXPECT_EQ(second, MiniGameRunStatus::GameOver);
    EXPECT_NE(once.find("voice ID_HALF 0\n"), std::string::npos);
    EXPECT_NE(once.find("statistic totalHitsFromPaddlesWithPuck"), std::string::npos) << "the puck struck the idle mallet";
    // Each serve counts down 3, 2, 1 and "Los!"; the clock ticks its last five seconds.
    const auto count = [&](const std::string& text) {
        std::size_t found = 0;
        for (std::size_t at = once.find(text); at != std::string::npos; at = once.find(text, at + 1))
            ++found;
        return found;
    };
    // Each serve is announced by one of these two voices, so their sum is the number of serves.
    const std::size_t serves = count("voice ID_1TURN") + count("voice ID_GOON");
    // Three counts for each serve and four for the clock, whose fifth tick is the end sound below:
    // 6 serves give 22 counts and 7 end sounds.
    EXPECT_EQ(count("sfx_countdown.wav"), 3 * serves + 4);
    EXPECT_EQ(count("sfx_countdown_end.wav"), serves + 1);
    EXPECT_EQ(count("targetTime \"1:00\""), 1u);
    EXPECT_EQ(count("targetTime \"0:00\""), 1u);
}

TEST(AirhockeyRunTest, OneSeedPlaysTheSameMatchTwiceForAScriptedHuman)
{
    // At every serve the human pushes the mallet forward for 40 frames and up for 20.
    const std::string script = std::filesystem::temp_directory_path() / ("airhockey_run_" + std::to_string(getpid()) + ".txt");
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the first run reads it. The process id in its name keeps test processes running side by side
    // apart.
    std::ofstream(script) << "on \"minigame enters PLAY\" every after 2 action 0x40574031 0 1 for 40\n"
                             "on \"minigame enters PLAY\" every after 10 action 0x40574028 0 1 for 20\n";
    MiniGameRunOptions options;
    options.game = "AirhockeyMiniGame";
    options.seed = 5;
    options.renderEvery = 30;
    options.first.kind = MiniGameSide::Kind::Script;
    options.first.script = script;
    // The tryout's one minute of play: the idle human's test has the whole match.
    options.tryout = true;
    MiniGameRunStatus first = MiniGameRunStatus::FrameBound;
    MiniGameRunStatus second = MiniGameRunStatus::FrameBound;
    const std::string once = PlayRunTranscript(options, first);
    EXPECT_EQ(once, PlayRunTranscript(options, second));
    // Both runs read the script, so it may go only after the second.
    std::filesystem::remove(script);
    EXPECT_EQ(first, MiniGameRunStatus::GameOver);
    EXPECT_EQ(second, MiniGameRunStatus::GameOver);
    // The seconds are the frames at 60 a second: 11339 / 60 = 188.9833. The winner is counted from
    // 0, so 1 is the second side, here with 13 points to 0.
    EXPECT_EQ(AirhockeySummary(once), "summary frames 11339 seconds 188.9833 points 0:13 winner 1");
}

TEST(AirhockeyRunTest, TheAutoplayerAgainstTheComputerEndsWithFixedScoresAtEveryDifficulty)
{
    struct Case
    {
        int difficulty;
        const char* summary;
    };
    // Whole matches: at most two decision rounds, each match 120 s of play.
    constexpr int kDecisionRounds = 2;
    // These lines pin exact results for seed 7: a change to the rules, the physics, the autoplayer
    // or the computer's play can shift them, and the limits further down then tell whether the
    // matches still keep to their length.
    for (const Case& c : {Case{0, "summary frames 27668 seconds 461.1333 points 40:0 winner 0"},
                          Case{1, "summary frames 10238 seconds 170.6333 points 3:0 winner 0"},
                          Case{2, "summary frames 30960 seconds 516.0000 points 47:0 winner 0"}})
    {
        SCOPED_TRACE(c.difficulty);
        MiniGameRunOptions options;
        options.game = "AirhockeyMiniGame";
        options.seed = 7;
        options.difficulty = c.difficulty;
        // Only the first side is set; the second keeps the options' default.
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 30;
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        const std::string transcript = PlayRunTranscript(options, status);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver);
        EXPECT_EQ(AirhockeySummary(transcript), c.summary);
        double playSeconds = 0.0;
        int matches = 0;
        AirhockeyPlayTime(transcript, playSeconds, matches);
        EXPECT_GE(matches, 1);
        // The first match and two decision rounds make three at most.
        EXPECT_LE(matches, 1 + kDecisionRounds);
        // PLAY is summed over all serves of all matches, so three matches may hold 360.1 s; the
        // 0.1 s is six frames of slack in total, not for each match.
        EXPECT_LE(playSeconds, 120.0 * matches + 0.1);
    }
}
