/*
 * Times UnpackBlock on a zlib block beside plain zlib on the same payload, so the difference shows
 * what the block handling adds. MakeBlock prepares the header and packed data before timing
 * starts, and both loops free their buffer in every pass.
 */
#include "data/files/FileBlock.h"
#include "data/files/PackedBlock.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// A packed zlib block of about the given size of text-like data.
std::vector<unsigned char> MakeBlock(std::size_t size, std::uint32_t* unpackedSize)
{
    std::string data;
    // The multiplication wraps at 32 bits and scatters the numbers: i = 1 gives 35761, i = 2 gives
    // 4226. The text therefore compresses without being one repeated line.
    for (std::uint32_t i = 0; data.size() < size; ++i)
        data += "vertex " + std::to_string(i * 2654435761u % 100000) + " normal " + std::to_string(i % 977) + "\n";
    // The loop stops after a whole line, usually past the target, so the excess is cut off.
    data.resize(size);
    // Starts as the worst-case size, which reserves enough room; compress replaces it with the
    // real size, and the block is then trimmed to that.
    uLongf packedSize = compressBound(static_cast<uLong>(data.size()));
    std::vector<unsigned char> block(PACKED_BLOCK_HEADER_SIZE + packedSize);
    compress(block.data() + PACKED_BLOCK_HEADER_SIZE, &packedSize, reinterpret_cast<const Bytef*>(data.data()),
             static_cast<uLong>(data.size()));
    block.resize(PACKED_BLOCK_HEADER_SIZE + packedSize);
    const std::uint32_t header[4] = {PACKED_BLOCK_MAGIC, PackedBlockType::ZLib, static_cast<std::uint32_t>(size),
                                     static_cast<std::uint32_t>(packedSize)};
    // Writes each field low byte first, whatever the machine's byte order: a size of 4096 becomes
    // 00 10 00 00 at bytes 8 to 11.
    for (std::size_t field = 0; field < 4; ++field)
    {
        for (std::size_t byte = 0; byte < 4; ++byte)
            block[field * 4 + byte] = static_cast<unsigned char>(header[field] >> (8 * byte));
    }
    *unpackedSize = static_cast<std::uint32_t>(size);
    return block;
}

void BM_UnpackBlock(benchmark::State& state)
{
    std::uint32_t unpackedSize = 0;
    const std::vector<unsigned char> block = MakeBlock(static_cast<std::size_t>(state.range(0)), &unpackedSize);
    for (auto _ : state)
    {
        void* buffer = nullptr;
        std::uint32_t size = 0;
        UnpackBlock(block.data(), static_cast<std::uint32_t>(block.size()), &buffer, &size);
        benchmark::DoNotOptimize(buffer);
        FreeFileBlock(buffer);
    }
    // Counts unpacked bytes, so both benchmarks report comparable rates.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * unpackedSize);
}

// zlib alone into a buffer allocated the same way.
void BM_ZlibUncompress(benchmark::State& state)
{
    std::uint32_t unpackedSize = 0;
    const std::vector<unsigned char> block = MakeBlock(static_cast<std::size_t>(state.range(0)), &unpackedSize);
    for (auto _ : state)
    {
        void* buffer = AllocateFileBlock(unpackedSize);
        // uncompress reads this as the buffer's capacity and overwrites it with the length
        // produced, so it is set again every pass.
        uLongf size = unpackedSize;
        uncompress(static_cast<Bytef*>(buffer), &size, block.data() + PACKED_BLOCK_HEADER_SIZE,
                   static_cast<uLong>(block.size() - PACKED_BLOCK_HEADER_SIZE));
        benchmark::DoNotOptimize(buffer);
        FreeFileBlock(buffer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * unpackedSize);
}
} // namespace

BENCHMARK(BM_UnpackBlock)->Arg(4 << 10)->Arg(256 << 10)->Arg(4 << 20);
BENCHMARK(BM_ZlibUncompress)->Arg(4 << 10)->Arg(256 << 10)->Arg(4 << 20);
