#pragma once

#include "foundation/memory/Heap.h"
#include "foundation/memory/HeapRegistry.h"
#include "foundation/memory/ThreadMemoryContext.h"

#include <cstddef>

// The allocator's common case, inline so that the global operators reach it without a call: a thread
// whose requests go to DEFAULT without any routing takes small blocks from, and frees them into, its own
// cache. Whatever these turn down takes Memory::Allocate or Memory::Free.
//
//   if (void* pointer = Memory::TryAllocateFromThreadCache(size, alignment)) return pointer;
namespace Memory
{
inline void* TryAllocateFromThreadCache(std::size_t size, std::size_t alignment)
{
    Heap* defaultHeap = t_routesPlainly ? g_defaultHeapAlone.load(std::memory_order_relaxed) : nullptr;
    return defaultHeap != nullptr && alignment <= Heap::DefaultAlignment ? defaultHeap->TryAllocateCached(size) : nullptr;
}

inline bool TryFreeToThreadCache(void* pointer)
{
    Heap* defaultHeap = t_routesPlainly ? g_defaultHeapAlone.load(std::memory_order_relaxed) : nullptr;
    return defaultHeap != nullptr && defaultHeap->TryFreeCached(pointer);
}
} // namespace Memory
