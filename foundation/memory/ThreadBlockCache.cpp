#include "foundation/memory/ThreadBlockCache.h"

#include "foundation/memory/Heap.h"
#include "foundation/memory/HeapLockScope.h"
#include "foundation/memory/HeapRegistry.h"
#include "foundation/memory/MemoryPool.h"
#include "foundation/memory/ThreadExitKey.h"

#include <algorithm>
#include <new>
#include <pthread.h>

namespace
{
// Each class keeps about this many bytes, within the counts below.
constexpr std::size_t BytesPerClass = 4096;
constexpr std::size_t FewestPerClass = 8;

std::uint32_t Capacity(const MemoryPool& pool)
{
    return static_cast<std::uint32_t>(
        std::clamp(BytesPerClass / pool.GetElementSize(), FewestPerClass, ThreadBlockCache::MostPerClass));
}

// The list of bound caches, for statistics and for the heaps' switches. Caches join it when they bind and
// leave it when their thread ends; the lock is taken at nothing more frequent. Never destroyed: heaps
// are trimmed and reset after static objects are gone.
alignas(CriticalSection) unsigned char g_cacheListLockStorage[sizeof(CriticalSection)];

CriticalSection& CacheListLock()
{
    static CriticalSection* lock = new (g_cacheListLockStorage) CriticalSection;
    return *lock;
}

ThreadBlockCache*& CacheListHead()
{
    static ThreadBlockCache* head = nullptr;
    return head;
}
} // namespace

// The cache of each thread; constant-initialised, so it exists before the allocator first runs on it.
constinit thread_local ThreadBlockCache ThreadBlockCache::t_cache;

std::size_t ThreadBlockCache::CachedBytes(const Heap* heap)
{
    HeapLockScope scope(CacheListLock());
    std::size_t bytes = 0;
    for (const ThreadBlockCache* cache = CacheListHead(); cache != nullptr; cache = cache->m_next)
        if (cache->m_heap == heap)
            bytes += cache->HeldBytes();
    return bytes;
}

bool ThreadBlockCache::Bind(Heap* heap, MemoryPool* pools, const void* cacheMark)
{
    if (m_retired || m_heap != nullptr)
        return false;
    // The key's destructor runs when the thread ends, after the thread's C++ objects are destroyed.
    if (pthread_setspecific(ThreadExitKey<&ThreadBlockCache::RetireAtThreadExit>(), this) != 0)
        return false;
    for (std::size_t classIndex = 0; classIndex < ClassCount; ++classIndex)
    {
        m_bins[classIndex].capacity = Capacity(pools[classIndex]);
        m_bins[classIndex].pool = &pools[classIndex];
    }
    HeapLockScope scope(CacheListLock());
    m_heap = heap;
    m_pools = pools;
    m_cacheMark = cacheMark;
    // The pools' address and no longer unbound; the heap's blocker goes if the heap serves.
    m_servingPools.fetch_add(reinterpret_cast<std::uintptr_t>(pools) + Blocker, std::memory_order_relaxed);
    ReconsiderLocked();
    m_previous = nullptr;
    m_next = CacheListHead();
    if (m_next != nullptr)
        m_next->m_previous = this;
    CacheListHead() = this;
    return true;
}

void ThreadBlockCache::RetireAtThreadExit(void* cache)
{
    ThreadBlockCache* self = static_cast<ThreadBlockCache*>(cache);
    self->Drain();
    HeapLockScope scope(CacheListLock());
    if (self->m_previous != nullptr)
        self->m_previous->m_next = self->m_next;
    else
        CacheListHead() = self->m_next;
    if (self->m_next != nullptr)
        self->m_next->m_previous = self->m_previous;
    self->SetAllowed(self->m_heapServes, false);
    self->m_servingPools.fetch_sub(reinterpret_cast<std::uintptr_t>(self->m_pools) + Blocker, std::memory_order_relaxed);
    self->m_heap = nullptr;
    self->m_retired = true;
}

void ThreadBlockCache::Reconsider()
{
    HeapLockScope scope(CacheListLock());
    for (ThreadBlockCache* cache = CacheListHead(); cache != nullptr; cache = cache->m_next)
        cache->ReconsiderLocked();
}

void ThreadBlockCache::ReconsiderLocked()
{
    SetAllowed(m_heapServes, g_defaultHeapAlone.load() == m_heap && m_heap->ThreadCachesServe());
}

void ThreadBlockCache::Drain()
{
    for (Bin& bin : m_bins)
        while (const std::uint32_t count = CountOf(bin))
            Spill(bin, std::min<std::uint32_t>(count, MostPerClass));
}

bool ThreadBlockCache::Refill(Bin& bin)
{
    void* taken[MostPerClass];
    const std::size_t count = bin.pool->AllocateBatch(taken, bin.capacity / 2);
    for (std::size_t index = count; index-- > 0;)
        Push(bin, CountOf(bin), static_cast<void**>(taken[index]) + 1);
    return count > 0;
}

void ThreadBlockCache::Spill(Bin& bin, std::uint32_t count)
{
    void* spilled[MostPerClass];
    for (std::uint32_t index = 0; index < count; ++index)
        spilled[index] = ElementOf(Pop(bin, CountOf(bin)));
    bin.pool->FreeBatch(spilled, count);
}

std::size_t ThreadBlockCache::HeldBytes() const
{
    std::size_t bytes = 0;
    for (const Bin& bin : m_bins)
        bytes += std::size_t{CountOf(bin)} * bin.pool->GetElementSize();
    return bytes;
}
