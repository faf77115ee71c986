// minigamerun --game=NAME [options]: plays one minigame headless and prints its transcript (MiniGameRun.h).
//
//   --seed=N                   the run's seed (default 1)
//   --difficulty=0|1|2         the computer opponent's difficulty (default 1)
//   --tryout                   the shortened try-out game
//   --mode=show|team|practice  the show's mode (default practice)
//   --p1=idle|script:FILE|auto how player one is played (default idle)
//   --p2=computer|idle|script:FILE|auto   player two (default computer, the game's own opponent)
//   --max-frames=N             the frame bound (default 72000, 20 minutes)
//   --render-every=N           the render slots run every Nth frame (default 1; 0 never)
//   --verbose                  also HUD writes and calls and the random draws per frame
//   --threaded                 the games load on their own threads, as in the program (for the thread
//                              sanitizer; the transcript may then vary between runs of one seed)
//   --list                     the registered minigames, the sample minigames apart
//   --all                      the sweep (MiniGameSweep.h) over every game, or over --game's only: at
//                              --difficulty's level only when given; with --tryout the try-out only;
//                              --render-every (default 8) for all runs but each game's first; --seed and
//                              --max-frames as for one run
//   --exits                    leaving games in the middle (MiniGameExits.h): every game, or --game's (a
//                              list: NAME,NAME,...), left at --moments=N seeded moments (default 3), each
//                              followed by a game played to its end: --other=NAME, or one of the other kind
//                              picked with the seed among --other=NAME,NAME,... (among every game without
//                              --other); with --tryout every game in its try-out; --seed, --render-every
//                              (default 8), --max-frames and --threaded as for the sweep
//   --data=FOLDER              the sample data (the folder holding "DvdPc"); the build's by default
//
// Exit status: 0 game over (every game of the sweep; nothing left behind by the exits), 1 the frame bound
// came first (in a run of the sweep or the exits, or a game could not be loaded there) or an exit left
// something behind, 2 usage error (an unknown game among them).
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/MiniGameExits.h"
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/MiniGameSweep.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{
constexpr int kUsageError = 2;

bool StartsWith(const std::string& text, const char* prefix, std::string& rest)
{
    const std::string start = prefix;
    if (text.compare(0, start.size(), start) != 0)
        return false;
    rest = text.substr(start.size());
    return true;
}

int Usage(const std::string& problem)
{
    std::cerr << "minigamerun: " << problem << "\n"
              << "usage: minigamerun --game=NAME [--seed=N] [--difficulty=0|1|2] [--tryout] [--mode=show|team|practice]\n"
                 "                   [--p1=idle|script:FILE|auto] [--p2=computer|idle|script:FILE|auto] [--max-frames=N]\n"
                 "                   [--render-every=N] [--verbose] [--threaded] [--data=FOLDER]\n"
                 "       minigamerun --all [--game=NAME] [--seed=N] [--difficulty=0|1|2] [--tryout] [--render-every=N]\n"
                 "                   [--max-frames=N] [--threaded]\n"
                 "       minigamerun --exits [--game=NAME[,NAME...]] [--other=NAME[,NAME...]] [--moments=N] [--tryout]\n"
                 "                   [--seed=N] [--render-every=N] [--max-frames=N] [--threaded]\n"
                 "       minigamerun --list\n";
    return kUsageError;
}

// A whole decimal number of at most the bound; false for anything else.
bool ParseNumber(const std::string& text, long long bound, long long& value)
{
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::atoll(text.c_str());
    return value <= bound;
}

// The names of a comma-separated list.
std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= list.size();)
    {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start)
            names.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

bool ParseSide(const std::string& text, bool second, MiniGameSide& side)
{
    std::string file;
    if (text == "idle")
        side = {MiniGameSide::Kind::Idle, {}};
    else if (text == "auto")
        side = {MiniGameSide::Kind::Auto, {}};
    else if (second && text == "computer")
        side = {MiniGameSide::Kind::Computer, {}};
    else if (StartsWith(text, "script:", file) && !file.empty())
        side = {MiniGameSide::Kind::Script, file};
    else
        return false;
    return true;
}

