// The engine allocator (through operator new and delete) against the C library's malloc and free, for
// small blocks (pool sizes) and general blocks, in first-in-last-out and scattered order. The counter
// held_bytes is the memory each allocator holds from the system at the peak of the first pass; it counts
// what the program held before the row as well (on the engine's side the benchmark library's own
// allocations, on the C library's side what earlier rows left), so grown_bytes gives the row's own share:
// how far the row's first run in the program grew it.
#include "bench/AlternatingTurns.h"
#include "bench/CLibraryAllocator.h"
#include "foundation/memory/Memory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <tuple>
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

// What a row's first run grew the allocator's holdings by; later runs of the row (Google Benchmark runs it
// several times) find the memory already held and grow nothing.
template <typename Allocator>
double FirstRunGrowth(const benchmark::State& state, std::size_t growth)
{
    static std::map<std::tuple<std::int64_t, std::int64_t, int>, double> firstGrowths;
    return firstGrowths.try_emplace({state.range(0), state.range(1), state.threads()}, static_cast<double>(growth))
        .first->second;
}

// What a churn works on: the row's LiveBlocks request sizes, drawn from a seed of the thread's own, and
// room for as many blocks.
template <typename Allocator>
class ChurnBlocks
{
public:
    ChurnBlocks(const ChurnBlocks&) = delete;
    ChurnBlocks& operator=(const ChurnBlocks&) = delete;

protected:
    ChurnBlocks(const benchmark::State& state, std::uint32_t seedOffset)
        : m_sizes(RequestSizes(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)),
                               static_cast<std::uint32_t>(state.thread_index()) + seedOffset)),
          m_blocks(LiveBlocks)
    {
        Allocator::KeepMemoryResident();
    }
    ~ChurnBlocks() = default;

    std::vector<std::size_t> m_sizes;
    std::vector<void*> m_blocks;
};

// LiveBlocks blocks allocated in a row and freed in reverse order.
template <typename Allocator>
class StackChurn : private ChurnBlocks<Allocator>
{
public:
    explicit StackChurn(const benchmark::State& state) : ChurnBlocks<Allocator>(state, 1) {}

    void AllocateAll()
    {
        for (std::size_t index = 0; index < LiveBlocks; ++index)
            this->m_blocks[index] = Allocator::Allocate(this->m_sizes[index]);
    }
    void FreeAll()
    {
        for (std::size_t index = LiveBlocks; index-- > 0;)
            Allocator::Free(this->m_blocks[index]);
    }
    void RunPass()
    {
        AllocateAll();
        FreeAll();
    }
};

template <typename Allocator>
void BM_Stack(benchmark::State& state)
{
    StackChurn<Allocator> churn(state);
    const std::size_t heldBefore = Allocator::HeldBytes();
    bool firstPass = true;
    for (auto _ : state)
    {
        churn.AllocateAll();
        if (firstPass && state.thread_index() == 0)
        {
            const std::size_t held = Allocator::HeldBytes();
            state.counters["held_bytes"] = static_cast<double>(held);
            state.counters["grown_bytes"] = FirstRunGrowth<Allocator>(state, held - std::min(held, heldBefore));
        }
        firstPass = false;
        churn.FreeAll();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(LiveBlocks));
}

// LiveBlocks blocks kept alive; a pass replaces each once, at scattered positions. The size of a
// replacement moves on by one request each pass, so that the freed and the new block are mostly of
// different sizes: were each block replaced by one of its own size, a cache per size would hand the freed
// block straight back and the churn would measure that alone.
template <typename Allocator>
class ScatteredChurn : private ChurnBlocks<Allocator>
{
public:
    explicit ScatteredChurn(const benchmark::State& state) : ChurnBlocks<Allocator>(state, 7)
    {
        for (std::size_t index = 0; index < LiveBlocks; ++index)
            this->m_blocks[index] = Allocator::Allocate(this->m_sizes[index]);
    }
    ~ScatteredChurn()
    {
        for (void* block : this->m_blocks)
            Allocator::Free(block);
    }
    void RunPass()
    {
        for (std::size_t step = 0; step < LiveBlocks; ++step)
        {
            m_position = (m_position + 97) % LiveBlocks;
            Allocator::Free(this->m_blocks[m_position]);
            this->m_blocks[m_position] = Allocator::Allocate(this->m_sizes[(m_position * 31 + m_pass) % LiveBlocks]);
        }
        ++m_pass;
    }

private:
    std::size_t m_position = 0;
    std::size_t m_pass = 0;
};

template <typename Allocator>
void BM_Scattered(benchmark::State& state)
{
    ScatteredChurn<Allocator> churn(state);
    for (auto _ : state)
        churn.RunPass();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(LiveBlocks));
}

void SmallAndGeneral(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({8, 256})->Args({512, 65536})->ThreadRange(1, 4)->UseRealTime();
}

BENCHMARK(BM_Stack<EngineAllocator>)->Apply(SmallAndGeneral);
BENCHMARK(BM_Stack<SystemAllocator>)->Apply(SmallAndGeneral);
BENCHMARK(BM_Scattered<EngineAllocator>)->Apply(SmallAndGeneral);
BENCHMARK(BM_Scattered<SystemAllocator>)->Apply(SmallAndGeneral);

// Both allocators' churn of one kind in alternating turns, so that the machine's changes cancel out of
// their ratio (the C library's time over the engine's).
template <template <typename> class Churn>
void BM_SideBySide(benchmark::State& state)
{
    // Long enough that reading the clock and refilling the caches after the other's turn cost little,
    // short against the machine's changes.
    constexpr int PassesPerTurn = 64;
    Churn<EngineAllocator> engine(state);
    Churn<SystemAllocator> system(state);
    const auto turnOf = [](auto& churn) {
        return [&churn] {
            for (int pass = 0; pass < PassesPerTurn; ++pass)
                churn.RunPass();
        };
    };
    TimeInAlternatingTurns(state, "engine", "system", static_cast<double>(PassesPerTurn * LiveBlocks), turnOf(engine),
                           turnOf(system));
}
BENCHMARK(BM_SideBySide<StackChurn>)->Name("BM_StackSideBySide")->Apply(SmallAndGeneral);
BENCHMARK(BM_SideBySide<ScatteredChurn>)->Name("BM_ScatteredSideBySide")->Apply(SmallAndGeneral);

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
