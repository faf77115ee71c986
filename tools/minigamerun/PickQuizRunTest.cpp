// The answer-picking quiz and the true-or-false quiz in the driver: a scripted player one against the
// computer writes the same transcript in two runs of one seed, and the autoplayer against the computer
// plays to the end within the bound the rules give.
#include "tools/minigamerun/MiniGameRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
std::string PlayPickQuizRun(const MiniGameRunOptions& options, MiniGameRunStatus& status, std::int64_t& frames)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    std::string error;
    EXPECT_TRUE(run.Load(options, error)) << error;
    std::ostringstream transcript;
    status = run.Play(transcript);
    frames = run.GetFrame();
    return transcript.str();
}

// The points of the transcript's summary line ("summary frames <n> seconds <s> points <a>:<b> ...").
bool PickQuizSummaryPoints(const std::string& transcript, int& first, int& second)
{
    const std::size_t summary = transcript.find(" summary frames ");
    if (summary == std::string::npos)
        return false;
    return std::sscanf(transcript.c_str() + transcript.find(" points ", summary), " points %d:%d", &first, &second) == 2;
}

// Two runs of the script as player one against the computer, seed 5.
void ExpectPickQuizScriptRepeats(const char* game, const std::string& script, const char* playerOneLine)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmora_pickquiz_run_" + std::to_string(getpid()) + ".script");
    std::ofstream(file, std::ios::trunc) << script;
    MiniGameRunOptions options;
    options.game = game;
    options.seed = 5;
    options.first = {MiniGameSide::Kind::Script, file.string()};
    options.renderEvery = 4;
    MiniGameRunStatus status[2] = {MiniGameRunStatus::FrameBound, MiniGameRunStatus::FrameBound};
    std::int64_t frames = 0;
    const std::string once = PlayPickQuizRun(options, status[0], frames);
    const std::string again = PlayPickQuizRun(options, status[1], frames);
    std::filesystem::remove(file);
    EXPECT_EQ(status[0], MiniGameRunStatus::GameOver) << once;
    EXPECT_EQ(status[1], MiniGameRunStatus::GameOver);
    EXPECT_EQ(once, again);
    EXPECT_NE(once.find(playerOneLine), std::string::npos);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}
} // namespace

TEST(PickQuizRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeedInTheAnswerPickingQuiz)
{
    // On each of its turns player one clicks the board's answers in order, a few frames apart, from a
    // second into the turn: answers already found are no pick, so the first open one counts.
    std::string script;
    for (int answer = 0; answer < 15; ++answer)
        script += "on \"quiz turn 0\" every after " + std::to_string(60 + 4 * answer) +
                  " callback HudCheckAnswers.swf triggerAnswer:" + std::to_string(answer) + "\n";
    ExpectPickQuizScriptRepeats("WerWeissMehrMiniGame", script, " quiz pick 0 ");
}

// Each question ends with one point or none, and the game with a side at 4 points: at most 7 questions
// score. A question is read in 8 s and takes at most 10 picks of at most 4 s of thinking and 4 s of
// praise; the seed's game has at most 2 questions that nobody scores. Intro and end take less than 30 s.
TEST(PickQuizRunTest, TheAutoplayerAgainstTheComputerEndsTheAnswerPickingQuizWithinTheRulesBound)
{
    constexpr double kLongestQuestion = 8.0 + 10 * 8.0 + 4.0;
    MiniGameRunOptions options;
    options.game = "WerWeissMehrMiniGame";
    options.seed = 9;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 4;
    options.maxFrames = static_cast<std::int64_t>(((7 + 2) * kLongestQuestion + 30.0) * 60.0);
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    std::int64_t frames = 0;
    const std::string transcript = PlayPickQuizRun(options, status, frames);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver) << transcript;
    EXPECT_NE(transcript.find(" quiz pick 0 "), std::string::npos);
    int first = 0;
    int second = 0;
    ASSERT_TRUE(PickQuizSummaryPoints(transcript, first, second));
    EXPECT_EQ(std::max(first, second), 4);
}

TEST(PickQuizRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeedInTheTrueOrFalseQuiz)
{
    // Player one says yes to every statement a second after the answers open.
    ExpectPickQuizScriptRepeats("StimmtsMiniGame", "on \"quiz answers open\" every after 60 action 0x40574009 0 1\n",
                                " quiz choice 0 yes");
}

// A statement takes at most 20 s: 4 s for the announcement and for the statement each, the answers
// within the Medium reaction time's 5 s, 7 s for the solution and the verdict. The rules give no bound
// on the number of statements (both sides may keep answering right), so the bound is the seed's
// statements; intro and end take less than 30 s.
TEST(PickQuizRunTest, TheAutoplayerAgainstTheComputerEndsTheTrueOrFalseQuizWithinTheRulesBound)
{
    constexpr double kLongestStatement = 20.0;
    MiniGameRunOptions options;
    options.game = "StimmtsMiniGame";
    options.seed = 9;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 4;
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    std::int64_t frames = 0;
    const std::string transcript = PlayPickQuizRun(options, status, frames);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver);
    std::size_t statements = 0;
    for (std::size_t at = transcript.find(" quiz question "); at != std::string::npos; at = transcript.find(" quiz question ", at + 1))
        ++statements;
    EXPECT_LE(static_cast<double>(frames), (statements * kLongestStatement + 30.0) * 60.0);
    int first = 0;
    int second = 0;
    ASSERT_TRUE(PickQuizSummaryPoints(transcript, first, second));
    EXPECT_GE(std::max(first, second), 4);
    EXPECT_NE(first, second);
}

// Nobody answers for player one, so the statement never resolves: the run stops at its frame bound,
// unfinished in the answers, with the reminder every 30 s.
TEST(PickQuizRunTest, AnIdlePlayerOneNeverEndsTheTrueOrFalseQuiz)
{
    MiniGameRunOptions options;
    options.game = "StimmtsMiniGame";
    options.seed = 9;
    options.renderEvery = 0;
    options.maxFrames = 90 * 60;
    MiniGameRunStatus status = MiniGameRunStatus::GameOver;
    std::int64_t frames = 0;
    const std::string transcript = PlayPickQuizRun(options, status, frames);
    EXPECT_EQ(status, MiniGameRunStatus::FrameBound);
    EXPECT_NE(transcript.find(" unfinished in SHOW ANSWERS"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find(" voice ID_YOURTURN 0"), std::string::npos);
}
