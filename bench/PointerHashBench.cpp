// The pointer hash against std::map for inserting and finding object addresses, 10^3 to 10^6 keys.
#include "modelfile/pointerhash/PointerHash.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

using namespace modelfile;

namespace
{
// Addresses of distinct objects of a large array, in a shuffled order.
std::vector<const void*> ShuffledAddresses(std::size_t count)
{
    static std::vector<std::uint64_t> objects(1 << 20);
    std::vector<const void*> keys;
    for (std::size_t i = 0; i < count; ++i)
        keys.push_back(&objects[i]);
    std::uint32_t state = 12345;
    for (std::size_t i = keys.size(); i > 1; --i)
    {
        state = state * 214013u + 2531011u;
        const std::size_t other = ((static_cast<std::size_t>(state >> 16) << 15) ^ (state & 0x7FFF)) % i;
        std::swap(keys[i - 1], keys[other]);
    }
    return keys;
}

void BM_PointerHashInsert(benchmark::State& state)
{
    const std::vector<const void*> keys = ShuffledAddresses(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        PointerHash* map = CreatePointerHash();
        for (const void* key : keys)
            PointerHashAdd(map, key, const_cast<void*>(key));
        DestroyPointerHash(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdMapInsert(benchmark::State& state)
{
    const std::vector<const void*> keys = ShuffledAddresses(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        std::map<const void*, void*> map;
        for (const void* key : keys)
            map.emplace(key, const_cast<void*>(key));
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PointerHashFind(benchmark::State& state)
{
    const std::vector<const void*> keys = ShuffledAddresses(static_cast<std::size_t>(state.range(0)));
    PointerHash* map = CreatePointerHash();
    for (const void* key : keys)
        PointerHashAdd(map, key, const_cast<void*>(key));
    const std::vector<const void*> lookups = ShuffledAddresses(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        for (const void* key : lookups)
        {
            void* value = nullptr;
            benchmark::DoNotOptimize(PointerHashGet(map, key, &value));
            benchmark::DoNotOptimize(value);
        }
    }
    DestroyPointerHash(map);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdMapFind(benchmark::State& state)
{
    const std::vector<const void*> keys = ShuffledAddresses(static_cast<std::size_t>(state.range(0)));
    std::map<const void*, void*> map;
    for (const void* key : keys)
        map.emplace(key, const_cast<void*>(key));
    const std::vector<const void*> lookups = ShuffledAddresses(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        for (const void* key : lookups)
        {
            const auto found = map.find(key);
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_PointerHashInsert)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_StdMapInsert)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_PointerHashFind)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_StdMapFind)->RangeMultiplier(10)->Range(1000, 1000000);
