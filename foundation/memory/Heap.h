#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Delegate.h"
#include "foundation/memory/FreeBlockIndex.h"
#include "foundation/memory/MemoryPool.h"
#include "foundation/memory/ThreadArenaSlot.h"
#include "foundation/memory/ThreadBlockCache.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// One block in use, as Heap::CollectBlocks reports it.
struct HeapBlockRecord
{
    void* address;
    std::size_t size;
    void* segment;
    std::size_t segmentSize;
    bool isSmall;
};

// The engine's allocator object behind a heap id. Small requests come from one MemoryPool per size class;
// everything else from boundary-tagged blocks carved out of segments, which come from a page source or
// from one caller-owned block. Free neighbours coalesce at once; the most recent free or split remainder
// is kept as the current block; other free blocks wait in a ring (small ones) or a size-ordered index.
//
// Every pointer handed out is preceded by one pointer-sized ownership word: the heap itself for a
// general block, the pool's address for a small block. With thread caches enabled, small blocks a thread
// frees wait in its cache (their word then holds the heap's cache mark) and count as free, and the general
// blocks of threads other than the first come from arenas: heaps of their own (ArenaCount of them, handed
// to the threads as ThreadArenaSlot.h tells), so that threads loading at once do not queue for one lock.
// An arena's blocks carry the arena as their word; the heap recognises its arenas, frees into them and
// counts them as its own.
//
// DEFAULT has thread caches and arenas because on this platform it carries the whole process: the C++
// library's strings and containers and our stand-ins for the system's libraries (the render device keeps
// every resource and its call log in memory, the sound library and the Flash player their objects)
// allocate through it, where on the original platform the system's libraries and Direct3D kept heaps of
// their own; and the worker threads (the loaders, the asset loader, mesh-deformation jobs) run at once on
// several cores. With only a lock per heap and one per pool they would queue for DEFAULT's locks on
// nearly every request.
class Heap
{
public:
    using PageAllocateFunction = void* (*)(std::size_t size);
    // Giving pages back takes the region's size as well as its address: on this system pages are
    // released with munmap, which needs the length (see platform/windows/VirtualMemoryApi.h).
    using PageFreeFunction = void (*)(void* address, std::size_t size);
    // (address, size, user data) → false stops the walk.
    using BlockVisitor = Delegate<bool, void*, std::size_t, void*>;

    static constexpr std::size_t WordSize = sizeof(void*);
    // What every plain request is aligned to (what the compiler assumes of operator new).
    static constexpr std::size_t DefaultAlignment = 16;
    // General block header: preceding block, payload size with two flag bits, owner.
    static constexpr std::size_t BlockHeaderSize = 3 * WordSize;
    // Room for the links of a free block.
    static constexpr std::size_t MinimumPayload = 5 * WordSize;
    // A split leaves a remainder only when it can hold a header and a minimal payload.
    static constexpr std::size_t SplitMinimum = BlockHeaderSize + MinimumPayload;
    static constexpr std::size_t PoolCount = 32;
    // Size classes step by DefaultAlignment, so that every pool element hands out an aligned payload:
    // with 8-byte words and 16-byte alignment the 32 classes reach 512 bytes where 4-byte words and
    // 8-byte classes reached 256.
    static constexpr std::size_t PoolSizeStep = 16;
    // Requests up to this size (ownership word included) come from the pools; free blocks up to it
    // wait in the small ring.
    static constexpr std::size_t SmallBlockLimit = PoolCount * PoolSizeStep;
    // Segment: next and previous segment and its size, a start sentinel (a header and one padding word,
    // so that the first payload is aligned), the first block's header, and an end sentinel.
    static constexpr std::size_t SegmentRecordSize = 3 * WordSize;
    static constexpr std::size_t StartSentinelPayload = WordSize;
    static constexpr std::size_t StartSentinelSize = BlockHeaderSize + StartSentinelPayload;
    static constexpr std::size_t EndSentinelSize = BlockHeaderSize;
    static constexpr std::size_t SegmentOverhead = SegmentRecordSize + StartSentinelSize + BlockHeaderSize + EndSentinelSize;
    // The largest request any heap accepts; larger ones fail before any size arithmetic can wrap.
    static constexpr std::size_t MaximumRequest = SIZE_MAX / 4;
    static constexpr std::size_t MaximumAlignment = std::size_t(1) << 30;
    static constexpr std::size_t NameCapacity = 32;
    static constexpr std::size_t InUseFlag = 1;
    static constexpr std::size_t PreservedFlag = 2;
    static constexpr std::size_t ArenaCount = ThreadArenaSlot::SlotCount - 1;
    // The largest step an arena's segments are rounded to (DEFAULT's own).
    static constexpr std::size_t ArenaGranularity = 0x10000;

