// HashTable against std::unordered_map: inserting, finding present keys and finding absent keys, at
// several fill levels of a 4096-entry table (the argument is the fill level in percent).
#include "foundation/core/HashTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
constexpr unsigned short Capacity = 4096;

using Table = HashTable<std::uint32_t, std::uint32_t, PassThroughCalcHash>;
using Map = std::unordered_map<std::uint32_t, std::uint32_t>;

struct Keys
{
    std::vector<std::uint32_t> present;
    std::vector<std::uint32_t> absent;
};

// Distinct pseudo-random keys from a fixed seed: the first count are stored, the next count are not.
Keys MakeKeys(std::size_t count)
{
    Keys keys;
    std::unordered_set<std::uint32_t> seen;
    std::uint32_t state = 12345;
    while (keys.absent.size() < count)
    {
        state = state * 1664525u + 1013904223u;
        if (!seen.insert(state).second)
        {
            continue;
        }
        (keys.present.size() < count ? keys.present : keys.absent).push_back(state);
    }
    return keys;
}

std::size_t CountFor(const benchmark::State& state)
{
    return static_cast<std::size_t>(Capacity) * static_cast<std::size_t>(state.range(0)) / 100;
}

void FillTable(Table& table, const std::vector<std::uint32_t>& keys)
{
    table.Clear();
    for (std::uint32_t key : keys)
    {
        table.Insert(key, key);
    }
}

void FillMap(Map& map, const std::vector<std::uint32_t>& keys)
{
    map.clear();
    for (std::uint32_t key : keys)
    {
        map.emplace(key, key);
    }
}

void HashTableInsert(benchmark::State& state)
{
    const Keys keys = MakeKeys(CountFor(state));
    Table table(Capacity);
    table.InitEntries();
    for (auto _ : state)
    {
        FillTable(table, keys.present);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.present.size()));
}

void UnorderedMapInsert(benchmark::State& state)
{
    const Keys keys = MakeKeys(CountFor(state));
    Map map;
    map.reserve(Capacity);
    for (auto _ : state)
    {
        FillMap(map, keys.present);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.present.size()));
}

void HashTableFind(benchmark::State& state, bool hit)
{
    const Keys keys = MakeKeys(CountFor(state));
    Table table(Capacity);
    table.InitEntries();
    FillTable(table, keys.present);
    const std::vector<std::uint32_t>& lookups = hit ? keys.present : keys.absent;
    for (auto _ : state)
    {
        for (std::uint32_t key : lookups)
        {
            benchmark::DoNotOptimize(table.Find(table.CalcHash(key), key));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lookups.size()));
}

void UnorderedMapFind(benchmark::State& state, bool hit)
{
    const Keys keys = MakeKeys(CountFor(state));
    Map map;
    map.reserve(Capacity);
    FillMap(map, keys.present);
    const std::vector<std::uint32_t>& lookups = hit ? keys.present : keys.absent;
    for (auto _ : state)
    {
        for (std::uint32_t key : lookups)
        {
            benchmark::DoNotOptimize(map.find(key));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lookups.size()));
}

void FillLevels(benchmark::internal::Benchmark* benchmark)
{
    for (int percent : {25, 50, 75, 90})
    {
        benchmark->Arg(percent);
    }
}
}

BENCHMARK(HashTableInsert)->Apply(FillLevels);
BENCHMARK(UnorderedMapInsert)->Apply(FillLevels);
BENCHMARK_CAPTURE(HashTableFind, Hit, true)->Apply(FillLevels);
BENCHMARK_CAPTURE(UnorderedMapFind, Hit, true)->Apply(FillLevels);
BENCHMARK_CAPTURE(HashTableFind, Miss, false)->Apply(FillLevels);
BENCHMARK_CAPTURE(UnorderedMapFind, Miss, false)->Apply(FillLevels);
