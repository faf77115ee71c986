// The packing-list game and the word-sorting game in the driver: a scripted player one against the
// computer writes the same transcript in two runs of one seed, and the autoplayer against the computer
// plays to the end within a bound taken from its seed's run.
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Two runs of the script as player one against the computer.
void ExpectKofferPackenSortierenScriptRepeats(const char* game, std::uint32_t seed, const std::string& script,
                                             const char* playerOneLine)
{
    MiniGameRunOptions options;
    options.game = game;
    options.seed = seed;
    options.renderEvery = 4;
    const std::string once = PlayScriptedRunTwice(options, "packsort", script);
    EXPECT_NE(once.find(playerOneLine), std::string::npos);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

// The autoplayer as player one against the computer ends within the bound.
std::string PlayKofferPackenSortierenAuto(const char* game, std::uint32_t seed, double boundSeconds)
{
    MiniGameRunOptions options;
    options.game = game;
    options.seed = seed;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 4;
    options.maxFrames = static_cast<std::int64_t>(boundSeconds * 60.0);
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    const std::string transcript = PlayRunTranscript(options, status);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver) << transcript;
    return transcript;
}
} // namespace

TEST(KofferPackenSortierenRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeedInThePackingList)
{
    // On each of its turns player one clicks the objects in the board's order, a few frames apart: the
    // sample board lists them in that order, so the game ends only by the computer's mistake.
    std::string script;
    for (int object = 0; object < 15; ++object)
        script += "on \"packing turn 0\" every after " + std::to_string(30 + 4 * object) +
                  " callback HudKofferPacken.swf triggerAnswer:" + std::to_string(object) + "\n";
    ExpectKofferPackenSortierenScriptRepeats("KofferPackenMiniGame", 6, script, " packing click 0 ");
}

// Only a mistake ends the packing list. Seed 3's game ends in 49 s (the autoplayer misses in the third
// turn); the bound is 75 s.
TEST(KofferPackenSortierenRunTest, TheAutoplayerAgainstTheComputerEndsThePackingListWithinItsSeedsBound)
{
    const std::string transcript = PlayKofferPackenSortierenAuto("KofferPackenMiniGame", 3, 75.0);
    EXPECT_NE(transcript.find(" packing click 0 "), std::string::npos);
    EXPECT_EQ(CountInTranscript(transcript, " wrong\n") + CountInTranscript(transcript, " packing timeout "), 1);
}

TEST(KofferPackenSortierenRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeedInTheWordSorting)
{
    // On each of its turns player one selects the first word still to place (a few frames apart; placed
    // words are no selection), then puts it on the first marker.
    std::string script;
    for (int word = 1; word <= 8; ++word)
        script += "on \"sort turn 0\" every after " + std::to_string(56 + 4 * word) +
                  " callback HudSortieren.swf selectAnswer:" + std::to_string(word) + "\n";
    script += "on \"sort turn 0\" every after 100 callback HudSortieren.swf selectMarker:1\n";
    ExpectKofferPackenSortierenScriptRepeats("SortierenMiniGame", 5, script, " sort place 0 ");
}

// Seed 14's game ends 4:1 in 181 s; the bound is 200 s.
TEST(KofferPackenSortierenRunTest, TheAutoplayerAgainstTheComputerEndsTheWordSortingWithinItsSeedsBound)
{
    const std::string transcript = PlayKofferPackenSortierenAuto("SortierenMiniGame", 14, 200.0);
    EXPECT_NE(transcript.find(" sort place 0 "), std::string::npos);
    EXPECT_NE(transcript.find(" points 4:"), std::string::npos);
}
