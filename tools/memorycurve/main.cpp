// memorycurve [--tolerance=PERCENT] [--measure=resident|heap|malloc]... GAME_OPTIONS...: the game run in this process
// as the program runs it (its options: --input-script=FILE, --frames=N, ...), in its data folder and with
// a scratch user folder; prints the memory of every show the run plays (MemoryCurve.h) and exits with 1
// when a later show ends more than the tolerance (3 %) above its baseline by a measure given (resident, the
// default: a show's end after the first three against the highest peak of the first three; heap: the
// DEFAULT heap's bytes in use at its end against the first show's end; malloc: the same of the C library's
// allocator), or when the run played no show; 2 for a usage error.
#include "app/CommandLineCheck.h"
#include "app/GameEnvironment.h"
#include "exe/pc/GameSession.h"
#include "exe/pc/HeadlessMachine.h"
#include "exe/pc/ScriptedRun.h"
#include "foundation/diagnostics/Environment.h"
#include "foundation/diagnostics/Transcript.h"
#include "tools/memorycurve/MemoryCurve.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr double kDefaultTolerancePercent = 3.0;
constexpr double kPercent = 100.0;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
constexpr std::string_view kToleranceOption = "--tolerance=";
constexpr std::string_view kMeasureOption = "--measure=";
constexpr int kFailed = 1;

struct MeasureName
{
    std::string_view option;
    MemoryMeasure measure;
    const char* baseline;
};
constexpr MeasureName kMeasures[] = {
    {"resident", MemoryMeasure::Resident, "the first three shows' highest peak"},
    {"heap", MemoryMeasure::HeapInUse, "the first show's heap in use"},
    {"malloc", MemoryMeasure::MallocInUse, "the first show's C allocator bytes in use"},
};

const MeasureName* FindMeasure(std::string_view option)
{
    for (const MeasureName& name : kMeasures)
        if (name.option == option)
            return &name;
    return nullptr;
}

const char* BaselineName(MemoryMeasure measure)
{
    for (const MeasureName& name : kMeasures)
        if (name.measure == measure)
            return name.baseline;
    return "";
}

double Megabytes(std::uint64_t bytes)
{
    return static_cast<double>(bytes) / kBytesPerMegabyte;
}

// The game's run as the program's main runs it, told to the curve; the frames it ran, or -1 when the
// command line or the launcher stopped it.
std::int64_t RunGame(const std::vector<const char*>& arguments, MemoryCurve& curve)
{
    const int count = static_cast<int>(arguments.size());
    Environment& environment = *Singleton<Environment>::GetInstance();
    environment.SetArguments(count, arguments.data());
    const CommandLineCheck check = CheckCommandLine(environment.GetOptions());
    ScriptedRun scripted;
    if (!ReportCommandLine(check) || !scripted.Start(check))
        return -1;
    if (scripted.GetTranscript() == nullptr)
    {
        std::fprintf(stderr, "memorycurve: the run needs an --input-script=FILE: its transcript tells where each show ends\n");
        return -1;
    }
    scripted.GetTranscript()->AddListener([&curve](std::int64_t frame, std::string_view event) { curve.OnEvent(frame, event); });
    if (LaunchOnHeadlessMachine(environment.GetOptions()) != IDOK)
        return -1;
    environment.SetProjectTitle(GameEnvironment::TITLE);
    std::int64_t frames = 0;
    {
        GameSession session(count, arguments.data());
        session.Run();
        frames = static_cast<std::int64_t>(session.GetFrameCount());
        session.Shutdown();
    }
    scripted.Finish(GameEnvironment::GetUserFolder().GetCString());
    return frames;
}

void PrintCurve(const MemoryCurve& curve)
{
    std::printf("show  score frame  end frame  peak MB  end MB  end/warm-up peak  heap MB  heap used MB  malloc MB\n");
    const std::vector<ShowMemory>& shows = curve.GetShows();
    const double warmUpPeak = curve.GetBaseline(MemoryMeasure::Resident);
    for (std::size_t show = 0; show < shows.size(); ++show)
    {
        const MemoryReading& end = shows[show].end;
        std::printf("%4zu  %11" PRId64 "  %9" PRId64 "  %7.1f  %6.1f  %16.3f  %7.1f  %12.1f  %9.1f\n", show + 1,
                    shows[show].scoreFrame, shows[show].endFrame, Megabytes(end.residentPeakBytes), Megabytes(end.residentBytes),
                    static_cast<double>(end.residentBytes) / warmUpPeak, Megabytes(end.heapBytes), Megabytes(end.heapUsedBytes),
                    Megabytes(end.mallocBytes));
    }
}
} // namespace

int main(int argumentCount, char** argumentValues)
{
    double tolerancePercent = kDefaultTolerancePercent;
    std::vector<MemoryMeasure> measures;
    std::vector<const char*> arguments = {"velmora", "--autotest"};
    for (int index = 1; index < argumentCount; ++index)
    {
        const std::string_view argument = argumentValues[index];
        if (argument.starts_with(kMeasureOption))
        {
            const MeasureName* name = FindMeasure(argument.substr(kMeasureOption.size()));
            if (name == nullptr)
            {
                std::fprintf(stderr, "memorycurve: the measure '%s' is none of resident, heap and malloc\n", argumentValues[index]);
                return COMMAND_LINE_REFUSED;
            }
            measures.push_back(name->measure);
            continue;
        }
        if (!argument.starts_with(kToleranceOption))
        {
            arguments.push_back(argumentValues[index]);
            continue;
        }
        char* end = nullptr;
        tolerancePercent = std::strtod(argumentValues[index] + kToleranceOption.size(), &end);
        if (end == nullptr || *end != '\0' || tolerancePercent < 0.0)
        {
            std::fprintf(stderr, "memorycurve: the tolerance '%s' is no percentage\n", argumentValues[index]);
            return COMMAND_LINE_REFUSED;
        }
    }

    // The game reads its data folder from the current folder and keeps its user folder under
    // XDG_DATA_HOME: a scratch one, so that every run starts without a save file.
    std::filesystem::current_path(VELMORA_MEMORY_CURVE_DATA_DIR);
    std::string scratch = (std::filesystem::temp_directory_path() / "velmora-memorycurve-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr)
    {
        std::fprintf(stderr, "memorycurve: no scratch user folder could be made\n");
        return kFailed;
    }
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);

    MemoryCurve curve(&ReadProcessMemory);
    const std::int64_t frames = RunGame(arguments, curve);
    std::filesystem::remove_all(scratch);
    if (frames < 0)
        return COMMAND_LINE_REFUSED;
    if (curve.GetShows().empty())
    {
        std::printf("memorycurve: %" PRId64 " frames, no show played to its end\n", frames);
        return kFailed;
    }
    std::printf("memorycurve: %" PRId64 " frames, %zu shows\n", frames, curve.GetShows().size());
    PrintCurve(curve);
    if (measures.empty())
        measures.push_back(MemoryMeasure::Resident);
    bool flat = true;
    for (const MemoryMeasure measure : measures)
    {
        const std::vector<std::size_t> above = curve.ShowsAboveBaseline(measure, tolerancePercent / kPercent);
        const char* baseline = BaselineName(measure);
        for (const std::size_t show : above)
            std::printf("show %zu ends more than %.1f %% above %s\n", show, tolerancePercent, baseline);
        if (above.empty())
            std::printf("every show ends within %.1f %% of %s\n", tolerancePercent, baseline);
        flat = flat && above.empty();
    }
    return flat ? 0 : kFailed;
}
