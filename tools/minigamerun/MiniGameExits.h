#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// Leaving a game in the middle: each of the program's minigames (the sample minigames apart) is left
// through the framework's Exit at seeded moments of its play, and after each exit a game of the other
// kind (action or quiz) is played to its end in the same process, the way the show moves on. All runs
// share one run world (MiniGameRun), so whatever a game leaves behind meets the next one.
//
// First every game of the run (and every game of the other kind it will be followed by) is played once to
// its end (autoplayer against the computer), counting its transcript's happenings; then each game's moments
// are picked with the seed, each one of these, and reached by playing the game again from its start:
//   loading   right after loading (Initialize and Init done, nothing started)
//   voice     the frame a voice-over was asked for (the n-th "voice" line)
//   state     the frame a state was entered (the n-th "minigame enters" line: a countdown, a buzz, a
//             flight, a question ...)
//   sound     the frame a sound or music stream started (the n-th "sound" line)
//   frame     any frame of the game
// After every game, exited in the middle or at its end, the shared stage is unloaded and the snapshot of
// GameLeftovers.h compared with the one before the first game; the bytes of the blocks the heap handed out
// are compared, allowing 8 KiB, with their level once the first pass has filled the engine's lasting
// caches (1.3 MB over all the games) for the state graphs the shared models hold then: the level of
// other graphs is taken the first time they are met (a graph stays on its model after the game that
// loaded it, tens of kilobytes that differ from graph to graph, its pose pool as full as the game made it;
// a run meets some 8 sets, and more than 64 are reported as a leftover).
// Lines:
//   exits [<game> then ]<game> <summary>         a game played to its end (after an exit of the first)
//   exits <game> <moment> <n> frame <f> in <state>
//   exits <game> left <what>                     (one line per leftover, also a game of the other kind
//                                                that played differently from its first run)
//   exits <game> unfinished|error ...            a game that did not end or load
//   exits <games> games <exits> exits <leftovers> leftovers
//
//   MiniGameExitsOptions exits;
//   exits.games = {"ToveskMiniGame"};   // empty: every game
//   const bool clean = RunMiniGameExits(MiniGameRun::SampleDataFolder(), exits, std::cout);
struct MiniGameExitsOptions
{
    std::vector<std::string> games;
    // The game that follows each exit; of several, one of the other kind, picked with the seed. Empty:
    // one of the other kind among the registered games.
    std::vector<std::string> others;
    std::uint32_t seed = 1;
    std::int32_t moments = 3;
    std::int32_t renderEvery = 8;
    std::int64_t maxFrames = 60 * 60 * 20;
    // Every game in its shortened try-out.
    bool tryout = false;
    // The games load on their threads (MiniGameRunOptions::threaded).
    bool threaded = false;
};

// True when no exit left anything behind and every game of the other kind reached its end.
bool RunMiniGameExits(const std::string& dataFolder, const MiniGameExitsOptions& exits, std::ostream& out);
