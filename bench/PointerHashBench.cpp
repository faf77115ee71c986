// The pointer hash against std::map (on the C library's allocator) for inserting and finding object
// addresses, 10^3 to 10^6 keys, each pair timed in alternating turns: "ratio" is the map's time over the
// pointer hash's. Despite its name the pointer hash is an ordered map (an AVL tree, iterated in key
// order), so its like is the standard ordered map; its finds are also timed against a hash map of the
// same keys (on the C library's allocator), the container its callers would otherwise reach for.
#include "bench/AlternatingTurns.h"
#include "bench/CLibraryAllocator.h"
#include "modelfile/pointerhash/PointerHash.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

using namespace modelfile;

namespace
{
using AddressMap = std::map<const void*, void*, std::less<const void*>, CLibraryAllocator<std::pair<const void* const, void*>>>;

// Lookups use another order than insertion, so that neither side walks its nodes in allocation order.
constexpr std::uint32_t InsertionOrder = 12345;
constexpr std::uint32_t LookupOrder = 67890;

// Addresses of distinct objects of a large array, in a shuffled order.

std::vector<const void*> ShuffledAddresses(std::size_t count, std::uint32_t order = InsertionOrder)
{
    static std::vector<std::uint64_t> objects(1 << 20);
    std::vector<const void*> keys;
    for (std::size_t i = 0; i < count; ++i)
        keys.push_back(&objects[i]);
    std::uint32_t state = order;
    for (std::size_t i = keys.size(); i > 1; --i)
    {
        state = state * 214013u + 2531011u;
        const std::size_t other = ((static_cast<std::size_t>(state >> 16) << 15) ^ (state & 0x7FFF)) % i;
        std::swap(keys[i - 1], keys[other]);
    }
    return keys;
}

void BM_PointerHashInsertAgainstMap(benchmark::State& state)
{
    KeepCLibraryMemoryResident();
    const std::vector<const void*> keys = ShuffledAddresses(static_cast<std::size_t>(state.range(0)));
    TimeInAlternatingTurns(
        state, "pointer_hash", "map", static_cast<double>(keys.size()),
        [&] {
            PointerHash* hash = CreatePointerHash();
            for (const void* key : keys)
                PointerHashAdd(hash, key, const_cast<void*>(key));
            DestroyPointerHash(hash);
        },
        [&] {
            AddressMap map;
            for (const void* key : keys)
                map.emplace(key, const_cast<void*>(key));
            benchmark::DoNotOptimize(map);
        });
}

// Finds of the same keys in the pointer hash and in a reference map, looked up in another order than
// they were inserted.
template <typename ReferenceMap>
void FindAgainst(benchmark::State& state, const char* referenceName)
{
    const std::vector<const void*> keys = ShuffledAddresses(static_cast<std::size_t>(state.range(0)));
    PointerHash* hash = CreatePointerHash();
    ReferenceMap map;
    for (const void* key : keys)
    {
        PointerHashAdd(hash, key, const_cast<void*>(key));
        map.emplace(key, const_cast<void*>(key));
    }
    const std::vector<const void*> lookups = ShuffledAddresses(static_cast<std::size_t>(state.range(0)), LookupOrder);
    TimeInAlternatingTurns(
        state, "pointer_hash", referenceName, static_cast<double>(lookups.size()),
        [&] {
            for (const void* key : lookups)
            {
                void* value = nullptr;
                benchmark::DoNotOptimize(PointerHashGet(hash, key, &value));
                benchmark::DoNotOptimize(value);
            }
        },
        [&] {
            for (const void* key : lookups)
                benchmark::DoNotOptimize(map.find(key));
        });
    DestroyPointerHash(hash);
}

void BM_PointerHashFindAgainstMap(benchmark::State& state)
{
    FindAgainst<AddressMap>(state, "map");
}

void BM_PointerHashFindAgainstHashMap(benchmark::State& state)
{
    FindAgainst<CLibraryUnorderedMap<const void*, void*>>(state, "hash_map");
}
} // namespace

BENCHMARK(BM_PointerHashInsertAgainstMap)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_PointerHashFindAgainstMap)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_PointerHashFindAgainstHashMap)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20);
