#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

class Heap;
class MemoryPool;

// Small blocks a thread freed, kept per size class for the thread's next requests of that class, so that
// most small requests and frees of a heap take no lock. A thread's cache serves one heap (the first heap
// with thread caches it takes a small block from) and fills from and spills to that heap's pools in
// batches, one pool lock per batch. Any thread may free a block into its own cache, whichever thread took
// it: all blocks of a class belong to the same pool.
//
// A cached block's ownership word holds the heap's cache mark, so walks count it as free; the heap's
// statistics subtract what the caches hold. When the thread ends its cache goes back to the pools and
// the thread's later frees go to the pools directly.
//
// The cache also remembers whether the thread's requests go to its heap without any routing (see
// Memory::t_routesPlainly), so that the allocator's common case asks the thread's state once.
//
//   if (void** element = ThreadBlockCache::Current().Take(classIndex)) ...
class ThreadBlockCache
{
public:
    static constexpr std::size_t ClassCount = 32;
    // The most elements a class keeps; a thread's slots take 16 KB of its thread-local storage.
    static constexpr std::size_t MostPerClass = 64;

    // The calling thread's cache.
    static ThreadBlockCache& Current() { return t_cache; }
    // Bytes held by the caches of every thread serving heap.
    static std::size_t CachedBytes(const Heap* heap);

    bool IsBoundTo(const Heap* heap) const { return m_heap == heap; }
    // True when the cache is bound to heap and the thread's plain requests go to it; never for null.
    bool ServesPlainly(const Heap* heap) const { return m_plainHeap == heap; }
    // Kept current by the thread's memory context.
    void SetRoutesPlainly(bool routesPlainly)
    {
        m_routesPlainly = routesPlainly;
        UpdatePlainHeap();
    }
    // Binds an unbound cache to heap and its pools (ClassCount of them); false once the thread's cache
    // has been retired or serves another heap.
    bool Bind(Heap* heap, MemoryPool* pools, const void* cacheMark);
    // An element of the class (its ownership word still to be written), or null when the pool has none.
    void** Take(std::size_t classIndex)
    {
        if (CountOf(classIndex) == 0 && !Refill(classIndex))
            return nullptr;
        return Pop(classIndex, CountOf(classIndex));
    }
    // A cached element of the class, or null when the bin is empty.
    void** TakeCached(std::size_t classIndex)
    {
        const std::uint32_t count = CountOf(classIndex);
        return count != 0 ? Pop(classIndex, count) : nullptr;
    }
    // Caches the element unless its bin is full.
    bool PutCached(std::size_t classIndex, void** element)
    {
        const std::uint32_t count = CountOf(classIndex);
        if (count >= m_bins[classIndex].capacity)
            return false;
        Push(classIndex, count, element);
        return true;
    }
    void Put(std::size_t classIndex, void** element)
    {
        if (CountOf(classIndex) >= m_bins[classIndex].capacity)
            Spill(classIndex, m_bins[classIndex].capacity / 2);
        Push(classIndex, CountOf(classIndex), element);
    }
    // Gives every cached element back to the pools.
    void Drain();

private:
    struct Bin
    {
        // Elements held, the first count of the class's slots. Written by the owning thread only; read
        // by statistics on any thread.
        std::atomic<std::uint32_t> count{0};
        // Set when the cache binds, so that the owning thread never reads the shared pools for it.
        std::uint32_t capacity = 0;
    };
    // What m_plainHeap holds while the thread's plain requests do not go to a bound heap: no heap.
    static constexpr char s_noPlainHeap = 0;

    static constinit thread_local ThreadBlockCache t_cache;

    static void RetireAtThreadExit(void* cache);
    void UpdatePlainHeap() { m_plainHeap = m_routesPlainly && m_heap != nullptr ? static_cast<const void*>(m_heap) : &s_noPlainHeap; }
    // Cached elements wait in the class's slots, last in first out, so that taking one reads nothing of
    // the element itself; their ownership word holds the cache mark, written atomically because walks on
    // other threads read it.
    std::uint32_t CountOf(std::size_t classIndex) const { return m_bins[classIndex].count.load(std::memory_order_relaxed); }
    // count: the bin's count, below its capacity for Push and above 0 for Pop.
    void Push(std::size_t classIndex, std::uint32_t count, void** element)
    {
        std::atomic_ref<void*>(element[0]).store(const_cast<void*>(m_cacheMark), std::memory_order_relaxed);
        m_slots[classIndex][count] = element;
        m_bins[classIndex].count.store(count + 1, std::memory_order_relaxed);
    }
    void** Pop(std::size_t classIndex, std::uint32_t count)
    {
        m_bins[classIndex].count.store(count - 1, std::memory_order_relaxed);
        return m_slots[classIndex][count - 1];
    }
    bool Refill(std::size_t classIndex);
    void Spill(std::size_t classIndex, std::uint32_t count);
    std::size_t HeldBytes() const;

    Bin m_bins[ClassCount];
    void** m_slots[ClassCount][MostPerClass] = {};
    const void* m_plainHeap = &s_noPlainHeap;
    Heap* m_heap = nullptr;
    MemoryPool* m_pools = nullptr;
    const void* m_cacheMark = nullptr;
    ThreadBlockCache* m_next = nullptr;
    ThreadBlockCache* m_previous = nullptr;
    bool m_retired = false;
    bool m_routesPlainly = false;
};
