// The map quiz in the driver: a scripted player one against the computer writes the same transcript in
// two runs of one seed (a tryout's round, to keep CI short), and the autoplayer against the computer plays a whole game to its end within
// the bound the rules give for the rounds it played.
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(WoLiegtWasRunTest, AScriptedPinAgainstTheComputerRepeatsForOneSeed)
{
    // On each of its turns player one moves the pin 40 pixels to the right and 20 down, then locks it in.
    const std::string script = "on \"map turn 0\" every after 30 action 0x40574027 0 1 for 40\n"
                               "on \"map turn 0\" every after 70 action 0x40574025 0 1 for 20\n"
                               "on \"map turn 0\" every after 100 callback HudWoLiegtWas.swf OnAnswerLockedIn\n";
    MiniGameRunOptions options;
    options.game = "WoLiegtWasMiniGame";
    options.seed = 5;
    options.difficulty = 1;
    options.tryout = true;
    options.renderEvery = 8;
    const std::string once = PlayScriptedRunTwice(options, "woliegtwas", script);
    EXPECT_EQ(CountInTranscript(once, " map pin 0 "), CountInTranscript(once, " map round "));
    EXPECT_EQ(CountInTranscript(once, " map pin 1 "), CountInTranscript(once, " map round "));
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
    // The game's pin sounds come from its folder of sound effects: the computer's pin, and each result.
    const std::string sounds = " sound [PP]/Common/Audio/Sfx/Minigames/WoLiegtWasMiniGame/";
    EXPECT_EQ(CountInTranscript(once, sounds + "sfx_place_pin.wav"), CountInTranscript(once, " map round "));
    EXPECT_EQ(CountInTranscript(once, sounds + "sfx_pin_result.wav"), CountInTranscript(once, " map round "));
}

// A round lasts at most 45 s: the round's line and the question's recording (each 3 s when missing,
// with its 1-s pause), the computer's 1 to 4 s, the autoplayer's walk across the map of at most
// 800 + 420 frames, 2 s with both pins placed, the solution's line and recording and the outcome's line
// (3 s each, with the 1-s pause). Every round scores, so a game has at least 4; the intro and the end
// take less than 30 s more.
TEST(WoLiegtWasRunTest, TheAutoplayerAgainstTheComputerEndsWithinTheRulesBound)
{
    constexpr double kLongestRound = 45.0;
    constexpr double kIntroAndEnd = 30.0;
    MiniGameRunOptions options;
    options.game = "WoLiegtWasMiniGame";
    options.seed = 7;
    options.difficulty = 0;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 8;
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    std::int64_t frames = 0;
    const std::string transcript = PlayRunTranscript(options, status, &frames);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver);
    const double rounds = static_cast<double>(CountInTranscript(transcript, " map round "));
    EXPECT_GE(rounds, 4.0);
    EXPECT_LE(static_cast<double>(frames), (rounds * kLongestRound + kIntroAndEnd) * 60.0);
    EXPECT_EQ(CountInTranscript(transcript, " map pin 0 "), CountInTranscript(transcript, " map round "));
    const std::size_t summary = transcript.find(" summary frames ");
    ASSERT_NE(summary, std::string::npos);
    int first = 0;
    int second = 0;
    ASSERT_EQ(std::sscanf(transcript.c_str() + transcript.find(" points ", summary), " points %d:%d", &first, &second), 2);
    EXPECT_TRUE((first >= 4 || second >= 4) && first != second) << first << ":" << second;
}