int List(const std::string& dataFolder)
{
    const MiniGameRun run(dataFolder, MiniGameRun::SampleGamesFolder());
    std::cout << "minigames:\n";
    for (const std::string& name : MiniGameRun::GetGameNames(false))
        std::cout << "  " << name << "\n";
    std::cout << "sample minigames (test scaffolding):\n";
    for (const std::string& name : MiniGameRun::GetGameNames(true))
        std::cout << "  " << name << "\n";
    std::cout << "autoplayers:\n";
    for (const std::string& name : GetAutoPlayerNames())
        std::cout << "  " << name << "\n";
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    MiniGameRunOptions options;
    std::string dataFolder = MiniGameRun::SampleDataFolder();
    bool list = false;
    bool sweep = false;
    bool exits = false;
    MiniGameExitsOptions exitsOptions;
    bool difficultyGiven = false;
    bool renderGiven = false;
    for (int a = 1; a < argc; ++a)
    {
        const std::string argument = argv[a];
        std::string value;
        long long number = 0;
        if (StartsWith(argument, "--game=", value) && !value.empty())
            options.game = value;
        else if (StartsWith(argument, "--seed=", value) && ParseNumber(value, 0xFFFFFFFFll, number))
            options.seed = static_cast<std::uint32_t>(number);
        else if (StartsWith(argument, "--difficulty=", value) && ParseNumber(value, 2, number))
        {
            options.difficulty = static_cast<std::int32_t>(number);
            difficultyGiven = true;
        }
        else if (argument == "--tryout")
            options.tryout = true;
        else if (argument == "--mode=show")
            options.mode = 0;
        else if (argument == "--mode=team")
            options.mode = 1;
        else if (argument == "--mode=practice")
            options.mode = 2;
        else if (StartsWith(argument, "--p1=", value) && ParseSide(value, false, options.first))
            continue;
        else if (StartsWith(argument, "--p2=", value) && ParseSide(value, true, options.second))
            continue;
        else if (StartsWith(argument, "--max-frames=", value) && ParseNumber(value, 1ll << 40, number))
            options.maxFrames = number;
        else if (StartsWith(argument, "--render-every=", value) && ParseNumber(value, 1 << 30, number))
        {
            options.renderEvery = static_cast<std::int32_t>(number);
            renderGiven = true;
        }
        else if (argument == "--verbose")
            options.verbose = true;
        else if (argument == "--threaded")
            options.threaded = true;
        else if (argument == "--list")
            list = true;
        else if (argument == "--all")
            sweep = true;
        else if (argument == "--exits")
            exits = true;
        else if (StartsWith(argument, "--other=", value) && !value.empty())
            exitsOptions.others = SplitNames(value);
        else if (StartsWith(argument, "--moments=", value) && ParseNumber(value, 1000, number))
            exitsOptions.moments = static_cast<std::int32_t>(number);
        else if (StartsWith(argument, "--data=", value) && !value.empty())
            dataFolder = value;
        else
            return Usage("unknown or malformed option '" + argument + "'");
    }
    if (list)
        return List(dataFolder);
    if (sweep)
    {
        MiniGameSweepOptions sweepOptions;
        sweepOptions.game = options.game;
        sweepOptions.seed = options.seed;
        sweepOptions.difficulty = difficultyGiven ? options.difficulty : -1;
        sweepOptions.tryoutOnly = options.tryout;
        if (renderGiven)
            sweepOptions.renderEvery = options.renderEvery;
        sweepOptions.maxFrames = options.maxFrames;
        sweepOptions.threaded = options.threaded;
        const bool allOver = RunMiniGameSweep(dataFolder, sweepOptions, std::cout);
        std::cout.flush();
        return allOver ? 0 : 1;
    }
    if (exits)
    {
        exitsOptions.games = SplitNames(options.game);
        exitsOptions.seed = options.seed;
        exitsOptions.tryout = options.tryout;
        if (renderGiven)
            exitsOptions.renderEvery = options.renderEvery;
        exitsOptions.maxFrames = options.maxFrames;
        exitsOptions.threaded = options.threaded;
        const bool clean = RunMiniGameExits(dataFolder, exitsOptions, std::cout);
        std::cout.flush();
        return clean ? 0 : 1;
    }
    if (options.game.empty())
        return Usage("no game given (--game=NAME; --list shows the names)");

    MiniGameRun run(dataFolder, MiniGameRun::SampleGamesFolder());
    std::string error;
    if (!run.Load(options, error))
    {
        std::cerr << "minigamerun: " << error << "\n";
        return kUsageError;
    }
    const MiniGameRunStatus status = run.Play(std::cout);
    std::cout.flush();
    if (status == MiniGameRunStatus::FrameBound)
        std::cerr << "minigamerun: the frame bound of " << options.maxFrames << " frames came first, in the state '"
                  << CurrentStateName(*run.GetGame()) << "'\n";
    return static_cast<int>(status);
}
