// The frame of every registered minigame against the framework's sample minigame of its kind (action or
// quiz): a seeded game of each with the autoplayer against the computer at the middle difficulty, run by
// the minigame driver on the stand-in Direct3D device at 1920 x 1080, the two games taking turns (one
// whole game each per iteration, the first to play swapping every iteration; the framework runs one
// minigame at a time in a process, so a turn cannot be a single frame of each). Every frame is timed on its
// own: the game's update (Update and LateUpdate) and the whole frame (the update, the HUD movies' frame
// and the render slots), without the work the program does on its other threads (the asset loader's
// loads, the photo quiz's picture decoding), which the driver runs inline where the game hands it over.
// A seeded game repeats frame for frame, so each frame counts with its fastest time over the turns: its
// slowest is the shared machine's, not the game's.
//
// Reported per game, in microseconds: the mean, the 99th percentile and the worst frame, the update's
// 99th percentile, the sample's mean, 99th percentile and worst frame, and the goals' ratios:
//   p99_x      the game's 99th-percentile frame over the sample's                     goal <= 3
//   update_x   the game's 99th-percentile update over the sample's 99th-percentile frame  goal <= 0.75
//   worst_x    the game's worst frame over the sample's 99th-percentile frame         goal <= 6
// and, for reference, sample_update_x: the sample's own 99th-percentile update over its 99th-percentile
// frame, the share of the frame that the framework's own update (characters, audience, HUD) takes.
// The label names the worst frame and the state the game was in after it. After the runs the program
// prints the table of all games run.
//
//   bench_MiniGameFrameBench                                          every registered game
//   bench_MiniGameFrameBench --benchmark_filter=/AirhockeyMiniGame/   one game
//   bench_MiniGameFrameBench --turns=3                                turns of each game (default 5)
//   bench_MiniGameFrameBench --states                                 also each game's frames by state
//   bench_MiniGameFrameBench --slowest=20                             also each game's 20 slowest updates
//   bench_MiniGameFrameBench --binding-cache=256                      the animation binding cache keeps
//                                                                     up to 256 bindings (idle ones
//                                                                     freed after each turn)
#include "animation/binding/BindingCache.h"
#include "bench/AlternatingTurns.h"
#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/MiniGameRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t kFrameSeed = 7;
constexpr std::int32_t kFrameDifficulty = 1;
constexpr MiniGameRunScreen kFrameScreen{1920, 1080};
constexpr const char* kSampleAction = "SampleAction01MiniGame";
constexpr const char* kSampleQuiz = "SampleQuiz01MiniGame";
constexpr double kP99Goal = 3.0;
constexpr double kUpdateGoal = 0.75;
constexpr double kWorstGoal = 6.0;

using FrameClock = std::chrono::steady_clock;

double Microseconds(FrameClock::duration span)
{
    return std::chrono::duration<double, std::micro>(span).count();
}

// One seeded game's frames over its turns: per frame the fastest whole frame and the fastest update
// (microseconds), and the state the game was in after it.
struct FrameTimes
{
    std::vector<double> frame;
    std::vector<double> update;
    std::vector<std::string> states;
    // The transcript's summary line, the same in every turn of a seeded game.
    std::string summary;
    bool isQuiz = false;
};

struct FrameFigures
{
    double mean = 0.0;
    double p99 = 0.0;
    double worst = 0.0;
    std::size_t worstFrame = 0;
};

FrameFigures Figures(const std::vector<double>& times)
{
    FrameFigures figures;
    if (times.empty())
        return figures;
    double sum = 0.0;
    for (std::size_t i = 0; i < times.size(); ++i)
    {
        sum += times[i];
        if (times[i] > figures.worst)
        {
            figures.worst = times[i];
            figures.worstFrame = i;
        }
    }
    figures.mean = sum / static_cast<double>(times.size());
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // The nearest rank: the smallest time that at least 99 % of the frames do not exceed.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
    figures.p99 = sorted[std::max<std::size_t>(rank, 1) - 1];
    return figures;
}

bool PlayTimedTurnOf(const std::string& game, FrameTimes& times, std::string& error);

