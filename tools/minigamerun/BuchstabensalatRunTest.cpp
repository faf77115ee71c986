// The letter-scramble quiz in the driver, with the board's movie running: a scripted player one against
// the computer writes the same transcript in two runs of one seed, and the autoplayer against the
// computer ends within the bound the rules give (both in the tryout, one word, to keep CI short; the
// whole game is the driver's --p1=auto run and the game's own tests).
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

TEST(BuchstabensalatRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeed)
{
    // On each of its turns player one reports the board's selection as it stands (the letter and the
    // position last selected on the board): a drop when that letter is still free, else the turn runs out.
    const std::string script = "on \"letters turn 0\" every after 60 callback HudBuchstabensalat.swf letterSelected\n"
                               "on \"letters turn 0\" every after 90 callback HudBuchstabensalat.swf positionSelected\n";
    MiniGameRunOptions options;
    options.game = "BuchstabensalatMiniGame";
    options.seed = 5;
    options.difficulty = 1;
    options.tryout = true;
    options.renderEvery = 8;
    const std::string once = PlayScriptedRunTwice(options, "buchstabensalat", script);
    EXPECT_EQ(CountInTranscript(once, " letters solved "), 1);
    EXPECT_GT(CountInTranscript(once, " letters drop 1 "), 0);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

// Every drop uses up a letter, so a word of n letters takes at most n drops, each at most 6.6 s (the
// computer's 3.5 s or the autoplayer's 2 s, then 3 s of the result and a frame or two), and its start
// at most 8 s (its two lines, 3 s each when the recordings are missing, and the 1-s pause). The intro
// and the end take less than 30 s more.
TEST(BuchstabensalatRunTest, TheAutoplayerAgainstTheComputerEndsTheTryoutWithinTheRulesBound)
{
    constexpr double kLongestDrop = 6.6;
    constexpr double kWordStart = 8.0;
    constexpr double kIntroAndEnd = 30.0;
    MiniGameRunOptions options;
    options.game = "BuchstabensalatMiniGame";
    options.seed = 7;
    options.difficulty = 0;
    options.tryout = true;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 8;
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    std::int64_t frames = 0;
    const std::string transcript = PlayRunTranscript(options, status, &frames);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver);
    double bound = kIntroAndEnd;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);)
    {
        const std::size_t word = line.find(" letters word ");
        if (word == std::string::npos)
            continue;
        char solution[32] = {};
        ASSERT_EQ(std::sscanf(line.c_str() + word, " letters word %*d %31s", solution), 1);
        bound += kWordStart + kLongestDrop * static_cast<double>(std::string(solution).size());
    }
    EXPECT_LE(static_cast<double>(frames), bound * 60.0);
    EXPECT_EQ(CountInTranscript(transcript, " letters solved "), 1);
    EXPECT_EQ(CountInTranscript(transcript, " letters timeout "), 0);
    EXPECT_GT(CountInTranscript(transcript, " letters drop 0 "), 0);
}
