#include "foundation/text/FormatString.h"

#include "foundation/math/Vector3.h"

#include <benchmark/benchmark.h>

#include <cstdio>

// The engine's rows format through FormatString, the formatter of the log, String::Printf and the crash
// report, with the engine's own conversions ("%VEC3") understood beside the standard ones.
namespace
{
char g_buffer[512];

void BM_FormatIntegers(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FormatString(g_buffer, sizeof(g_buffer), "%d %5u %08x %lld", -1234, 42u, 0xBEEFu, 1LL << 40));
}

void BM_SnprintfIntegers(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            std::snprintf(g_buffer, sizeof(g_buffer), "%d %5u %08x %lld", -1234, 42u, 0xBEEFu, 1LL << 40));
}

void BM_FormatStrings(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatString(g_buffer, sizeof(g_buffer), "%s/%-12s/%.4s", "Data", "Casts", "Stage.xml"));
}

void BM_SnprintfStrings(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::snprintf(g_buffer, sizeof(g_buffer), "%s/%-12s/%.4s", "Data", "Casts", "Stage.xml"));
}

void BM_FormatFloats(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatString(g_buffer, sizeof(g_buffer), "%f %.2f %g", 3.14159, 2.5, 1e-5));
}

void BM_SnprintfFloats(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::snprintf(g_buffer, sizeof(g_buffer), "%f %.2f %g", 3.14159, 2.5, 1e-5));
}

// A typical line of the log.
void BM_FormatLogLine(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatString(g_buffer, sizeof(g_buffer),
                                                   "%s: loaded %d textures (%u KB) in %.2f ms, frame %llu\n",
                                                   "TextureManager", 148, 20480u, 12.375, 1234567ULL));
}

void BM_SnprintfLogLine(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::snprintf(g_buffer, sizeof(g_buffer),
                                               "%s: loaded %d textures (%u KB) in %.2f ms, frame %llu\n",
                                               "TextureManager", 148, 20480u, 12.375, 1234567ULL));
}

void BM_FormatVector(benchmark::State& state)
{
    const Vector3 position(1.0f, 2.0f, 3.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatString(g_buffer, sizeof(g_buffer), "from %VEC3", &position));
}

// Throughput into a buffer that fills long before the format ends.
void BM_FormatIntoFullBuffer(benchmark::State& state)
{
    char small[32];
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatStringBasic(small, sizeof(small), "%s %s %s %d", "a long text to cut",
                                                   "another long text", "and a third", 7));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sizeof(small) - 1));
}
} // namespace

BENCHMARK(BM_FormatIntegers);
BENCHMARK(BM_SnprintfIntegers);
BENCHMARK(BM_FormatStrings);
BENCHMARK(BM_SnprintfStrings);
BENCHMARK(BM_FormatFloats);
BENCHMARK(BM_SnprintfFloats);
BENCHMARK(BM_FormatLogLine);
BENCHMARK(BM_SnprintfLogLine);
BENCHMARK(BM_FormatVector);
BENCHMARK(BM_FormatIntoFullBuffer);
