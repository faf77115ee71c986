// The replay of the sample show script (the game linked with the sample minigames, on the show's data
// folder, as tests/exe/show runs it): the wall time of every frame, split by the game state on top when
// the frame started. Reports the show's frames (the minigame state's) against the start-up screens'
// frames of the same run, "ratio" = show ms per frame / start-up ms per frame, goal: at most 2; and,
// without a goal, the slowest frame and the way from the program's start to the main menu's first frame
// (time and frames).
#include "app/GameEnvironment.h"
#include "app/Launcher.h"
#include "exe/pc/GameSession.h"
#include "exe/pc/HeadlessMachine.h"
#include "exe/pc/ScriptedRun.h"
#include "foundation/diagnostics/Environment.h"
#include "foundation/diagnostics/Transcript.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using SteadyClock = std::chrono::steady_clock;

// Frame times by the state on top when each frame started.
struct ShowPhases
{
    std::string top;
    SteadyClock::time_point programStart;
    SteadyClock::time_point previousFrame;
    std::int64_t previousFrameNumber = 0;
    std::string previousTop;
    double startupSeconds = 0.0;
    std::int64_t startupFrames = 0;
    double showSeconds = 0.0;
    std::int64_t showFrames = 0;
    double slowestSeconds = 0.0;
    std::int64_t slowestFrame = 0;
    double toMenuSeconds = -1.0;
    std::int64_t toMenuFrames = 0;

    void OnEvent(std::string_view event)
    {
        constexpr std::string_view loaded = "state loaded ";
        if (event.starts_with(loaded))
            top = std::string(event.substr(loaded.size()));
    }

    void OnFrame(std::int64_t frame)
    {
        const SteadyClock::time_point now = SteadyClock::now();
        if (previousFrameNumber > 0)
        {
            const double seconds = std::chrono::duration<double>(now - previousFrame).count();
            if (previousTop == "StartupState")
            {
                startupSeconds += seconds;
                ++startupFrames;
            }
            else if (previousTop == "MiniGameState")
            {
                showSeconds += seconds;
                ++showFrames;
            }
            if (seconds > slowestSeconds)
            {
                slowestSeconds = seconds;
                slowestFrame = previousFrameNumber;
            }
        }
        if (toMenuSeconds < 0.0 && top == "MainMenuState")
        {
            toMenuSeconds = std::chrono::duration<double>(now - programStart).count();
            toMenuFrames = frame;
        }
        previousFrame = now;
        previousFrameNumber = frame;
        previousTop = top;
    }
};

void BM_ShowReplay(benchmark::State& state)
{
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "velmora-show-bench";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    std::filesystem::current_path(VELMORA_SHOW_DATA_DIR);

    const std::vector<const char*> arguments = {"velmora", "--autotest", "--input-script=scripts/show.txt"};
    const int count = static_cast<int>(arguments.size());
    Environment& environment = *Singleton<Environment>::GetInstance();
    environment.SetArguments(count, arguments.data());
    const CommandLineCheck check = CheckCommandLine(environment.GetOptions());
    ShowPhases phases;
    for (auto _ : state)
    {
        phases = ShowPhases();
        phases.programStart = SteadyClock::now();
        ScriptedRun scripted;
        if (!scripted.Start(check))
        {
            state.SkipWithError("the show script was refused");
            return;
        }
        scripted.GetTranscript()->AddListener([&phases](std::int64_t, std::string_view event) { phases.OnEvent(event); });
        scripted.SetFrameObserver([&phases](std::int64_t frame) { phases.OnFrame(frame); });
        SetUpHeadlessMachine(environment.GetOptions());
        if (RunLauncher(GameEnvironment::GetUserFolder()) != IDOK)
        {
            state.SkipWithError("the launcher was not confirmed");
            return;
        }
        GameSession session(count, arguments.data());
        // The session measures its loop on the replay clock (the game's time); the wall clock is wanted.
        const SteadyClock::time_point loopStart = SteadyClock::now();
        session.Run();
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - loopStart).count());
        session.Shutdown();
    }
    const double startupMs = phases.startupFrames > 0 ? phases.startupSeconds * 1000.0 / static_cast<double>(phases.startupFrames) : 0.0;
    const double showMs = phases.showFrames > 0 ? phases.showSeconds * 1000.0 / static_cast<double>(phases.showFrames) : 0.0;
    state.counters["startup_frames"] = static_cast<double>(phases.startupFrames);
    state.counters["startup_ms_per_frame"] = startupMs;
    state.counters["show_frames"] = static_cast<double>(phases.showFrames);
    state.counters["show_ms_per_frame"] = showMs;
    state.counters["ratio"] = startupMs > 0.0 ? showMs / startupMs : 0.0;
    state.counters["slowest_frame_ms"] = phases.slowestSeconds * 1000.0;
    state.counters["slowest_frame"] = static_cast<double>(phases.slowestFrame);
    state.counters["to_menu_ms"] = phases.toMenuSeconds * 1000.0;
    state.counters["to_menu_frames"] = static_cast<double>(phases.toMenuFrames);
    std::filesystem::remove_all(scratch);
}
} // namespace

BENCHMARK(BM_ShowReplay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