// Plays the game once, seeded, and keeps each frame's fastest times in times; false with the reason when
// the game does not load, does not end, or does not repeat the earlier turns. The bindings the turn
// left idle are freed: their animations and models went with the turn.
bool PlayTimedTurn(const std::string& game, FrameTimes& times, std::string& error)
{
    const bool played = PlayTimedTurnOf(game, times, error);
    anim::FlushIdleAnimationBindings();
    return played;
}

bool PlayTimedTurnOf(const std::string& game, FrameTimes& times, std::string& error)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder(), kFrameScreen);
    MiniGameRunOptions options;
    options.game = game;
    options.seed = kFrameSeed;
    options.difficulty = kFrameDifficulty;
    options.first.kind = MiniGameSide::Kind::Auto;
    if (!run.Load(options, error))
        return false;
    times.isQuiz = dynamic_cast<QuizMiniGame*>(run.GetGame()) != nullptr;
    std::vector<double> frame;
    std::vector<double> update;
    FrameClock::time_point begins;
    FrameClock::time_point updated;
    // The inline work of the frame so far, and of its update.
    FrameClock::time_point workBegins;
    FrameClock::duration frameWork{};
    FrameClock::duration updateWork{};
    bool inFrame = false;
    bool inUpdate = false;
    run.SetFrameMarks([&](MiniGameFrameMark mark) {
        const FrameClock::time_point now = FrameClock::now();
        switch (mark)
        {
        case MiniGameFrameMark::UpdateBegins:
            begins = now;
            frameWork = updateWork = FrameClock::duration{};
            inFrame = inUpdate = true;
            break;
        case MiniGameFrameMark::UpdateEnds:
            updated = now;
            inUpdate = false;
            break;
        case MiniGameFrameMark::FrameEnds:
            update.push_back(Microseconds(updated - begins - updateWork));
            frame.push_back(Microseconds(now - begins - frameWork));
            inFrame = false;
            break;
        case MiniGameFrameMark::InlineWorkBegins:
            workBegins = now;
            break;
        case MiniGameFrameMark::InlineWorkEnds:
            frameWork += inFrame ? now - workBegins : FrameClock::duration{};
            updateWork += inUpdate ? now - workBegins : FrameClock::duration{};
            break;
        }
    });
    const bool first = times.frame.empty();
    std::ostringstream transcript;
    run.Begin(transcript);
    while (run.Step())
        if (first)
            times.states.push_back(CurrentStateName(*run.GetGame()));
    if (run.Finish() != MiniGameRunStatus::GameOver)
    {
        error = game + " did not reach GAME OVER within " + std::to_string(options.maxFrames) + " frames";
        return false;
    }
    const std::string text = transcript.str();
    const std::string summary = text.substr(text.rfind(" summary ") + 1);
    if (first)
    {
        times.frame = std::move(frame);
        times.update = std::move(update);
        times.summary = summary;
        return true;
    }
    if (summary != times.summary || frame.size() != times.frame.size())
    {
        error = game + " played another game in a later turn: " + summary + " after " + times.summary;
        return false;
    }
    for (std::size_t i = 0; i < frame.size(); ++i)
    {
        times.frame[i] = std::min(times.frame[i], frame[i]);
        times.update[i] = std::min(times.update[i], update[i]);
    }
    return true;
}

// Whether the game is a quiz; false with the reason when it does not load.
bool IsQuizGame(const std::string& game, bool& isQuiz, std::string& error)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder(), kFrameScreen);
    MiniGameRunOptions options;
    options.game = game;
    options.first.kind = MiniGameSide::Kind::Auto;
    if (!run.Load(options, error))
        return false;
    isQuiz = dynamic_cast<QuizMiniGame*>(run.GetGame()) != nullptr;
    return true;
}

