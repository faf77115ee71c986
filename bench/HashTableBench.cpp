// HashTable against std::unordered_map (on the C library's allocator): inserting, finding present keys
// and finding absent keys, at several fill levels of a 4096-entry table (the argument is the fill level
// in percent), for three kinds of keys: sequential 32-bit numbers, well-mixed 32-bit numbers and the
// addresses of heap objects. The side-by-side rows time the table's and the map's finds in alternating
// turns and give their ratio, which the machine's changes do not move.
#include "bench/AlternatingTurns.h"
#include "bench/CLibraryAllocator.h"
#include "foundation/core/HashTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr unsigned short Capacity = 4096;
constexpr std::uint32_t Seed = 12345;

// A finalising mix: every bit of the counter reaches every bit of the key.
std::uint32_t Mix(std::uint32_t value)
{
    value ^= value >> 16;
    value *= 0x85EBCA6Bu;
    value ^= value >> 13;
    value *= 0xC2B2AE35u;
    return value ^ (value >> 16);
}

// Keys of one kind: the first count are stored, the next count are not.
template <typename Key>
struct Keys
{
    std::vector<Key> present;
    std::vector<Key> absent;
};

// 32-bit keys made from the counters 0, 1, 2 ...
struct NumberKeys
{
    using Key = std::uint32_t;
    using Table = HashTable<Key, std::uint32_t, PassThroughCalcHash>;
    using Map = CLibraryUnorderedMap<Key, std::uint32_t>;

    template <typename KeyOf>
    static Keys<Key> Make(std::size_t count, KeyOf keyOf)
    {
        Keys<Key> keys;
        for (std::uint32_t i = 0; i < 2 * count; ++i)
            (i < count ? keys.present : keys.absent).push_back(keyOf(i));
        return keys;
    }
};

struct SequentialKeys : NumberKeys
{
    static Keys<Key> Make(std::size_t count)
    {
        return NumberKeys::Make(count, [](std::uint32_t i) { return i; });
    }
};

// Mix is a bijection, so distinct counters give distinct keys.
struct MixedKeys : NumberKeys
{
    static Keys<Key> Make(std::size_t count)
    {
        return NumberKeys::Make(count, [](std::uint32_t i) { return Mix(i + Seed); });
    }
};

struct PointerKeys
{
    using Key = const void*;
    using Table = HashTable<Key, std::uint32_t, AlignedPointerCalcHash<Key>>;
    using Map = CLibraryUnorderedMap<Key, std::uint32_t>;

    // Objects of 48 bytes from the engine heap, in a shuffled order; they live for the whole run.
    static Keys<Key> Make(std::size_t count)
    {
        static std::vector<std::unique_ptr<std::uint8_t[]>> objects;
        Keys<Key> keys;
        std::vector<Key> all;
        for (std::size_t i = 0; i < 2 * count; ++i)
        {
            objects.push_back(std::make_unique<std::uint8_t[]>(48));
            all.push_back(objects.back().get());
        }
        std::shuffle(all.begin(), all.end(), std::mt19937(Seed));
        keys.present.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
        keys.absent.assign(all.begin() + static_cast<std::ptrdiff_t>(count), all.end());
        return keys;
    }
};

std::size_t CountFor(const benchmark::State& state)
{
    return static_cast<std::size_t>(Capacity) * static_cast<std::size_t>(state.range(0)) / 100;
}

template <typename Kind>
void FillTable(typename Kind::Table& table, const std::vector<typename Kind::Key>& keys)
{
    table.Clear();
    std::uint32_t value = 0;
    for (const auto& key : keys)
        table.Insert(key, value++);
}

template <typename Kind>
void FillMap(typename Kind::Map& map, const std::vector<typename Kind::Key>& keys)
{
    map.clear();
    std::uint32_t value = 0;
    for (const auto& key : keys)
        map.emplace(key, value++);
}

template <typename Kind>
void HashTableInsert(benchmark::State& state)
{
    const auto keys = Kind::Make(CountFor(state));
    typename Kind::Table table(Capacity);
    table.InitEntries();
    for (auto _ : state)
    {
        FillTable<Kind>(table, keys.present);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.present.size()));
}