    // A heap over a page source (granularity: a power of two, or 0).
    Heap(const char* name, PageAllocateFunction pageAllocate, PageFreeFunction pageFree, std::size_t granularity);
    // A heap over one caller-owned block (null and 0: no block yet).
    Heap(const char* name, void* block, std::size_t size);
    ~Heap();
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    void SetFixedBlock(void* block, std::size_t size);
    void SetName(const char* name);
    const char* GetName() const { return m_name; }
    // Binds the pools to this heap's general allocator and enables small blocks.
    void InstallAllocator();
    void SetSmallBlocksEnabled(bool enabled);
    // Lets each thread keep small blocks it freed for its next requests (see ThreadBlockCache.h). Only for
    // a page heap that lives as long as the threads using it: a thread's cache stays bound to its heap.
    void EnableThreadCaches();
    bool AreSmallBlocksEnabled() const { return (m_smallBlockModes.load() & SmallBlocksOn) != 0; }
    // Whether small blocks and thread caches are both on, so that bound caches may serve plain requests.
    bool ThreadCachesServe() const { return m_smallBlockModes.load() == CachesServing; }
    // Backs every request with the C library while keeping this heap's bookkeeping. The program's build
    // for memory checking turns it on (VELMORA_SYSTEM_ALLOCATOR); the shipped build never does. That
    // build checks that the readers of outside bytes never read or write out of bounds on damaged input,
    // and the C library's allocations are what a memory checker watches: an overrun shows at the edge
    // of a buffer the C library handed out, never inside one of this heap's segments. A block-backed
    // heap still refuses what would not fit in its block.
    void SetSystemBacked(bool systemBacked);

    void* Allocate(std::size_t size, std::size_t alignment);
    void* AllocateSmall(std::size_t paddedSize);
    void* AllocateBlock(std::size_t size, std::size_t alignment);
    void* AllocatePlain(std::size_t size);
    void* AllocateBottom(std::size_t size, std::size_t alignment);
    void* AllocateTop(std::size_t size, std::size_t alignment);

    // A pointer handed out before the heap's block was reset or removed is not freed: the heap logs it
    // and leaves the memory (which it no longer owns) alone.
    void Free(void* pointer);
    void FreeBlock(void* pointer);

    // True when the ownership word is this heap, one of its pools or one of its arenas.
    bool IsOwnershipWord(const void* word) const
    {
        const MemoryPool* pool = static_cast<const MemoryPool*>(word);
        return word == this || (pool >= m_pools && pool < m_pools + PoolCount) || IsArena(word);
    }
    bool IsArena(const void* word) const
    {
        return reinterpret_cast<std::uintptr_t>(word) - reinterpret_cast<std::uintptr_t>(m_arenas) < m_arenaSpan;
    }
    // Usable size of a pointer this heap handed out.
    std::size_t GetAllocationSize(const void* pointer) const;
    std::size_t GetUsedSize() const;
    void GetStatistics(std::size_t* totalOut, std::size_t* usedOut, std::size_t* largestOut) const;
    std::size_t GetTotalSize() const;
    bool HasAllocations() const;
    // Visits every small and general block in use until the visitor returns false.
    void Walk(const BlockVisitor& visitor, void* userData) const;
    // Fills up to capacity records of blocks in use and returns how many blocks are in use.
    std::size_t CollectBlocks(HeapBlockRecord* records, std::size_t capacity, bool includeSmallBlocks) const;

    void Trim();
    // The Reset mode that checks for blocks still in use (HasAllocations) once the pools and segments
    // are trimmed; its answer has no further effect: the reset goes ahead whatever is still in use.
    static constexpr int ResetWithLeakCheck = 1;
    void Reset(int mode);

    // The payload size of a general block for a request of this many bytes.
    static std::size_t RequestSize(std::size_t size);
    // The pool that serves a padded small request.
    static std::size_t PoolIndexForPaddedSize(std::size_t paddedSize) { return (paddedSize + PoolSizeStep - 1) / PoolSizeStep - 1; }
    // The same for a request of size bytes before its ownership word is added, one instruction shorter.
    static std::size_t PoolIndexForSize(std::size_t size) { return (size + WordSize - 1) / PoolSizeStep; }

    static void* ReadOwnershipWord(const void* pointer) { return static_cast<void* const*>(pointer)[-1]; }

private:
    struct BlockHeader;
    struct Segment;
    struct RingLink
    {
        RingLink* next;
        RingLink* previous;
    };
    struct SystemBlock;
    struct Fit
    {
        BlockHeader* block;
        char* payload;
    };

    static BlockHeader* HeaderOf(const void* pointer);
    static char* PayloadOf(BlockHeader* block);
    static std::size_t PayloadSize(const BlockHeader* block);
    static BlockHeader* NextBlock(BlockHeader* block);
    static bool IsFree(const BlockHeader* block);
    static std::size_t AlignedPayloadPosition(BlockHeader* block, std::size_t alignment);

