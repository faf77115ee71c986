/*
 * Times constructing, copying, appending to and formatting a String, with CLibraryString doing
 * comparable construction, appending and formatting work. Each benchmark passes the resulting
 * character pointer to DoNotOptimize, so the compiler has to keep the work behind it. The append
 * benchmarks read their append count from the registered argument.
 */
#include "bench/CLibraryAllocator.h"
#include "foundation/text/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
const char kName[] = "Minigames/Quiz/Buzzer/Settings";

void BM_StringFromLiteral(benchmark::State& state)
{
    for (auto _ : state)
    {
        String name(kName);
        benchmark::DoNotOptimize(name.GetCString());
    }
}

void BM_StringFromOwnedText(benchmark::State& state)
{
    // sizeof(kName) counts the terminator, so snprintf copies the whole path uncut. Filling the
    // array before the loop keeps that copy out of the timing.
    char text[sizeof(kName)];
    std::snprintf(text, sizeof(text), "%s", kName);
    for (auto _ : state)
    {
        String name(text);
        benchmark::DoNotOptimize(name.GetCString());
    }
}

void BM_StdStringFromText(benchmark::State& state)
{
    for (auto _ : state)
    {
        CLibraryString name(kName);
        benchmark::DoNotOptimize(name.data());
    }
}

void BM_StringCopyOfLiteral(benchmark::State& state)
{
    // The source is built once, so a pass times just the copy and its destruction.
    const String name(kName);
    for (auto _ : state)
    {
        String copy(name);
        benchmark::DoNotOptimize(copy.GetCString());
    }
}

void BM_StringAppendLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A new string each pass makes every pass pay for growth from empty; 4096 appends of 5
        // characters reach 20480.
        String text;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            text.Append("part/");
        benchmark::DoNotOptimize(text.GetCString());
    }
}

void BM_StdStringAppendLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        CLibraryString text;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            text.append("part/");
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_StringPrintf(benchmark::State& state)
{
    // The string outlives the passes, so later ones overwrite a result of the same 29 characters.
    String text;
    for (auto _ : state)
    {
        text.Printf("%s_%04d%02d%02d_%02d%02d_%03d.dmp", "Velmora", 2026, 12, 14, 5, 6, 7);
        benchmark::DoNotOptimize(text.GetCString());
    }
}

void BM_SnprintfIntoStdString(benchmark::State& state)
{
    CLibraryString text;
    for (auto _ : state)
    {
        char buffer[512];
        std::snprintf(buffer, sizeof(buffer), "%s_%04d%02d%02d_%02d%02d_%03d.dmp", "Velmora", 2026, 12, 14, 5, 6, 7);
        text = buffer;
        benchmark::DoNotOptimize(text.data());
    }
}
} // namespace

BENCHMARK(BM_StringFromLiteral);
BENCHMARK(BM_StringFromOwnedText);
BENCHMARK(BM_StdStringFromText);
BENCHMARK(BM_StringCopyOfLiteral);
BENCHMARK(BM_StringAppendLoop)->Arg(8)->Arg(64)->Arg(4096);
BENCHMARK(BM_StdStringAppendLoop)->Arg(8)->Arg(64)->Arg(4096);
BENCHMARK(BM_StringPrintf);
BENCHMARK(BM_SnprintfIntoStdString);
