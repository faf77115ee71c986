#pragma once

#include "foundation/memory/Heap.h"
#include "foundation/memory/MemoryPool.h"
#include "foundation/memory/ThreadBlockCache.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// The allocator's common case, inline so that the global operators reach it without a call: a thread
// whose cache serves its plain requests (see ThreadBlockCache.h) takes small blocks from, and frees them
// into, its own cache. Whatever these turn down goes to the fallback, called with the same arguments.
//
//   return Memory::AllocateFromThreadCacheOr(size, alignment, &AllocateRouted);
namespace Memory
{
// The calling thread's cache, its address held in a register: the compiler would otherwise rebuild the
// address of each thread-local field it touches from the thread pointer.
inline ThreadBlockCache& CurrentThreadCache()
{
    ThreadBlockCache* cache = &ThreadBlockCache::Current();
    asm("" : "+r"(cache));
    return *cache;
}

template <typename Fallback>
inline void* AllocateFromThreadCacheOr(std::size_t size, std::size_t alignment, Fallback fallback)
{
    ThreadBlockCache& cache = CurrentThreadCache();
    const std::uintptr_t pools = cache.ServingPools();
    if (size > Heap::SmallBlockLimit - Heap::WordSize || alignment > Heap::DefaultAlignment || !ThreadBlockCache::Serves(pools))
        [[unlikely]] return fallback(size, alignment);
    const std::size_t index = Heap::PoolIndexForPaddedSize(size + Heap::WordSize);
    const std::uint32_t count = cache.CountOf(index);
    if (count == 0)
        [[unlikely]] return fallback(size, alignment);
    void** element = cache.Pop(index, count);
    std::atomic_ref<void*>(element[0]).store(reinterpret_cast<MemoryPool*>(pools) + index, std::memory_order_relaxed);
    return element + 1;
}

// pointer: not null.
template <typename Fallback>
inline void FreeToThreadCacheOr(void* pointer, Fallback fallback)
{
    ThreadBlockCache& cache = CurrentThreadCache();
    // One unsigned comparison tells whether the ownership word is one of the serving pools; a cache
    // that does not serve lets none through.
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(Heap::ReadOwnershipWord(pointer)) - cache.ServingPools();
    if (offset >= Heap::PoolCount * sizeof(MemoryPool))
        [[unlikely]] return fallback(pointer);
    const std::size_t index = offset / sizeof(MemoryPool);
    const std::uint32_t count = cache.CountOf(index);
    if (!cache.HasRoom(index, count))
        [[unlikely]] return fallback(pointer);
    cache.Push(index, count, static_cast<void**>(pointer) - 1);
}
} // namespace Memory
