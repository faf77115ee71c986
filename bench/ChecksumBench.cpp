/*
 * Times the engine's Adler32 and Crc32 next to zlib's functions of the same kind. The two sides of
 * a pair get identical bytes and the same starting value, so their throughputs can be compared
 * directly. The buffer is made before the timed loop, and each result goes to DoNotOptimize,
 * without which the compiler could drop the call.
 */
#include "foundation/core/Checksum.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace
{
// The fixed seed makes the contents depend on the size alone.
std::vector<std::uint8_t> MakeBuffer(std::int64_t size)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    std::uint32_t state = 12345;
    for (std::int64_t i = 0; i < size; ++i)
    {
        state = state * 214013u + 2531011u;
        bytes.push_back(static_cast<std::uint8_t>(state >> 16));
    }
    return bytes;
}

void ReportThroughput(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Adler32(benchmark::State& state)
{
    const auto bytes = MakeBuffer(state.range(0));
    // Adler-32 starts from 1, not 0. The largest size, 16777216, fits the signed 32-bit length.
    for (auto _ : state)
        benchmark::DoNotOptimize(Adler32(bytes.data(), static_cast<std::int32_t>(bytes.size()), 1));
    ReportThroughput(state);
}

void BM_ZlibAdler32(benchmark::State& state)
{
    const auto bytes = MakeBuffer(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(adler32(1, bytes.data(), static_cast<uInt>(bytes.size())));
    ReportThroughput(state);
}

void BM_Crc32(benchmark::State& state)
{
    const auto bytes = MakeBuffer(state.range(0));
    // Zero is the starting value for a new CRC, here and in the zlib call.
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32(bytes.data(), static_cast<std::int32_t>(bytes.size()), 0));
    ReportThroughput(state);
}

void BM_ZlibCrc32(benchmark::State& state)
{
    const auto bytes = MakeBuffer(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    ReportThroughput(state);
}

// From a small block (1 KB) to a large file (16 MB).
void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20);
}
} // namespace

BENCHMARK(BM_Adler32)->Apply(Sizes);
BENCHMARK(BM_ZlibAdler32)->Apply(Sizes);
BENCHMARK(BM_Crc32)->Apply(Sizes);
BENCHMARK(BM_ZlibCrc32)->Apply(Sizes);
