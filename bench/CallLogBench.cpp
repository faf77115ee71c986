#include "platform/common/CallLog.h"

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>

// The stand-ins record every call the engine makes on them (the program's frame makes some 850 on the
// Direct3D stand-in alone), so a record's cost is a part of every frame. Typical calls, through the log
// as the stand-ins make them, and the same text made by vsnprintf for comparison.

namespace
{
void RecordThroughLog(CallLog& log, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    log.RecordFormatted("IDirect3DDevice9", "SetSamplerState", format, arguments);
    va_end(arguments);
}

void FormatThroughPrintf(char* text, std::size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, size, format, arguments);
    va_end(arguments);
}

void BM_RecordSamplerState(benchmark::State& state)
{
    CallLog log(4096);
    std::uint32_t value = 0;
    for (auto _ : state)
        RecordThroughLog(log, "%u, %u, 0x%08X", 1u, 5u, ++value);
}
BENCHMARK(BM_RecordSamplerState);

void BM_RecordWithoutArguments(benchmark::State& state)
{
    CallLog log(4096);
    for (auto _ : state)
        log.RecordArguments("IDirect3DVertexBuffer9", "Unlock", {});
}
BENCHMARK(BM_RecordWithoutArguments);

void BM_FormatSamplerStateWithPrintf(benchmark::State& state)
{
    char text[1024];
    std::uint32_t value = 0;
    for (auto _ : state)
    {
        FormatThroughPrintf(text, sizeof(text), "%u, %u, 0x%08X", 1u, 5u, ++value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatSamplerStateWithPrintf);
} // namespace
