/*
 * Times ReadEntireFileFromBuffer on files that the program writes itself, so no disk access is
 * involved. File makes each variant when it is first asked for and keeps it, and benchmarks with
 * the same settings share one buffer. ReadFile first does a single untimed read under PeakMemory
 * and then runs its timed loop with the former allocation hooks back in place, so the bookkeeping
 * does not slow the measured reads. Each loaded file is released in the same pass that read it.
 */
#include "bench/AlternatingTurns.h"
#include "bench/CLibraryAllocator.h"
#include "modelfile/container/FileChecksum.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

using namespace modelfile;

// Reading whole model files from memory: a native 64-bit file with plain sections against a memcpy of
// the same bytes, a big-endian file (marshalled), an Lz1-compressed file, and the same tree written for
// 32-bit pointers (converted while read, in both byte orders) against the native read; the CRC check
// against zlib's crc32 over the same bytes. Each read reports the peak of the memory it held ("peak_bytes").
// The 32-bit file's two byte orders are also read in alternating turns, "ratio" being the little-endian
// read's time over the big-endian one's (at least 0.5: the marshalled read costs at most twice as much).
namespace
{
// About 8 MB of vertices.
constexpr std::int32_t VertexCount = 200000;

// The sample tree lives only for this call; what remains is the written file, in a vector of its
// own.
std::vector<std::uint8_t> MakeFile(bool littleEndian, std::int32_t compression, std::int32_t pointerWidth)
{
    SampleModelTree sample(VertexCount);
    ContainerWriterOptions options = sample.Options();
    options.pointerWidth = pointerWidth;
    options.littleEndian = littleEndian;
    // The same setting for all three entries. The callers here pass 0 for plain sections and 2 for
    // Lz1.
    options.sectionCompression = {compression, compression, compression};
    return WriteContainer(sample.RootType(), sample.Root(), options);
}

// The reference stays valid when further variants are added, since a std::map does not move its
// elements. The benchmark that holds two files at once depends on this.
const std::vector<std::uint8_t>& File(bool littleEndian, std::int32_t compression,
                                      std::int32_t pointerWidth = PointerWidth64)
{
    static std::map<std::tuple<bool, std::int32_t, std::int32_t>, std::vector<std::uint8_t>> files;
    auto& file = files[{littleEndian, compression, pointerWidth}];
    // The lookup above inserts an empty vector for new settings, so empty means not written yet.
    if (file.empty())
        file = MakeFile(littleEndian, compression, pointerWidth);
    return file;
}

// Counts the bytes the runtime holds through its allocation pair, and their peak.
class PeakMemory
{
public:
    // Saves the current pair and puts its own in front. Only one object may exist at a time: a
    // second would save Allocate as the former hook, and Allocate would then call itself without
    // end.
    PeakMemory()
    {
        QueryAllocationHooks(&s_allocate, &s_free);
        InstallAllocationHooks(&Allocate, &Free);
    }
    ~PeakMemory() { InstallAllocationHooks(s_allocate, s_free); }
    static std::size_t Peak() { return s_peak; }

private:
    static void* Allocate(const char* file, std::int32_t line, std::size_t alignment, std::size_t size, std::int32_t purpose)
    {
        // The former hook does the real allocation, outside the lock; the lock covers just the
        // counters and the map.
        void* memory = s_allocate(file, line, alignment, size, purpose);
        std::lock_guard<std::mutex> guard(s_lock);
        s_sizes[memory] = size;
        s_live += size;
        s_peak = std::max(s_peak, s_live);
        return memory;
    }
    static void Free(const char* file, std::int32_t line, void* memory)
    {
        {
            // The entry goes before the block does. If the block were freed first, another thread
            // could be given the same address and record it, and this call would then erase the
            // new entry.
            std::lock_guard<std::mutex> guard(s_lock);
            const auto found = s_sizes.find(memory);
            // A block taken before the hooks were installed has no entry. It is passed on without
            // being subtracted, so s_live cannot fall below zero.
            if (found != s_sizes.end())
            {
                s_live -= found->second;
                s_sizes.erase(found);
            }
        }
        s_free(file, line, memory);
    }

    static inline RuntimeAllocateFunction s_allocate = nullptr;
    static inline RuntimeFreeFunction s_free = nullptr;
    static inline std::mutex s_lock;
    // Free is not told the size of a block, so it is remembered here by address.
    static inline std::map<void*, std::size_t> s_sizes;
    static inline std::size_t s_live = 0;
    static inline std::size_t s_peak = 0;
};

void ReadFile(benchmark::State& state, bool littleEndian, std::int32_t compression,
              std::int32_t pointerWidth = PointerWidth64)
{
    const std::vector<std::uint8_t>& bytes = File(littleEndian, compression, pointerWidth);
    {
        // The file is released inside this scope, so its blocks come and go through the counting
        // pair. Closing the scope restores the former hooks before the timing starts.
        PeakMemory peak;
        ReleaseFile(ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data()));
        state.counters["peak_bytes"] = static_cast<double>(PeakMemory::Peak());
    }
    for (auto _ : state)
    {
        LoadedFile* file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
        benchmark::DoNotOptimize(GetFileInfo(file));
        // Releasing is part of the timed work, as the memory would otherwise grow with every pass.
        ReleaseFile(file);
    }
    // Counts the bytes of the file as stored, so the rate of the Lz1 file refers to its compressed
    // size.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_ReadNativeFile(benchmark::State& state)
{
    ReadFile(state, true, 0);
}

void BM_MemcpyNativeFile(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = File(true, 0);
    // Allocated once, outside the loop, so that the copy alone is timed.
    std::vector<std::uint8_t, CLibraryAllocator<std::uint8_t>> copy(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_ReadByteReversedFile(benchmark::State& state)
{
    ReadFile(state, false, 0);
}

void BM_ReadLz1File(benchmark::State& state)
{
    ReadFile(state, true, 2);
}

void BM_ReadThirtyTwoBitFile(benchmark::State& state)
{
    ReadFile(state, true, 0, PointerWidth32);
}

void BM_ReadThirtyTwoBitBigEndianFile(benchmark::State& state)
{
    ReadFile(state, false, 0, PointerWidth32);
}

// One pass of the loop in ReadFile, in a form that the alternating turns can call.
void ReadOnce(const std::vector<std::uint8_t>& bytes)
{
    LoadedFile* file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
    benchmark::DoNotOptimize(GetFileInfo(file));
    ReleaseFile(file);
}

void BM_ReadThirtyTwoBitBigEndianAgainstLittleEndian(benchmark::State& state)
{
    // Both files are fetched before the turns begin; writing one inside a turn would be timed with
    // the read.
    const std::vector<std::uint8_t>& bigEndian = File(false, 0, PointerWidth32);
    const std::vector<std::uint8_t>& littleEndian = File(true, 0, PointerWidth32);
    TimeInAlternatingTurns(
        state, "big_endian", "little_endian", 1.0, [&] { ReadOnce(bigEndian); }, [&] { ReadOnce(littleEndian); });
}

void BM_CheckFileCrcInMemory(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = File(true, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckFileCrcInMemory(static_cast<std::int32_t>(bytes.size()), bytes.data()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_ZlibCrc32File(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = File(true, 0);
    // Runs over every byte of the file, its header included, starting from 0.
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
} // namespace

BENCHMARK(BM_ReadNativeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyNativeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadByteReversedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLz1File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadThirtyTwoBitFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadThirtyTwoBitBigEndianFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadThirtyTwoBitBigEndianAgainstLittleEndian)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckFileCrcInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCrc32File)->Unit(benchmark::kMillisecond);
