// The engine's formatter against snprintf on the same formats. The engine's rows format through
// FormatString, the formatter of the log, String::Printf and the crash report, with the engine's own
// conversions ("%VEC3") understood beside the standard ones. The side-by-side rows run both in
// alternating turns and give their ratio (snprintf's time over the engine's), which the machine's
// changes do not move.
#include "bench/AlternatingTurns.h"
#include "foundation/text/FormatString.h"

#include "foundation/math/Vector3.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
char g_buffer[512];

// Each kind of format, written by the engine and by the C library.
struct Integers
{
    static int Engine() { return FormatString(g_buffer, sizeof(g_buffer), "%d %5u %08x %lld", -1234, 42u, 0xBEEFu, 1LL << 40); }
    static int Reference() { return std::snprintf(g_buffer, sizeof(g_buffer), "%d %5u %08x %lld", -1234, 42u, 0xBEEFu, 1LL << 40); }
};

struct Strings
{
    static int Engine() { return FormatString(g_buffer, sizeof(g_buffer), "%s/%-12s/%.4s", "Data", "Casts", "Stage.xml"); }
    static int Reference() { return std::snprintf(g_buffer, sizeof(g_buffer), "%s/%-12s/%.4s", "Data", "Casts", "Stage.xml"); }
};

struct Floats
{
    static int Engine() { return FormatString(g_buffer, sizeof(g_buffer), "%f %.2f %g", 3.14159, 2.5, 1e-5); }
    static int Reference() { return std::snprintf(g_buffer, sizeof(g_buffer), "%f %.2f %g", 3.14159, 2.5, 1e-5); }
};

// A typical line of the log.
struct LogLine
{
    static int Engine()
    {
        return FormatString(g_buffer, sizeof(g_buffer), "%s: loaded %d textures (%u KB) in %.2f ms, frame %llu\n",
                            "TextureManager", 148, 20480u, 12.375, 1234567ULL);
    }
    static int Reference()
    {
        return std::snprintf(g_buffer, sizeof(g_buffer), "%s: loaded %d textures (%u KB) in %.2f ms, frame %llu\n",
                             "TextureManager", 148, 20480u, 12.375, 1234567ULL);
    }
};

template <typename Kind>
void BM_Format(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Kind::Engine());
}

template <typename Kind>
void BM_Snprintf(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Kind::Reference());
}

template <typename Kind>
void BM_FormatSideBySide(benchmark::State& state)
{
    // Long enough that reading the clock costs little, short against the machine's changes.
    constexpr int CallsPerTurn = 1024;
    TimeInAlternatingTurns(
        state, "format", "snprintf", CallsPerTurn,
        [] {
            for (int call = 0; call < CallsPerTurn; ++call)
                benchmark::DoNotOptimize(Kind::Engine());
        },
        [] {
            for (int call = 0; call < CallsPerTurn; ++call)
                benchmark::DoNotOptimize(Kind::Reference());
        });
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

#define FORMAT_BENCHMARKS(Kind)                                                                              \
    BENCHMARK_TEMPLATE(BM_Format, Kind);                                                                     \
    BENCHMARK_TEMPLATE(BM_Snprintf, Kind);                                                                   \
    BENCHMARK_TEMPLATE(BM_FormatSideBySide, Kind)

FORMAT_BENCHMARKS(Integers);
FORMAT_BENCHMARKS(Strings);
FORMAT_BENCHMARKS(Floats);
FORMAT_BENCHMARKS(LogLine);
BENCHMARK(BM_FormatVector);
BENCHMARK(BM_FormatIntoFullBuffer);