    // AllocateBlock for a request already checked, on a heap not backed by the C library.
    void* AllocateGeneral(std::size_t size, std::size_t alignment);
    // growth: the payload a new segment must hold when no free block fits.
    void* AllocatePlainLocked(std::size_t n, std::size_t growth);
    void* AllocateAlignedLocked(std::size_t n, std::size_t alignment);
    void* AllocateAtEnd(std::size_t size, std::size_t alignment, bool top);
    void* AllocateAtEndLocked(std::size_t n, std::size_t alignment, bool top);
    void* AllocateFromSystem(std::size_t size, std::size_t alignment);
    void FreeToSystem(void* pointer);
    static BlockHeader* AbandonedMark();
    void AbandonSystemBlocks();
    void ReleaseAbandonedBlock(void* pointer);
    void FreeBlockLocked(BlockHeader* block);
    void FreeSmall(MemoryPool* pool, void** element);
    // False, without freeing, for a block handed out before the heap's block was reset or removed; a block
    // the C library backed then is given back to it (and answers true).
    bool FreeGeneralBlock(void* pointer);
    bool HoldsAddress(const void* pointer) const;
    bool HoldsAddressLocked(const void* pointer) const;
    void LogStaleFree(const void* pointer) const;
    void* HandOut(BlockHeader* block, char* payload, std::size_t n);
    void CutFront(BlockHeader* block, char* payload);
    void SplitTail(BlockHeader* block, std::size_t n);
    void SetPayloadSize(BlockHeader* block, std::size_t size);

    void SetCurrent(BlockHeader* block);
    void PutInBin(BlockHeader* block);
    void TakeOutOfBins(BlockHeader* block);
    void ClearBins();

    BlockHeader* Grow(std::size_t n);
    void ReleaseSegment(Segment* segment);
    void ReleaseFreeSegments();
    std::size_t LargestFreePayload() const;
    template <typename Callback>
    bool ForEachBlockInUse(bool includeSmallBlocks, Callback callback) const;
    // The calling thread's cache when this heap has thread caches, binding it on first use; else null.
    ThreadBlockCache* ThreadCache()
    {
        if ((m_smallBlockModes.load(std::memory_order_relaxed) & ThreadCachesOn) == 0)
            return nullptr;
        ThreadBlockCache& cache = ThreadBlockCache::Current();
        return cache.IsBoundTo(this) || cache.Bind(this, m_pools, CacheMark()) ? &cache : nullptr;
    }
    // The arena that serves the calling thread's general blocks, or null for the heap itself.
    Heap* ThreadArena();
    // Calls visit(arena) for every arena made so far.
    template <typename Visitor>
    void ForEachArena(Visitor visit) const;
    // After the small block or thread cache switch changed: the bound caches follow.
    void SwitchesChanged();
    // The ownership word of a cached block: the address of a member that is neither the heap nor a pool.
    const void* CacheMark() const { return &m_smallBlockModes; }
    // Bytes of small blocks in use, cached blocks not counted.
    std::size_t SmallBytesInUse() const;

    BlockHeader* m_current;
    FreeBlockIndex m_freeBlocks;
    Segment* m_segments;
    RingLink m_smallRing;
    mutable CriticalSection m_lock;
    std::size_t m_total;
    std::size_t m_used;
    PageAllocateFunction m_pageAllocate;
    PageFreeFunction m_pageFree;
    std::size_t m_granularity;
    char* m_fixedBase;
    std::size_t m_fixedSize;
    char* m_remainingBase;
    std::size_t m_remainingSize;
    mutable MemoryPool m_pools[PoolCount];
    MemoryPool::ChunkAllocator m_chunkAllocator;
    MemoryPool::ChunkReleaser m_chunkReleaser;
    // Whether small blocks come from the pools and whether threads cache them; the bound caches' serving
    // word follows it (see ThreadBlockCache.h).
    static constexpr std::uint8_t SmallBlocksOn = 1;
    static constexpr std::uint8_t ThreadCachesOn = 2;
    static constexpr std::uint8_t CachesServing = SmallBlocksOn | ThreadCachesOn;
    std::atomic<std::uint8_t> m_smallBlockModes;
    // Set for good once caches were enabled: caches may hold blocks after they are disabled again.
    std::atomic<bool> m_hadThreadCaches;
    bool m_systemBacked;
    SystemBlock* m_systemBlocks;
    // Blocks the C library backs that were in use when the heap's block was reset; freed on a late free.
    SystemBlock* m_abandonedBlocks;
    // Room for ArenaCount heaps from the page source, reserved when thread caches are enabled; the arenas
    // are made in it when a thread first needs them (bit k of m_arenasMade: arena k).
    Heap* m_arenas;
    std::size_t m_arenaSpan;
    std::size_t m_arenaRoom;
    std::atomic<std::uint32_t> m_arenasMade;
    char m_name[NameCapacity];
};