// Each state's frames (by the state the game was in after the frame): count, mean and worst update and
// whole frame, in the order the game first entered them.
std::string StateBreakdown(const FrameTimes& times)
{
    struct StateFrames
    {
        std::string state;
        std::size_t count = 0;
        double update = 0.0;
        double worstUpdate = 0.0;
        double frame = 0.0;
        double worstFrame = 0.0;
    };
    std::vector<StateFrames> states;
    for (std::size_t i = 0; i < times.states.size(); ++i)
    {
        auto found = std::find_if(states.begin(), states.end(), [&](const StateFrames& s) { return s.state == times.states[i]; });
        if (found == states.end())
            found = states.insert(states.end(), StateFrames{times.states[i]});
        ++found->count;
        found->update += times.update[i];
        found->worstUpdate = std::max(found->worstUpdate, times.update[i]);
        found->frame += times.frame[i];
        found->worstFrame = std::max(found->worstFrame, times.frame[i]);
    }
    std::string text;
    char line[256];
    for (const StateFrames& s : states)
    {
        const auto count = static_cast<double>(s.count);
        std::snprintf(line, sizeof(line), "  %-28s %7zu frames  update %7.1f mean %7.1f worst  frame %7.1f mean %7.1f worst\n",
                      s.state.c_str(), s.count, s.update / count, s.worstUpdate, s.frame / count, s.worstFrame);
        text += line;
    }
    return text;
}

// The frames of the count slowest updates, slowest first, with their whole frame and state.
std::string SlowestUpdates(const FrameTimes& times, std::size_t count)
{
    std::vector<std::size_t> frames(times.update.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = i;
    count = std::min(count, frames.size());
    std::partial_sort(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(count), frames.end(),
                      [&](std::size_t a, std::size_t b) { return times.update[a] > times.update[b]; });
    std::string text;
    char line[256];
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::size_t at = frames[i];
        std::snprintf(line, sizeof(line), "  frame %6zu  update %7.1f  frame %7.1f  %s\n", at + 1, times.update[at], times.frame[at],
                      times.states[at].c_str());
        text += line;
    }
    return text;
}

struct FrameRow
{
    std::string game;
    std::string sample;
    std::size_t frames = 0;
    std::size_t sampleFrames = 0;
    FrameFigures whole;
    FrameFigures update;
    FrameFigures sampleWhole;
    FrameFigures sampleUpdate;
    std::string worstState;
    std::string states;
    std::string error;
};

bool g_byState = false;
std::size_t g_slowest = 0;

std::vector<FrameRow>& Rows()
{
    static std::vector<FrameRow> rows;
    return rows;
}

void GameFrameAgainstSample(benchmark::State& state, const std::string& game)
{
    FrameRow row;
    row.game = game;
    bool isQuiz = false;
    if (!IsQuizGame(game, isQuiz, row.error))
    {
        Rows().push_back(row);
        state.SkipWithError(row.error.c_str());
        return;
    }
    row.sample = isQuiz ? kSampleQuiz : kSampleAction;
    FrameTimes gameTimes;
    FrameTimes sampleTimes;
    TimeInAlternatingTurns(
        state, "game_turn", "sample_turn", 1.0,
        [&] {
            if (row.error.empty())
                PlayTimedTurn(game, gameTimes, row.error);
        },
        [&] {
            if (row.error.empty())
                PlayTimedTurn(row.sample, sampleTimes, row.error);
        });
    if (!row.error.empty())
    {
        Rows().push_back(row);
        state.SkipWithError(row.error.c_str());
        return;
    }
    row.frames = gameTimes.frame.size();
    row.sampleFrames = sampleTimes.frame.size();
    row.whole = Figures(gameTimes.frame);
    row.update = Figures(gameTimes.update);
    row.sampleWhole = Figures(sampleTimes.frame);
    row.sampleUpdate = Figures(sampleTimes.update);
    row.worstState = gameTimes.states.empty() ? "" : gameTimes.states[row.whole.worstFrame];
    if (g_byState)
        row.states = StateBreakdown(gameTimes) + "  " + row.sample + "\n" + StateBreakdown(sampleTimes);
    if (g_slowest > 0)
        row.states += "  slowest updates:\n" + SlowestUpdates(gameTimes, g_slowest) + "  " + row.sample + "\n" +
                      SlowestUpdates(sampleTimes, g_slowest);
    Rows().push_back(row);

    // The turns' times include loading; the frames' figures are what this benchmark is for.
    state.counters.erase("ratio");
    state.counters["frames"] = static_cast<double>(row.frames);
    state.counters["mean_us"] = row.whole.mean;
    state.counters["p99_us"] = row.whole.p99;
    state.counters["worst_us"] = row.whole.worst;
    state.counters["update_p99_us"] = row.update.p99;
    state.counters["sample_mean_us"] = row.sampleWhole.mean;
    state.counters["sample_p99_us"] = row.sampleWhole.p99;
    state.counters["sample_worst_us"] = row.sampleWhole.worst;
    state.counters["p99_x"] = row.whole.p99 / row.sampleWhole.p99;
    state.counters["update_x"] = row.update.p99 / row.sampleWhole.p99;
    state.counters["worst_x"] = row.whole.worst / row.sampleWhole.p99;
    state.counters["sample_update_x"] = row.sampleUpdate.p99 / row.sampleWhole.p99;
    state.SetLabel("worst frame " + std::to_string(row.whole.worstFrame + 1) + " in " + row.worstState);
}

