#pragma once

#include "foundation/memory/Heap.h"
#include "foundation/memory/HeapRegistry.h"
#include "foundation/memory/ThreadBlockCache.h"

#include <cstddef>

// The allocator's common case, inline so that the global operators reach it without a call: a thread
// whose requests go to DEFAULT without any routing (its cache knows) takes small blocks from, and frees
// them into, its own cache. Whatever these turn down takes Memory::Allocate or Memory::Free.
//
//   if (void* pointer = Memory::TryAllocateFromThreadCache(size, alignment)) return pointer;
namespace Memory
{
inline void* TryAllocateFromThreadCache(std::size_t size, std::size_t alignment)
{
    Heap* defaultHeap = g_defaultHeapAlone.load(std::memory_order_relaxed);
    ThreadBlockCache& cache = ThreadBlockCache::Current();
    return cache.ServesPlainly(defaultHeap) && alignment <= Heap::DefaultAlignment ? defaultHeap->TryAllocateCached(cache, size)
                                                                                  : nullptr;
}

inline bool TryFreeToThreadCache(void* pointer)
{
    Heap* defaultHeap = g_defaultHeapAlone.load(std::memory_order_relaxed);
    ThreadBlockCache& cache = ThreadBlockCache::Current();
    return cache.ServesPlainly(defaultHeap) && defaultHeap->TryFreeCached(cache, pointer);
}
} // namespace Memory