template <typename Kind>
void UnorderedMapInsert(benchmark::State& state)
{
    const auto keys = Kind::Make(CountFor(state));
    typename Kind::Map map;
    map.reserve(Capacity);
    for (auto _ : state)
    {
        FillMap<Kind>(map, keys.present);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.present.size()));
}

// Whether the keys looked up are stored.
struct Hit
{
    static constexpr bool stored = true;
};
struct Miss
{
    static constexpr bool stored = false;
};

template <typename Kind, typename Lookup>
void HashTableFind(benchmark::State& state)
{
    const auto keys = Kind::Make(CountFor(state));
    typename Kind::Table table(Capacity);
    table.InitEntries();
    FillTable<Kind>(table, keys.present);
    const auto& lookups = Lookup::stored ? keys.present : keys.absent;
    for (auto _ : state)
    {
        for (const auto& key : lookups)
            benchmark::DoNotOptimize(table.Find(table.CalcHash(key), key));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lookups.size()));
}

template <typename Kind, typename Lookup>
void UnorderedMapFind(benchmark::State& state)
{
    const auto keys = Kind::Make(CountFor(state));
    typename Kind::Map map;
    map.reserve(Capacity);
    FillMap<Kind>(map, keys.present);
    const auto& lookups = Lookup::stored ? keys.present : keys.absent;
    for (auto _ : state)
    {
        for (const auto& key : lookups)
            benchmark::DoNotOptimize(map.find(key));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lookups.size()));
}

// The table's and the map's finds of the same keys in alternating turns, so that the machine's changes
// cancel out of their ratio (the map's time over the table's).
template <typename Kind, typename Lookup>
void FindSideBySide(benchmark::State& state)
{
    // Long enough that reading the clock costs little, short against the machine's changes.
    constexpr int PassesPerTurn = 32;
    const auto keys = Kind::Make(CountFor(state));
    typename Kind::Table table(Capacity);
    table.InitEntries();
    FillTable<Kind>(table, keys.present);
    typename Kind::Map map;
    map.reserve(Capacity);
    FillMap<Kind>(map, keys.present);
    const auto& lookups = Lookup::stored ? keys.present : keys.absent;
    TimeInAlternatingTurns(
        state, "table", "map", static_cast<double>(PassesPerTurn) * static_cast<double>(lookups.size()),
        [&] {
            for (int pass = 0; pass < PassesPerTurn; ++pass)
                for (const auto& key : lookups)
                    benchmark::DoNotOptimize(table.Find(table.CalcHash(key), key));
        },
        [&] {
            for (int pass = 0; pass < PassesPerTurn; ++pass)
                for (const auto& key : lookups)
                    benchmark::DoNotOptimize(map.find(key));
        });
}

void FillLevels(benchmark::internal::Benchmark* benchmark)
{
    for (int percent : {25, 50, 75, 90})
        benchmark->Arg(percent);
}
} // namespace

#define HASH_TABLE_BENCHMARKS(Kind)                                                                          \
    BENCHMARK_TEMPLATE(HashTableInsert, Kind)->Apply(FillLevels);                                            \
    BENCHMARK_TEMPLATE(UnorderedMapInsert, Kind)->Apply(FillLevels);                                         \
    BENCHMARK_TEMPLATE(HashTableFind, Kind, Hit)->Apply(FillLevels);                                         \
    BENCHMARK_TEMPLATE(UnorderedMapFind, Kind, Hit)->Apply(FillLevels);                                      \
    BENCHMARK_TEMPLATE(HashTableFind, Kind, Miss)->Apply(FillLevels);                                        \
    BENCHMARK_TEMPLATE(UnorderedMapFind, Kind, Miss)->Apply(FillLevels);                                     \
    BENCHMARK_TEMPLATE(FindSideBySide, Kind, Hit)->Apply(FillLevels);                                        \
    BENCHMARK_TEMPLATE(FindSideBySide, Kind, Miss)->Apply(FillLevels)

HASH_TABLE_BENCHMARKS(SequentialKeys);
HASH_TABLE_BENCHMARKS(MixedKeys);
HASH_TABLE_BENCHMARKS(PointerKeys);
