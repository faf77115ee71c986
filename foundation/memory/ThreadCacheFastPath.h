#pragma once

#include "foundation/memory/Heap.h"
#include "foundation/memory/MemoryPool.h"
#include "foundation/memory/ThreadBlockCache.h"
#include "foundation/memory/ThreadMemoryContext.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// The allocator's common case, always inline so that the global operators reach it without a call: a thread
// whose cache serves its plain requests (see ThreadBlockCache.h) takes small blocks from, and frees them
// into, its own cache. Whatever these turn down goes to the fallback, called with the same arguments.
//
//   return Memory::AllocateFromThreadCacheOr(size, alignment, &AllocateRouted);
namespace Memory
{
// The address in a register: the compiler would otherwise rebuild the address of each thread-local field
// it touches from the thread pointer and the class index.
template <typename T>
[[gnu::always_inline]] inline T& InRegister(T& object)
{
    T* address = &object;
    asm("" : "+r"(address));
    return *address;
}

template <typename Fallback>
[[gnu::always_inline]] inline void* AllocateFromThreadCacheOr(std::size_t size, std::size_t alignment, Fallback fallback)
{
    ThreadBlockCache& cache = InRegister(ThreadBlockCache::Current());
    // A serving cache's thread is initialised, so its top entries are there to read.
    if (size > Heap::SmallBlockLimit - Heap::WordSize || alignment > Heap::DefaultAlignment ||
        !ThreadBlockCache::Serves(cache.ServingPools()) || !TopEntriesArePlain())
        [[unlikely]] return fallback(size, alignment);
    ThreadBlockCache::Bin& bin = InRegister(cache.BinOf(Heap::PoolIndexForSize(size)));
    const std::uint32_t count = ThreadBlockCache::CountOf(bin);
    if (count == 0)
        [[unlikely]] return fallback(size, alignment);
    void* pointer = ThreadBlockCache::Pop(bin, count);
    std::atomic_ref<void*>(static_cast<void**>(pointer)[-1]).store(bin.pool, std::memory_order_relaxed);
    return pointer;
}

// pointer: not null.
template <typename Fallback>
[[gnu::always_inline]] inline void FreeToThreadCacheOr(void* pointer, Fallback fallback)
{
    ThreadBlockCache& cache = InRegister(ThreadBlockCache::Current());
    // One unsigned comparison tells whether the ownership word is one of the serving pools; a cache
    // that does not serve lets none through. A word in that range is always a pool's address, so its
    // offset scales straight to the class's bin.
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(Heap::ReadOwnershipWord(pointer)) - cache.ServingPools();
    if (offset >= Heap::PoolCount * sizeof(MemoryPool))
        [[unlikely]] return fallback(pointer);
    ThreadBlockCache::Bin& bin = InRegister(cache.BinAtPoolOffset(offset));
    const std::uint32_t count = ThreadBlockCache::CountOf(bin);
    if (!ThreadBlockCache::HasRoom(bin, count))
        [[unlikely]] return fallback(pointer);
    cache.Push(bin, count, pointer);
}
} // namespace Memory
