#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

class Heap;
class MemoryPool;

// Small blocks a thread freed, kept per size class for the thread's next requests of that class, so that
// most small requests and frees of a heap take no lock: on this platform DEFAULT serves the whole process
// from several threads at once (Heap.h says why), and the global operator new and delete take and give
// small blocks here without reaching Memory::Allocate. A thread's cache serves one heap (the first heap
// with thread caches it takes a small block from) and fills from and spills to that heap's pools in
// batches, one pool lock per batch. Any thread may free a block into its own cache, whichever thread took
// it: all blocks of a class belong to the same pool.
//
// A cached block's ownership word holds the heap's cache mark, so walks count it as free; the heap's
// statistics subtract what the caches hold. When the thread ends its cache goes back to the pools and
// the thread's later frees go to the pools directly.
//
// One word of the cache tells the allocator's common case whether the cache serves the thread's plain
// requests, and where the pools are: the bound pools' address while the thread is initialised and has no
// heap overrides (its memory context, ThreadMemoryContext.h), the heap's small blocks and thread caches
// are on and the heap is DEFAULT alone (see g_defaultHeapAlone). Each reason against serving subtracts a
// blocker from it: the word is then negative and no ownership word lies within the pools' range of it.
// The owning thread adds and removes its context blocker; other threads change the heap's blocker of
// every cache under the cache list's lock (Reconsider), after they changed what it depends on. The
// thread's top hint and kind are not in the word: a request asks them itself
// (Memory::TopEntriesArePlain), and a free needs neither.
//
//   if (void** element = ThreadBlockCache::Current().Take(classIndex)) ...
class ThreadBlockCache
{
public:
    static constexpr std::size_t ClassCount = 32;
    // The most elements a class keeps, so that a class's bin takes 512 bytes of the thread's storage,
    // all of them 16 KB.
    static constexpr std::size_t MostPerClass = 62;

    // One class's cached elements, last in first out, so that taking one reads nothing of the element
    // itself. A slot holds the caller's pointer (the element's second word), which is what new hands out
    // and delete receives, so neither converts it. A cached element's ownership word holds the cache mark,
    // written atomically because walks on other threads read it.
    struct Bin
    {
        // Elements held, the first count of the slots. Written by the owning thread only; read by
        // statistics on any thread.
        std::atomic<std::uint32_t> count{0};
        // Set when the cache binds, so that the owning thread never reads the shared pools for them.
        std::uint32_t capacity = 0;
        MemoryPool* pool = nullptr;
        void* slots[MostPerClass] = {};
    };

    // The calling thread's cache.
    static ThreadBlockCache& Current() { return t_cache; }
    // Bytes held by the caches of every thread serving heap.
    static std::size_t CachedBytes(const Heap* heap);

