// The engine allocator (through operator new and delete) against the C library's malloc and free, for
// small blocks (pool sizes) and general blocks, in first-in-last-out and scattered order. The counter
// held_bytes is the memory each allocator holds from the system at the peak of the first pass.
#include "bench/CLibraryAllocator.h"
#include "foundation/memory/Memory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace
{
constexpr std::size_t LiveBlocks = 256;

struct EngineAllocator
{
    static void KeepMemoryResident() {}
    static void* Allocate(std::size_t size) { return ::operator new(size); }
    static void Free(void* pointer) { ::operator delete(pointer); }
    static std::size_t HeldBytes()
    {
        HeapStatistics statistics{};
        Memory::GetHeapStatistics(Memory::DefaultHeapId, &statistics);
        return statistics.total;
    }
};

// glibc's malloc, kept from handing general blocks back to the system between passes (no trimming, no
// blocks of their own mapping) so that it is measured, not the page faults of fresh memory.
struct SystemAllocator
{
    static void KeepMemoryResident() { KeepCLibraryMemoryResident(); }

    static void* Allocate(std::size_t size) { return std::malloc(size); }
    static void Free(void* pointer) { std::free(pointer); }
    static std::size_t HeldBytes()
    {
        const struct mallinfo2 info = mallinfo2();
        return info.arena + info.hblkhd;
    }
};

std::vector<std::size_t> RequestSizes(std::size_t smallest, std::size_t largest, std::uint32_t seed)
{
    std::vector<std::size_t> sizes(LiveBlocks);
    for (std::size_t& size : sizes)
    {
        seed = seed * 214013u + 2531011u;
        size = smallest + ((seed >> 16) & 0x7FFF) % (largest - smallest + 1);
    }
    return sizes;
}

// Allocates LiveBlocks blocks and frees them in reverse order.
template <typename Allocator>
void BM_Stack(benchmark::State& state)
{
    Allocator::KeepMemoryResident();
    const auto sizes = RequestSizes(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)),
                                    static_cast<std::uint32_t>(state.thread_index() + 1));
    std::vector<void*> blocks(LiveBlocks);
    bool firstPass = true;
    for (auto _ : state)
    {
        for (std::size_t index = 0; index < LiveBlocks; ++index)
            blocks[index] = Allocator::Allocate(sizes[index]);
        if (firstPass && state.thread_index() == 0)
            state.counters["held_bytes"] = static_cast<double>(Allocator::HeldBytes());
        firstPass = false;
        for (std::size_t index = LiveBlocks; index-- > 0;)
            Allocator::Free(blocks[index]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(LiveBlocks));
}

// Keeps LiveBlocks blocks alive and replaces one at a scattered position per step.
template <typename Allocator>
void BM_Scattered(benchmark::State& state)
{
    Allocator::KeepMemoryResident();
    const auto sizes = RequestSizes(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)),
                                    static_cast<std::uint32_t>(state.thread_index() + 7));
    std::vector<void*> blocks(LiveBlocks);
    for (std::size_t index = 0; index < LiveBlocks; ++index)
        blocks[index] = Allocator::Allocate(sizes[index]);
    std::size_t position = 0;
    for (auto _ : state)
    {
        position = (position + 97) % LiveBlocks;
        Allocator::Free(blocks[position]);
        blocks[position] = Allocator::Allocate(sizes[(position * 31) % LiveBlocks]);
    }
    for (void* block : blocks)
        Allocator::Free(block);
    state.SetItemsProcessed(state.iterations());
}

void SmallAndGeneral(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({8, 256})->Args({512, 65536})->ThreadRange(1, 4)->UseRealTime();
}

BENCHMARK(BM_Stack<EngineAllocator>)->Apply(SmallAndGeneral);
BENCHMARK(BM_Stack<SystemAllocator>)->Apply(SmallAndGeneral);
BENCHMARK(BM_Scattered<EngineAllocator>)->Apply(SmallAndGeneral);
BENCHMARK(BM_Scattered<SystemAllocator>)->Apply(SmallAndGeneral);

// Ownership lookup: the word in front of the pointer against the registry.
void BM_GetAllocationSize(benchmark::State& state)
{
    void* block = ::operator new(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(Memory::GetAllocationSize(block));
    ::operator delete(block);
}
BENCHMARK(BM_GetAllocationSize);
} // namespace
