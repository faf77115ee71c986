/*
 * Turns the sweep options into a list of runs per game, each with its mode, difficulty and sides,
 * and plays them in order, each with its own MiniGameRun. A failed load or an unfinished game
 * doesn't stop the sweep. It only makes the final result false, so the output still covers the
 * remaining runs.
 */
#include "tools/minigamerun/MiniGameSweep.h"

#include "tools/minigamerun/MiniGameRun.h"

#include <ostream>
#include <sstream>
#include <vector>

namespace
{
struct SweepRun
{
    const char* mode;
    std::int32_t difficulty;
    bool tryout;
    bool twoPlayers;
};

std::vector<SweepRun> SweepRuns(std::int32_t difficulty, bool tryoutOnly)
{
    std::vector<SweepRun> runs;
    // A negative difficulty means all three for the computer runs, while the try-out and
    // two-player runs take 1. So -1 gives five runs (computer 0, 1, 2, tryout 1, two-player 1) and
    // 2 gives three, all at 2.
    const std::int32_t shared = difficulty < 0 ? 1 : difficulty;
    if (tryoutOnly)
        return {{"tryout", shared, true, false}};
    if (difficulty < 0)
        for (std::int32_t level = 0; level < 3; ++level)
            runs.push_back({"computer", level, false, false});
    else
        runs.push_back({"computer", difficulty, false, false});
    runs.push_back({"tryout", shared, true, false});
    runs.push_back({"two-player", shared, false, true});
    return runs;
}

// What the transcript's last line says after its "summary" word.
std::string SweepSummary(const std::string& transcript)
{
    const std::string word = " summary ";
    // Searching from the end finds the last such word, so an earlier one in the transcript is
    // passed over.
    const std::size_t at = transcript.rfind(word);
    if (at == std::string::npos)
        return "without summary";
    std::string summary = transcript.substr(at + word.size());
    // The caller ends the line itself, so a newline kept here would leave a blank line.
    while (!summary.empty() && summary.back() == '\n')
        summary.pop_back();
    return summary;
}
} // namespace

bool RunMiniGameSweep(const std::string& dataFolder, const MiniGameSweepOptions& sweep, std::ostream& out)
{
    std::vector<std::string> games;
    if (!sweep.game.empty())
        games.push_back(sweep.game);
    else
        games = MiniGameRun::GetGameNames(false);
    bool allOver = true;
    for (const std::string& game : games)
    {
        bool first = true;
        for (const SweepRun& kind : SweepRuns(sweep.difficulty, sweep.tryoutOnly))
        {
            MiniGameRunOptions options;
            options.game = game;
            options.seed = sweep.seed;
            options.difficulty = kind.difficulty;
            options.tryout = kind.tryout;
            options.first = {MiniGameSide::Kind::Auto, {}};
            options.second = {kind.twoPlayers ? MiniGameSide::Kind::Auto : MiniGameSide::Kind::Computer, {}};
            options.maxFrames = sweep.maxFrames;
            options.threaded = sweep.threaded;
            options.renderEvery = first ? 1 : sweep.renderEvery;
            first = false;
            const std::string label = "sweep " + game + " " + kind.mode + " " + std::to_string(kind.difficulty);
            out << label << " begins\n";
            MiniGameRun run(dataFolder, MiniGameRun::SampleGamesFolder());
            std::string error;
            if (!run.Load(options, error))
            {
                out << label << " error " << error << "\n";
                allOver = false;
                continue;
            }
            // The transcript is buffered because the summary is cut from its text, so nothing
            // between header and summary reaches out until the run ends.
            std::ostringstream transcript;
            const MiniGameRunStatus status = run.Play(transcript);
            out << transcript.str() << label << " " << SweepSummary(transcript.str()) << "\n";
            allOver = allOver && status == MiniGameRunStatus::GameOver;
        }
    }
    return allOver;
}