    bool IsBoundTo(const Heap* heap) const { return m_heap == heap; }
    // The bound pools' address while the cache serves the thread's plain requests, else negative.
    std::uintptr_t ServingPools() const { return m_servingPools.load(std::memory_order_relaxed); }
    static bool Serves(std::uintptr_t servingPools) { return static_cast<std::intptr_t>(servingPools) >= 0; }
    // Whether the thread is initialised and has no heap overrides; kept current by its memory context.
    void SetContextPlain(bool contextPlain) { SetAllowed(m_contextPlain, contextPlain); }
    // Every bound cache asks again whether its heap serves plain requests; called after a heap's small
    // block or thread cache switch or the registry's DEFAULT changed.
    static void Reconsider();
    // Binds an unbound cache to heap and its pools (ClassCount of them); false once the thread's cache
    // has been retired or serves another heap.
    bool Bind(Heap* heap, MemoryPool* pools, const void* cacheMark);
    // An element of the class (its ownership word still to be written), or null when the pool has none.
    void** Take(std::size_t classIndex)
    {
        Bin& bin = m_bins[classIndex];
        if (CountOf(bin) == 0 && !Refill(bin))
            return nullptr;
        return ElementOf(Pop(bin, CountOf(bin)));
    }
    void Put(std::size_t classIndex, void** element)
    {
        Bin& bin = m_bins[classIndex];
        if (!HasRoom(bin, CountOf(bin)))
            Spill(bin, bin.capacity / 2);
        Push(bin, CountOf(bin), element + 1);
    }
    // The fast paths' halves of Take and Put.
    Bin& BinOf(std::size_t classIndex) { return m_bins[classIndex]; }
    // The bin of a class, from the class's pool offset from the first pool: the bins are laid out like
    // the pools, a whole number of times wider.
    Bin& BinAtPoolOffset(std::uintptr_t poolOffset)
    {
        return *reinterpret_cast<Bin*>(reinterpret_cast<char*>(m_bins) + poolOffset * BinsPerPoolWidth);
    }
    static std::uint32_t CountOf(const Bin& bin) { return bin.count.load(std::memory_order_relaxed); }
    static bool HasRoom(const Bin& bin, std::uint32_t count) { return count < bin.capacity; }
    // count: the bin's count, below its capacity for Push and above 0 for Pop. Both take and return the
    // caller's pointer.
    void Push(Bin& bin, std::uint32_t count, void* pointer) const
    {
        std::atomic_ref<void*>(ElementOf(pointer)[0]).store(const_cast<void*>(m_cacheMark), std::memory_order_relaxed);
        bin.slots[count] = pointer;
        bin.count.store(count + 1, std::memory_order_relaxed);
    }
    static void* Pop(Bin& bin, std::uint32_t count)
    {
        bin.count.store(count - 1, std::memory_order_relaxed);
        return bin.slots[count - 1];
    }
    static void** ElementOf(void* pointer) { return static_cast<void**>(pointer) - 1; }
    // Gives every cached element back to the pools.
    void Drain();

private:
    // What one reason against serving subtracts from m_servingPools: with at most the three reasons
    // (unbound, the thread's context, the heap not serving) the word stays negative, and far from any address.
    static constexpr std::uintptr_t Blocker = std::uintptr_t{1} << 60;

    static constexpr std::size_t BinsPerPoolWidth = sizeof(Bin) / sizeof(MemoryPool);

    static constinit thread_local ThreadBlockCache t_cache;

    static void RetireAtThreadExit(void* cache);
    // Under the cache list's lock: follows whether the bound heap serves plain requests.
    void ReconsiderLocked();
    // Sets what one reason says (true: it lets the cache serve) and adds or removes its blocker.
    void SetAllowed(bool& allowed, bool nowAllowed)
    {
        if (nowAllowed == allowed)
            return;
        allowed = nowAllowed;
        if (nowAllowed)
            m_servingPools.fetch_add(Blocker, std::memory_order_relaxed);
        else
            m_servingPools.fetch_sub(Blocker, std::memory_order_relaxed);
    }
    bool Refill(Bin& bin);
    void Spill(Bin& bin, std::uint32_t count);
    std::size_t HeldBytes() const;

    Bin m_bins[ClassCount];
    static_assert(sizeof(Bin) == 512, "a class's bin is found with a shift");
    static_assert(sizeof(Bin) % sizeof(MemoryPool) == 0, "a pool's offset scales to its bin's");
    // Starts unbound, without a plain context and with no heap serving.
    std::atomic<std::uintptr_t> m_servingPools{0 - 3 * Blocker};
    Heap* m_heap = nullptr;
    MemoryPool* m_pools = nullptr;
    const void* m_cacheMark = nullptr;
    ThreadBlockCache* m_next = nullptr;
    ThreadBlockCache* m_previous = nullptr;
    bool m_retired = false;
    // Written by the owning thread only.
    bool m_contextPlain = false;
    // Whether the bound heap serves plain requests, as last seen under the cache list's lock.
    bool m_heapServes = false;
};
