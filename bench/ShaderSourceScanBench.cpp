#include "render/shaders/ShaderSourceScanner.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// Scanning a shader source for its preprocessor variables, as the program does for every source in the
// data folder, at 13, 26 and 52 KB: the bytes per second stay the same when the scan is linear in the
// source's length. A plain source (comments, conditions, code) and a damaged one (unclosed comments, a
// line of "#" and a variable compared with thousands of values) are measured.
namespace
{
constexpr const char* kPlainBlock = R"(// Lighting of one pass: the light count and fog are switched per draw.
/* The inputs come from the vertex program. */
#if LIGHTS == 2 && FOG
float4 Light2(float3 normal) { return dot(normal, float3(0, 1, 0)); } // two lights
#elif (LIGHTS == 1) || !SHADOWS
float4 Light1(float3 normal) { return saturate(normal.y); }
#endif
#ifdef SKINNING
float4x3 bones[40];
#endif
)";

std::string Source(benchmark::State& state, bool damaged)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    std::string text;
    for (std::size_t index = 0; text.size() < size; ++index)
    {
        if (!damaged)
            text += kPlainBlock;
        else if (index % 3 == 0)
            text += "/* /* /* // ";
        else if (index % 3 == 1)
            text += "#if A == " + std::to_string(index) + " ## # # #";
        else
            text += "# x";
    }
    text.resize(size);
    return text;
}

void Scan(benchmark::State& state, bool damaged)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velmora_scan_bench_" + std::to_string(getpid()) + ".fx");
    std::ofstream(path, std::ios::binary) << Source(state, damaged);
    const String name(path.string().c_str());
    for (auto _ : state)
    {
        ShaderSourceScanner::Variables variables;
        ShaderSourceScanner scanner(variables);
        benchmark::DoNotOptimize(scanner.ScanFile(name));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}

void BM_ScanPlainSource(benchmark::State& state)
{
    Scan(state, false);
}

void BM_ScanDamagedSource(benchmark::State& state)
{
    Scan(state, true);
}
} // namespace

BENCHMARK(BM_ScanPlainSource)->Arg(13 << 10)->Arg(26 << 10)->Arg(52 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanDamagedSource)->Arg(13 << 10)->Arg(26 << 10)->Arg(52 << 10)->Unit(benchmark::kMillisecond);
