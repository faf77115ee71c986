/*
 * Both benchmarks hash one generated block over and over, built before the timed loop, and report
 * bytes per second, so the two throughput figures compare directly.
 */
#include "modelfile/checksum/Crc32.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

using namespace modelfile;

// The model-file CRC-32 over 64 KB blocks, against zlib's crc32 on the same data.
namespace
{
constexpr std::int64_t BlockSize = 64 << 10;

std::vector<std::uint8_t> MakeBlock()
{
    std::vector<std::uint8_t> bytes(BlockSize);
    // The fixed start value gives both benchmarks the same bytes on every run.
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : bytes)
    {
        state = state * 214013u + 2531011u;
        // Takes bits 16 to 23, since the low bits of a generator that wraps at 2^32 repeat after
        // short periods.
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

void BM_ModelFileCrc32(benchmark::State& state)
{
    const std::vector<std::uint8_t> block = MakeBlock();
    for (auto _ : state)
    {
        std::uint32_t crc = 0;
        BeginCRC32(crc);
        UpdateCRC32(crc, BlockSize, block.data());
        EndCRC32(crc);
        // Keeps the compiler from dropping the checksum as an unused result.
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * BlockSize);
}

void BM_ZlibCrc32Block(benchmark::State& state)
{
    const std::vector<std::uint8_t> block = MakeBlock();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, block.data(), static_cast<uInt>(block.size())));
    state.SetBytesProcessed(state.iterations() * BlockSize);
}
} // namespace

BENCHMARK(BM_ModelFileCrc32);
BENCHMARK(BM_ZlibCrc32Block);
