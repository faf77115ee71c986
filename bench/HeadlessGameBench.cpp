// Frames of the headless program loop: the game as scripts/run.sh runs it (the sample data, the
// headless launcher confirming a display mode), started once and run for N frames at 1920 x 1080.
// The time is the main loop's alone; start-up and shutdown are not counted. Goal: at most 1 ms per frame.
#include "app/GameEnvironment.h"
#include "app/Launcher.h"
#include "exe/pc/GameSession.h"
#include "exe/pc/HeadlessMachine.h"
#include "foundation/diagnostics/Environment.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr const char* kDisplayMode = "--display-mode=1920x1080x60";

void BM_HeadlessGameFrames(benchmark::State& state)
{
    // The game reads its data folder from the current folder and keeps its user folder under
    // XDG_DATA_HOME: a scratch one, so that no real settings are read or written.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "velmora-frame-bench";
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    std::filesystem::current_path(VELMORA_SAMPLE_DATA_DIR);

    const std::string frames = "--frames=" + std::to_string(state.range(0));
    const std::vector<const char*> arguments = {"velmora", "--autotest", frames.c_str(), kDisplayMode};
    const int count = static_cast<int>(arguments.size());
    Environment& environment = *Singleton<Environment>::GetInstance();
    environment.SetArguments(count, arguments.data());
    SetUpHeadlessMachine(environment.GetOptions());
    if (RunLauncher(GameEnvironment::GetUserFolder()) != IDOK)
    {
        state.SkipWithError("the launcher was not confirmed");
        return;
    }

    double seconds = 0.0;
    std::uint64_t framesRun = 0;
    for (auto _ : state)
    {
        GameSession session(count, arguments.data());
        seconds = session.Run();
        framesRun = session.GetFrameCount();
        state.SetIterationTime(seconds);
    }
    state.counters["ms_per_frame"] = framesRun > 0 ? seconds * 1000.0 / static_cast<double>(framesRun) : 0.0;
    std::filesystem::remove_all(scratch);
}
} // namespace

BENCHMARK(BM_HeadlessGameFrames)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
