#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// The sweep over the program's minigames (the sample minigames apart): each game played to its end by its
// autoplayer as player one against the computer at Easy, Medium and Hard and in the try-out (Medium), and
// between two autoplayers (Medium), one run after the other in one process. Each run writes a header
// line, its transcript (MiniGameRun.h) and one summary line:
//   sweep <game> <mode> <difficulty> frames <n> seconds <s> points <a>:<b> winner <side>
// the mode being "computer", "tryout" or "two-player" ("... unfinished in <state>" when the frame bound
// came first, "... error <message>" when the game could not be loaded). The first run of each game draws
// every frame, the others every renderEvery-th.
//
//   MiniGameSweepOptions sweep;
//   sweep.game = "AirhockeyMiniGame";   // empty: every game
//   sweep.difficulty = 1;                // -1: all three, else that one only (with the try-out and two players)
//   sweep.tryoutOnly = true;             // the try-out only
//   const bool allOver = RunMiniGameSweep(MiniGameRun::SampleDataFolder(), sweep, std::cout);
struct MiniGameSweepOptions
{
    std::string game;
    std::uint32_t seed = 1;
    std::int32_t difficulty = -1;
    // Only the try-out (at difficulty's level, Medium when -1): the short form of the sweep.
    bool tryoutOnly = false;
    std::int32_t renderEvery = 8;
    std::int64_t maxFrames = 60 * 60 * 20;
    // The games load on their threads (MiniGameRunOptions::threaded).
    bool threaded = false;
};

// True when every run reached the end of its game.
bool RunMiniGameSweep(const std::string& dataFolder, const MiniGameSweepOptions& sweep, std::ostream& out);