// The table of every game run, as Markdown, goals missed in bold.
void PrintTable()
{
    if (Rows().empty())
        return;
    std::printf("\n| game | frames | mean µs | p99 µs | worst µs (frame, state after it) | update p99 µs | sample | sample mean / p99 / worst µs "
                "| p99 × sample p99 (≤ %.0f) | update p99 × sample p99 (≤ %.2f) | worst × sample p99 (≤ %.0f) "
                "| sample's update p99 × sample p99 |\n",
                kP99Goal, kUpdateGoal, kWorstGoal);
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    auto ratio = [](double value, double goal) {
        char text[32];
        std::snprintf(text, sizeof(text), value <= goal ? "%.2f" : "**%.2f**", value);
        return std::string(text);
    };
    for (const FrameRow& row : Rows())
    {
        if (!row.error.empty())
        {
            std::printf("| %s | failed: %s ||||||||||| \n", row.game.c_str(), row.error.c_str());
            continue;
        }
        const double reference = row.sampleWhole.p99;
        std::printf("| %s | %zu | %.1f | %.1f | %.1f (%zu, %s) | %.1f | %s (%zu frames) | %.1f / %.1f / %.1f | %s | %s | %s | %.2f |\n",
                    row.game.c_str(), row.frames, row.whole.mean, row.whole.p99, row.whole.worst, row.whole.worstFrame + 1,
                    row.worstState.c_str(), row.update.p99, row.sample.c_str(), row.sampleFrames, row.sampleWhole.mean,
                    row.sampleWhole.p99, row.sampleWhole.worst, ratio(row.whole.p99 / reference, kP99Goal).c_str(),
                    ratio(row.update.p99 / reference, kUpdateGoal).c_str(), ratio(row.whole.worst / reference, kWorstGoal).c_str(),
                    row.sampleUpdate.p99 / reference);
    }
    for (const FrameRow& row : Rows())
        if (!row.states.empty())
            std::printf("\n%s (µs):\n%s", row.game.c_str(), row.states.c_str());
}
} // namespace

int main(int argc, char** argv)
{
    std::int64_t turns = 5;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--turns=", 8) == 0)
            turns = std::max<std::int64_t>(1, std::atoll(argv[i] + 8));
        else if (std::strcmp(argv[i], "--states") == 0)
            g_byState = true;
        else if (std::strncmp(argv[i], "--binding-cache=", 16) == 0)
            anim::SetBindingCacheCapacity(std::max(0, std::atoi(argv[i] + 16)));
        else if (std::strncmp(argv[i], "--slowest=", 10) == 0)
            g_slowest = static_cast<std::size_t>(std::max(0LL, std::atoll(argv[i] + 10)));
        else
            arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    for (const std::string& game : MiniGameRun::GetGameNames(false))
        benchmark::RegisterBenchmark(("GameFrameAgainstSample/" + game).c_str(), &GameFrameAgainstSample, game)
            ->Iterations(turns)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
