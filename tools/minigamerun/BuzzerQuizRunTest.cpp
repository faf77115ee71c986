// The buzzer quizzes (the buzzer, licence-plate and photo quizzes) in the driver: a scripted player one against the computer writes the same
// transcript in two runs of one seed, and the autoplayer against the computer plays to the end within
// the bound the rules give.
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
struct BuzzerRunGame
{
    const char* name;
    const char* answersMovie;
    std::int32_t winningPoints;
    // What a question takes beyond the common flow's longest (the photo quiz's sharp picture at its end).
    double extraSeconds;
    // The repeated game is a tryout of three questions (the photo quiz's pictures in both panel slots),
    // which keeps the test short.
    bool repeatAsTryout;
};

constexpr BuzzerRunGame kBuzzerRunGames[] = {
    {"ToveskMiniGame", "HudAnswers.swf", 5, 0.0, false},
    {"AutokennzeichenMiniGame", "HudAnswersThin.swf", 4, 0.0, false},
    {"WasIstDasMiniGame", "HudAnswers.swf", 5, 5.0, true},
};
} // namespace

TEST(BuzzerQuizRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeed)
{
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("velmora_buzzer_run_" + std::to_string(getpid()) + ".script");
    for (const BuzzerRunGame& game : kBuzzerRunGames)
    {
        SCOPED_TRACE(game.name);
        // Player one buzzes 1.5 s into each question and gives the second answer shown a second later, the
        // third when it has the second chance.
        std::ofstream(script, std::ios::trunc) << "on \"quiz question\" every after 90 action 0x40574007 0 1\n"
                                               << "on \"minigame enters SHOW ANSWERS\" every after 60 callback "
                                               << game.answersMovie << " triggerAnswer2\n"
                                               << "on \"minigame enters COUNT DOWN\" every after 60 callback "
                                               << game.answersMovie << " triggerAnswer3\n";
        MiniGameRunOptions options;
        options.game = game.name;
        options.seed = 5;
        options.tryout = game.repeatAsTryout;
        options.first = {MiniGameSide::Kind::Script, script.string()};
        options.renderEvery = 4;
        MiniGameRunStatus status[2] = {MiniGameRunStatus::FrameBound, MiniGameRunStatus::FrameBound};
        std::int64_t frames = 0;
        const std::string once = PlayRunTranscript(options, status[0], &frames);
        const std::string again = PlayRunTranscript(options, status[1], &frames);
        EXPECT_EQ(status[0], MiniGameRunStatus::GameOver);
        EXPECT_EQ(status[1], MiniGameRunStatus::GameOver);
        EXPECT_EQ(once, again);
        EXPECT_NE(once.find(" quiz buzz 0"), std::string::npos);
        EXPECT_NE(once.find(" quiz answer 0 "), std::string::npos);
        EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
    }
    std::filesystem::remove(script);
}

// Both sides buzz in every question, so each question scores unless both answer wrong: a game takes
// 2 x (winning points - 1) + 1 scoring questions at most. The longest such question is 46 s (the buzz
// at the no-buzz time-out's end, the post-buzz delay, the player timer delay, two countdowns and the
// voice-overs of 3 s each with their 1-s pauses), and 5 s more where the photo quiz shows the sharp picture;
// the seed's game has no question both sides miss.
// Intro and end take less than 30 s more.
TEST(BuzzerQuizRunTest, TheAutoplayerAgainstTheComputerEndsWithinTheRulesBound)
{
    constexpr double kLongestQuestion = 46.0;
    constexpr double kIntroAndEnd = 30.0;
    for (const BuzzerRunGame& game : kBuzzerRunGames)
    {
        SCOPED_TRACE(game.name);
        MiniGameRunOptions options;
        options.game = game.name;
        options.seed = 9;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 4;
        const double questions = 2.0 * (game.winningPoints - 1) + 1.0;
        options.maxFrames =
            static_cast<std::int64_t>((questions * (kLongestQuestion + game.extraSeconds) + kIntroAndEnd) * 60.0);
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        std::int64_t frames = 0;
        const std::string transcript = PlayRunTranscript(options, status, &frames);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver) << transcript;
        EXPECT_LE(frames, options.maxFrames);
        EXPECT_NE(transcript.find(" quiz answer 0 "), std::string::npos);
        // "summary frames <n> seconds <s> points <first>:<second> winner <side>"
        const std::size_t summary = transcript.find(" summary frames ");
        ASSERT_NE(summary, std::string::npos);
        int first = 0;
        int second = 0;
        ASSERT_EQ(std::sscanf(transcript.c_str() + transcript.find(" points ", summary), " points %d:%d", &first, &second), 2);
        EXPECT_GE(std::max(first, second), game.winningPoints);
    }
}
