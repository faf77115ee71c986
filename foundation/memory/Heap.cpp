#include "foundation/memory/Heap.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/memory/HeapLockScope.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

struct Heap::BlockHeader
{
    BlockHeader* previous;
    std::size_t sizeAndFlags;
    void* owner;
};

struct Heap::Segment
{
    Segment* next;
    Segment* previous;
    std::size_t size;
};

// In front of the header of a block that the C library backs: the heap's list of such blocks and the
// distance from the start of the C library's block to the payload.
struct Heap::SystemBlock
{
    SystemBlock* next;
    SystemBlock* previous;
    std::size_t prefix;
};

namespace
{
// Payload sizes keep every header at the same offset from DefaultAlignment, so payloads stay aligned.
constexpr std::size_t PayloadResidue = Heap::DefaultAlignment - Heap::BlockHeaderSize % Heap::DefaultAlignment;

static_assert((Heap::BlockHeaderSize + PayloadResidue) % Heap::DefaultAlignment == 0);
static_assert((Heap::SegmentRecordSize + Heap::StartSentinelSize + Heap::BlockHeaderSize) % Heap::DefaultAlignment == 0);
static_assert(Heap::MinimumPayload % Heap::DefaultAlignment == PayloadResidue);
static_assert(Heap::StartSentinelPayload % Heap::DefaultAlignment == PayloadResidue);
static_assert(sizeof(FreeTreeNode) < Heap::SmallBlockLimit, "tree nodes live in the payload of large free blocks");
static_assert(2 * sizeof(void*) <= Heap::MinimumPayload, "ring links live in the payload of small free blocks");
static_assert(ThreadBlockCache::ClassCount == Heap::PoolCount, "a thread's cache keeps one class per pool");
static_assert(2 * sizeof(void*) <= Heap::PoolSizeStep, "cached elements link through their first payload word");

std::size_t AlignUp(std::size_t value, std::size_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

std::size_t NormaliseAlignment(std::size_t alignment)
{
    return std::max(std::bit_ceil(std::max<std::size_t>(alignment, 1)), Heap::DefaultAlignment);
}

// Segments and blocks the C library backs sit in lists linked both ways through next and previous.
template <typename Link>
void PushFront(Link*& head, Link* link)
{
    link->previous = nullptr;
    link->next = head;
    if (head != nullptr)
        head->previous = link;
    head = link;
}

template <typename Link>
void Unlink(Link*& head, Link* link)
{
    if (link->previous != nullptr)
        link->previous->next = link->next;
    else
        head = link->next;
    if (link->next != nullptr)
        link->next->previous = link->previous;
}
} // namespace

Heap::Heap(const char* name, PageAllocateFunction pageAllocate, PageFreeFunction pageFree, std::size_t granularity)
    : m_current(nullptr), m_freeBlocks(PayloadResidue), m_segments(nullptr), m_smallRing{&m_smallRing, &m_smallRing}, m_total(0), m_used(0),
      m_pageAllocate(pageAllocate), m_pageFree(pageFree), m_granularity(granularity), m_fixedBase(nullptr),
      m_fixedSize(0), m_remainingBase(nullptr), m_remainingSize(0),
      m_smallBlockModes(0), m_hadThreadCaches(false), m_systemBacked(false), m_systemBlocks(nullptr), m_abandonedBlocks(nullptr),
      m_arenas(nullptr), m_arenaSpan(0), m_arenaRoom(0), m_arenasMade(0), m_name{}
{
    static_assert(sizeof(BlockHeader) == BlockHeaderSize);
    static_assert(sizeof(Segment) == SegmentRecordSize);
    SetName(name);
}

Heap::Heap(const char* name, void* block, std::size_t size) : Heap(name, nullptr, nullptr, 0)
{
    SetFixedBlock(block, size);
}

Heap::~Heap()
{
    // The pools release their chunks into this heap here, while the chunk delegates they call still
    // exist: those members are declared after the pools and so are destroyed before them. Segments stay
    // with the page source.
    for (MemoryPool& pool : m_pools)
        pool.Clear();
    while (m_abandonedBlocks != nullptr)
        ReleaseAbandonedBlock(PayloadOf(reinterpret_cast<BlockHeader*>(m_abandonedBlocks + 1)));
    // Like this heap, the arenas leave their segments with the page source.
    ForEachArena([](Heap& arena) { arena.~Heap(); });
    if (m_arenas != nullptr && m_pageFree != nullptr)
        m_pageFree(m_arenas, m_arenaRoom);
}

void Heap::SetFixedBlock(void* block, std::size_t size)
{
    HeapLockScope scope(m_lock);
    // Segments start aligned, so the block is used from its first aligned address on.
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block);
    const std::size_t skipped = AlignUp(address, DefaultAlignment) - address;
    const std::size_t usable = size > skipped ? (size - skipped) & ~(DefaultAlignment - 1) : 0;
    m_fixedBase = usable > 0 ? static_cast<char*>(block) + skipped : nullptr;
    m_fixedSize = usable;
    m_remainingBase = m_fixedBase;
    m_remainingSize = usable;
    m_total = usable;
}

void Heap::SetName(const char* name)
{
    std::strncpy(m_name, name != nullptr ? name : "", NameCapacity - 1);
    m_name[NameCapacity - 1] = '\0';
}

void Heap::InstallAllocator()
{
    m_chunkAllocator = MemoryPool::ChunkAllocator(this, &Heap::AllocatePlain);
    m_chunkReleaser = MemoryPool::ChunkReleaser(this, &Heap::FreeBlock);
    for (std::size_t index = 0; index < PoolCount; ++index)
    {
        m_pools[index].SetElementSize(PoolSizeStep * (index + 1));
        m_pools[index].SetAllocator(&m_chunkAllocator, &m_chunkReleaser);
    }
    SetSmallBlocksEnabled(true);
}

void Heap::SetSmallBlocksEnabled(bool enabled)
{
    if (enabled)
        m_smallBlockModes.fetch_or(SmallBlocksOn);
    else
        m_smallBlockModes.fetch_and(static_cast<std::uint8_t>(~SmallBlocksOn));
    SwitchesChanged();
}

void Heap::EnableThreadCaches()
{
    // A heap over a caller's block checks on each free that the block is still its own.
    if (m_pageAllocate == nullptr)
        return;
    if (m_arenas == nullptr)
    {
        const std::size_t room = m_granularity != 0 ? AlignUp(ArenaCount * sizeof(Heap), m_granularity) : ArenaCount * sizeof(Heap);
        m_arenas = static_cast<Heap*>(m_pageAllocate(room));
        if (m_arenas != nullptr)
        {
            m_arenaRoom = room;
            m_arenaSpan = ArenaCount * sizeof(Heap);
        }
    }
    m_hadThreadCaches.store(true);
    m_smallBlockModes.fetch_or(ThreadCachesOn);
    SwitchesChanged();
}

void Heap::SwitchesChanged()
{
    if (m_hadThreadCaches.load(std::memory_order_relaxed))
        ThreadBlockCache::Reconsider();
}

void Heap::SetSystemBacked(bool systemBacked)
{
    m_systemBacked = systemBacked;
}

// ---- block arithmetic --------------------------------------------------------------------------------

Heap::BlockHeader* Heap::HeaderOf(const void* pointer)
{
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(pointer)) - BlockHeaderSize);
}

char* Heap::PayloadOf(BlockHeader* block)
{
    return reinterpret_cast<char*>(block) + BlockHeaderSize;
}

std::size_t Heap::PayloadSize(const BlockHeader* block)
{
    return block->sizeAndFlags & ~(InUseFlag | PreservedFlag);
}

Heap::BlockHeader* Heap::NextBlock(BlockHeader* block)
{
    return reinterpret_cast<BlockHeader*>(PayloadOf(block) + PayloadSize(block));
}

bool Heap::IsFree(const BlockHeader* block)
{
    return (block->sizeAndFlags & InUseFlag) == 0;
}

void Heap::SetPayloadSize(BlockHeader* block, std::size_t size)
{
    block->sizeAndFlags = size | (block->sizeAndFlags & (InUseFlag | PreservedFlag));
}

// Bytes between the block's payload and the first payload position aligned as asked.
std::size_t Heap::AlignedPayloadPosition(BlockHeader* block, std::size_t alignment)
{
    const std::uintptr_t payload = reinterpret_cast<std::uintptr_t>(PayloadOf(block));
    return AlignUp(payload, alignment) - payload;
}

std::size_t Heap::RequestSize(std::size_t size)
{
    const std::size_t atLeast = std::max(size, MinimumPayload);
    return AlignUp(atLeast - PayloadResidue, DefaultAlignment) + PayloadResidue;
}

// ---- allocation ---------------------------------------------------------------------------------------

void* Heap::Allocate(std::size_t size, std::size_t alignment)
{
    if (size > MaximumRequest || alignment > MaximumAlignment)
        return nullptr;
    alignment = NormaliseAlignment(alignment);
    if (m_systemBacked)
        return AllocateFromSystem(size, alignment);

    std::size_t padded = size + WordSize;
    if (alignment > DefaultAlignment)
        padded = std::max(std::bit_ceil(padded), alignment);
    if (padded <= SmallBlockLimit && (m_smallBlockModes.load(std::memory_order_relaxed) & SmallBlocksOn) != 0)
        return AllocateSmall(padded);
    // Arenas are never backed by the C library.
    Heap* arena = ThreadArena();
    return (arena != nullptr ? arena : this)->AllocateGeneral(size, alignment);
}

Heap* Heap::ThreadArena()
{
    if (m_arenas == nullptr)
        return nullptr;
    const std::size_t slot = ThreadArenaSlot::Current();
    if (slot == 0)
        return nullptr;
    const std::size_t index = slot - 1;
    Heap* arena = m_arenas + index;
    if ((m_arenasMade.load(std::memory_order_acquire) >> index & 1) == 0)
    {
        HeapLockScope scope(m_lock);
        if ((m_arenasMade.load(std::memory_order_relaxed) >> index & 1) == 0)
        {
            // An arena grows by this heap's steps, up to ArenaGranularity: a thread's blocks then share
            // segments and merge as the heap's own do, where segments of a page or two would leave each
            // block alone in its segment, passing through the free bins on every allocation and free. A
            // step a thread does not use costs address space only, and there are ArenaCount arenas.
            new (arena) Heap(m_name, m_pageAllocate, m_pageFree, m_granularity != 0 ? std::min(m_granularity, ArenaGranularity) : 0);
            m_arenasMade.fetch_or(std::uint32_t{1} << index, std::memory_order_release);
        }
    }
    return arena;
}

template <typename Visitor>
void Heap::ForEachArena(Visitor visit) const
{
    const std::uint32_t made = m_arenasMade.load(std::memory_order_acquire);
    for (std::size_t index = 0; index < ArenaCount; ++index)
        if ((made >> index & 1) != 0)
            visit(m_arenas[index]);
}

void* Heap::AllocateSmall(std::size_t paddedSize)
{
    const std::size_t index = PoolIndexForPaddedSize(paddedSize);
    MemoryPool& pool = m_pools[index];
    ThreadBlockCache* cache = ThreadCache();
    void** element = cache != nullptr ? cache->Take(index) : static_cast<void**>(pool.Allocate());
    if (element == nullptr)
        return nullptr;
    // Walks on other threads read the word of a block that may be leaving a cache.
    std::atomic_ref<void*>(element[0]).store(&pool, std::memory_order_relaxed);
    return element + 1;
}

void* Heap::AllocateBlock(std::size_t size, std::size_t alignment)
{
    if (size > MaximumRequest || alignment > MaximumAlignment)
        return nullptr;
    alignment = NormaliseAlignment(alignment);
    if (m_systemBacked)
        return AllocateFromSystem(size, alignment);
    return AllocateGeneral(size, alignment);
}

void* Heap::AllocateGeneral(std::size_t size, std::size_t alignment)
{
    HeapLockScope scope(m_lock);
    const std::size_t n = RequestSize(size);
    return alignment <= DefaultAlignment ? AllocatePlainLocked(n, n + alignment) : AllocateAlignedLocked(n, alignment);
}

void* Heap::AllocatePlain(std::size_t size)
{
    if (size > MaximumRequest)
        return nullptr;
    if (m_systemBacked)
        return AllocateFromSystem(size, DefaultAlignment);
    HeapLockScope scope(m_lock);
    const std::size_t n = RequestSize(size);
    return AllocatePlainLocked(n, n);
}

void* Heap::AllocateBottom(std::size_t size, std::size_t alignment)
{
    return AllocateAtEnd(size, alignment, false);
}

void* Heap::AllocateTop(std::size_t size, std::size_t alignment)
{
    return AllocateAtEnd(size, alignment, true);
}

void* Heap::AllocateAtEnd(std::size_t size, std::size_t alignment, bool top)
{
    if (size > MaximumRequest || alignment > MaximumAlignment)
        return nullptr;
    alignment = NormaliseAlignment(alignment);
    if (m_systemBacked)
        return AllocateFromSystem(size, alignment);
    HeapLockScope scope(m_lock);
    return AllocateAtEndLocked(RequestSize(size), alignment, top);
}

void* Heap::AllocatePlainLocked(std::size_t n, std::size_t growth)
{
    BlockHeader* block = nullptr;
    if (m_current != nullptr && PayloadSize(m_current) >= n)
    {
        block = m_current;
        m_current = nullptr;
    }
    else if (FreeTreeNode* node = m_freeBlocks.LowerBound(n))
    {
        FreeTreeNode* taken = m_freeBlocks.OneOfSize(node);
        // The split and the following block's header are written next: their lines load while the block
        // leaves its bin.
        char* payload = reinterpret_cast<char*>(taken);
        __builtin_prefetch(payload + n, 1);
        __builtin_prefetch(payload + taken->size, 1);
        m_freeBlocks.Remove(taken);
        block = HeaderOf(taken);
    }
    else
    {
        block = Grow(growth);
    }
    return block != nullptr ? HandOut(block, PayloadOf(block), n) : nullptr;
}

void* Heap::AllocateAlignedLocked(std::size_t n, std::size_t alignment)
{
    auto fits = [&](BlockHeader* block) { return PayloadSize(block) >= AlignedPayloadPosition(block, alignment) + n; };

    BlockHeader* block = nullptr;
    if (m_current != nullptr && fits(m_current))
    {
        block = m_current;
        m_current = nullptr;
    }
    // Sizes upwards from n: the first block that fits with its gap; any block larger than n + alignment
    // fits whatever its address.
    FreeTreeNode* fromTree = nullptr;
    for (FreeTreeNode* node = m_freeBlocks.LowerBound(n); block == nullptr && fromTree == nullptr && node != nullptr;
         node = m_freeBlocks.Next(node))
        m_freeBlocks.ForEachOfSize(node, [&](FreeTreeNode* member) {
            if (fromTree == nullptr && fits(HeaderOf(member)))
                fromTree = member;
        });
    if (fromTree != nullptr)
    {
        m_freeBlocks.Remove(fromTree);
        block = HeaderOf(fromTree);
    }
    if (block == nullptr)
        block = Grow(n + alignment);
    if (block == nullptr)
        return nullptr;
    return HandOut(block, PayloadOf(block) + AlignedPayloadPosition(block, alignment), n);
}

void* Heap::AllocateAtEndLocked(std::size_t n, std::size_t alignment, bool top)
{
    const bool aligned = alignment > DefaultAlignment;
    // The payload position this request would take in a block, or null when it does not fit.
    auto positionIn = [&](BlockHeader* block) -> char* {
        char* payload = PayloadOf(block);
        const std::size_t size = PayloadSize(block);
        if (!top)
            return size >= AlignedPayloadPosition(block, alignment) + n ? payload + AlignedPayloadPosition(block, alignment) : nullptr;
        if (size < n)
            return nullptr;
        const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(payload + size - n) & ~(alignment - 1);
        char* position = reinterpret_cast<char*>(last);
        if (position < payload)
            return nullptr;
        // Without an alignment a front too small to stand alone stays with the handed-out block.
        if (!aligned && static_cast<std::size_t>(position - payload) < SplitMinimum)
            return payload;
        return position;
    };

    BlockHeader* best = nullptr;
    auto consider = [&](BlockHeader* block) {
        if (positionIn(block) != nullptr && (best == nullptr || (top ? block > best : block < best)))
            best = block;
    };
    if (m_current != nullptr)
        consider(m_current);
    for (FreeTreeNode* node = m_freeBlocks.LowerBound(n); node != nullptr; node = m_freeBlocks.Next(node))
        m_freeBlocks.ForEachOfSize(node, [&](FreeTreeNode* member) { consider(HeaderOf(member)); });

    if (best != nullptr)
    {
        TakeOutOfBins(best);
    }
    else
    {
        best = Grow(aligned ? n + alignment : n);
        if (best == nullptr)
            return nullptr;
    }
    return HandOut(best, positionIn(best), n);
}

// The block is out of every bin. Cuts off what lies before the payload position and after the first n
// payload bytes, marks the block in use and returns its payload.
void* Heap::HandOut(BlockHeader* block, char* payload, std::size_t n)
{
    if (payload != PayloadOf(block))
    {
        CutFront(block, payload);
        block = HeaderOf(payload);
    }
    SplitTail(block, n);
    block->sizeAndFlags |= InUseFlag;
    block->owner = this;
    m_used += PayloadSize(block) + BlockHeaderSize;
    return PayloadOf(block);
}

void Heap::CutFront(BlockHeader* block, char* payload)
{
    BlockHeader* moved = HeaderOf(payload);
    const std::size_t gap = static_cast<std::size_t>(reinterpret_cast<char*>(moved) - reinterpret_cast<char*>(block));
    BlockHeader* preceding = block->previous;
    const std::size_t remaining = PayloadSize(block) - gap;
    const std::size_t preserved = block->sizeAndFlags & PreservedFlag;

    if (gap >= SplitMinimum)
    {
        moved->previous = block;
        moved->sizeAndFlags = remaining;
        NextBlock(moved)->previous = moved;
        SetPayloadSize(block, gap - BlockHeaderSize);
        SetCurrent(block);
        return;
    }
    // Too small to stand alone: the gap joins the preceding block, which is in use (free neighbours
    // are always merged). A start sentinel takes it without counting it as used: a sentinel is never
    // freed, so bytes counted for it would stay counted after every block is gone, and an empty heap
    // would report memory in use.
    moved->previous = preceding;
    moved->sizeAndFlags = remaining | preserved;
    NextBlock(moved)->previous = moved;
    SetPayloadSize(preceding, PayloadSize(preceding) + gap);
    if (preceding->previous != nullptr)
        m_used += gap;
}

void Heap::SplitTail(BlockHeader* block, std::size_t n)
{
    const std::size_t size = PayloadSize(block);
    if (size < n + SplitMinimum)
        return;
    BlockHeader* rest = reinterpret_cast<BlockHeader*>(PayloadOf(block) + n);
    rest->previous = block;
    rest->sizeAndFlags = size - n - BlockHeaderSize;
    NextBlock(rest)->previous = rest;
    SetPayloadSize(block, n);
    SetCurrent(rest);
}

// ---- bins ---------------------------------------------------------------------------------------------

void Heap::SetCurrent(BlockHeader* block)
{
    if (m_current != nullptr)
        PutInBin(m_current);
    m_current = block;
}

void Heap::PutInBin(BlockHeader* block)
{
    if (PayloadSize(block) <= SmallBlockLimit)
    {
        RingLink* link = reinterpret_cast<RingLink*>(PayloadOf(block));
        link->next = m_smallRing.next;
        link->previous = &m_smallRing;
        m_smallRing.next->previous = link;
        m_smallRing.next = link;
        return;
    }
    m_freeBlocks.Insert(reinterpret_cast<FreeTreeNode*>(PayloadOf(block)), PayloadSize(block));
}

void Heap::TakeOutOfBins(BlockHeader* block)
{
    if (block == m_current)
    {
        m_current = nullptr;
    }
    else if (PayloadSize(block) <= SmallBlockLimit)
    {
        RingLink* link = reinterpret_cast<RingLink*>(PayloadOf(block));
        link->previous->next = link->next;
        link->next->previous = link->previous;
    }
    else
    {
        m_freeBlocks.Remove(reinterpret_cast<FreeTreeNode*>(PayloadOf(block)));
    }
}

void Heap::ClearBins()
{
    m_current = nullptr;
    m_smallRing.next = m_smallRing.previous = &m_smallRing;
    m_freeBlocks.Clear();
}

// ---- freeing ------------------------------------------------------------------------------------------

void Heap::Free(void* pointer)
{
    void* word = ReadOwnershipWord(pointer);
    if (word == this || IsArena(word))
    {
        Heap* owner = static_cast<Heap*>(word);
        if (!owner->FreeGeneralBlock(pointer))
            owner->LogStaleFree(pointer);
        return;
    }
    if (HoldsAddress(pointer))
        FreeSmall(static_cast<MemoryPool*>(word), static_cast<void**>(pointer) - 1);
    else
        LogStaleFree(pointer);
}

void Heap::FreeSmall(MemoryPool* pool, void** element)
{
    if (ThreadBlockCache* cache = ThreadCache())
        cache->Put(static_cast<std::size_t>(pool - m_pools), element);
    else
        pool->Free(element);
}

bool Heap::FreeGeneralBlock(void* pointer)
{
    // Only a start sentinel and a block the C library backs have no preceding block. Neighbours rewrite
    // that word, so it is read under the lock.
    HeapLockScope scope(m_lock);
    BlockHeader* header = HeaderOf(pointer);
    if (header->previous == nullptr)
    {
        FreeToSystem(pointer);
        return true;
    }
    if (header->previous == AbandonedMark())
    {
        // The C library's block was left to its caller at the reset; it goes back to the library now.
        ReleaseAbandonedBlock(pointer);
        Log("Heap::Free: %p was handed out by heap '%s' before its block was reset or removed; it goes back "
            "to the C library\n",
            pointer, m_name);
        return true;
    }
    if (!HoldsAddressLocked(pointer))
        return false;
    FreeBlockLocked(header);
    return true;
}

bool Heap::HoldsAddress(const void* pointer) const
{
    if (m_pageAllocate != nullptr)
        return true;
    HeapLockScope scope(m_lock);
    return HoldsAddressLocked(pointer);
}

bool Heap::HoldsAddressLocked(const void* pointer) const
{
    // A page heap keeps its segments through a reset; a heap over a caller's block holds only what lies
    // in the block installed now.
    if (m_pageAllocate != nullptr)
        return true;
    const char* address = static_cast<const char*>(pointer);
    return m_fixedBase != nullptr && address >= m_fixedBase && address < m_fixedBase + m_fixedSize;
}

void Heap::LogStaleFree(const void* pointer) const
{
    Log("Heap::Free: %p was handed out by heap '%s' before its block was reset or removed; it is not freed\n",
        pointer, m_name);
}

void Heap::FreeBlock(void* pointer)
{
    HeapLockScope scope(m_lock);
    FreeBlockLocked(HeaderOf(pointer));
}

void Heap::FreeBlockLocked(BlockHeader* block)
{
    m_used -= PayloadSize(block) + BlockHeaderSize;
    block->sizeAndFlags &= ~InUseFlag;

    BlockHeader* following = NextBlock(block);
    if (IsFree(following))
    {
        TakeOutOfBins(following);
        SetPayloadSize(block, PayloadSize(block) + BlockHeaderSize + PayloadSize(following));
        NextBlock(block)->previous = block;
    }
    BlockHeader* preceding = block->previous;
    if (IsFree(preceding))
    {
        TakeOutOfBins(preceding);
        SetPayloadSize(preceding, PayloadSize(preceding) + BlockHeaderSize + PayloadSize(block));
        NextBlock(preceding)->previous = preceding;
        block = preceding;
    }
    SetCurrent(block);
}

// ---- segments -----------------------------------------------------------------------------------------

Heap::BlockHeader* Heap::Grow(std::size_t n)
{
    std::size_t size = n + SegmentOverhead;
    char* base = nullptr;
    if (m_fixedSize > 0)
    {
        if (m_remainingSize < size)
            return nullptr;
        base = m_remainingBase;
        size = m_remainingSize;
        m_remainingSize = 0;
    }
    else
    {
        if (m_granularity != 0)
            size = AlignUp(size, m_granularity);
        if (m_pageAllocate == nullptr)
            return nullptr;
        base = static_cast<char*>(m_pageAllocate(size));
        if (base == nullptr)
            return nullptr;
        m_total += size;
    }

    Segment* segment = reinterpret_cast<Segment*>(base);
    segment->size = size;
    PushFront(m_segments, segment);

    BlockHeader* start = reinterpret_cast<BlockHeader*>(base + SegmentRecordSize);
    start->previous = nullptr;
    start->sizeAndFlags = StartSentinelPayload | InUseFlag;
    start->owner = this;
    BlockHeader* first = NextBlock(start);
    first->previous = start;
    first->sizeAndFlags = size - SegmentOverhead;
    first->owner = nullptr;
    BlockHeader* end = NextBlock(first);
    end->previous = first;
    end->sizeAndFlags = InUseFlag;
    end->owner = this;
    return first;
}

void Heap::ReleaseSegment(Segment* segment)
{
    Unlink(m_segments, segment);

    if (m_fixedSize > 0)
    {
        if (m_segments == nullptr && m_remainingSize == 0)
            m_remainingSize = m_fixedSize;
        return;
    }
    m_total -= segment->size;
    if (m_pageFree != nullptr)
        m_pageFree(segment, segment->size);
}

void Heap::ReleaseFreeSegments()
{
    SetCurrent(nullptr);
    for (FreeTreeNode* node = m_freeBlocks.First(); node != nullptr;)
    {
        FreeTreeNode* following = m_freeBlocks.Next(node);
        m_freeBlocks.ForEachOfSize(node, [&](FreeTreeNode* member) {
            BlockHeader* block = HeaderOf(member);
            if (block->previous->previous != nullptr)
                return;
            Segment* segment = reinterpret_cast<Segment*>(reinterpret_cast<char*>(block->previous) - SegmentRecordSize);
            char* segmentEnd = reinterpret_cast<char*>(segment) + segment->size;
            if (reinterpret_cast<char*>(NextBlock(block)) != segmentEnd - EndSentinelSize)
                return;
            m_freeBlocks.Remove(member);
            ReleaseSegment(segment);
        });
        node = following;
    }
}

// ---- the C library as backing -------------------------------------------------------------------------

void* Heap::AllocateFromSystem(std::size_t size, std::size_t alignment)
{
    // The size word keeps its two flag bits free.
    const std::size_t usable = AlignUp(size, (InUseFlag | PreservedFlag) + 1);
    const std::size_t prefix = AlignUp(sizeof(SystemBlock) + BlockHeaderSize, alignment);

    HeapLockScope scope(m_lock);
    const bool fixed = m_fixedSize > 0;
    if (!fixed && m_pageAllocate == nullptr)
        return nullptr;
    if (fixed && m_used + usable + BlockHeaderSize > m_total)
        return nullptr;
    void* raw = nullptr;
    if (posix_memalign(&raw, alignment, prefix + usable) != 0)
        return nullptr;

    BlockHeader* header = reinterpret_cast<BlockHeader*>(static_cast<char*>(raw) + prefix - BlockHeaderSize);
    SystemBlock* link = reinterpret_cast<SystemBlock*>(header) - 1;
    link->prefix = prefix;
    PushFront(m_systemBlocks, link);

    header->previous = nullptr;
    header->sizeAndFlags = usable | InUseFlag;
    header->owner = this;
    m_used += usable + BlockHeaderSize;
    if (!fixed)
        m_total += prefix + usable;
    return PayloadOf(header);
}

void Heap::FreeToSystem(void* pointer)
{
    HeapLockScope scope(m_lock);
    BlockHeader* header = HeaderOf(pointer);
    SystemBlock* link = reinterpret_cast<SystemBlock*>(header) - 1;
    Unlink(m_systemBlocks, link);

    const std::size_t usable = PayloadSize(header);
    m_used -= usable + BlockHeaderSize;
    if (m_fixedSize == 0)
        m_total -= link->prefix + usable;
    std::free(static_cast<char*>(pointer) - link->prefix);
}

Heap::BlockHeader* Heap::AbandonedMark()
{
    // No block header lives at this address: it marks a block the C library backs whose heap was reset.
    static BlockHeader mark{};
    return &mark;
}

void Heap::AbandonSystemBlocks()
{
    while (m_systemBlocks != nullptr)
    {
        SystemBlock* link = m_systemBlocks;
        Unlink(m_systemBlocks, link);
        reinterpret_cast<BlockHeader*>(link + 1)->previous = AbandonedMark();
        PushFront(m_abandonedBlocks, link);
    }
}

void Heap::ReleaseAbandonedBlock(void* pointer)
{
    SystemBlock* link = reinterpret_cast<SystemBlock*>(HeaderOf(pointer)) - 1;
    Unlink(m_abandonedBlocks, link);
    std::free(static_cast<char*>(pointer) - link->prefix);
}

// ---- queries ------------------------------------------------------------------------------------------

std::size_t Heap::GetAllocationSize(const void* pointer) const
{
    const void* word = ReadOwnershipWord(pointer);
    if (word == this)
        return PayloadSize(HeaderOf(pointer));
    if (IsArena(word))
        return static_cast<const Heap*>(word)->GetAllocationSize(pointer);
    return static_cast<const MemoryPool*>(word)->GetElementSize() - WordSize;
}

std::size_t Heap::SmallBytesInUse() const
{
    // Pools are read before the heap's lock is taken: a pool locks itself and then its heap, never the
    // other way round. Blocks in thread caches are in use for their pool but free for the heap.
    std::size_t used = 0;
    for (const MemoryPool& pool : m_pools)
        used += pool.GetUsedBytes();
    const std::size_t cached = m_hadThreadCaches.load(std::memory_order_relaxed) ? ThreadBlockCache::CachedBytes(this) : 0;
    return used > cached ? used - cached : 0;
}

std::size_t Heap::GetUsedSize() const
{
    std::size_t used = SmallBytesInUse();
    ForEachArena([&](const Heap& arena) { used += arena.GetUsedSize(); });
    HeapLockScope scope(m_lock);
    return used + m_used;
}

std::size_t Heap::GetTotalSize() const
{
    std::size_t total = 0;
    ForEachArena([&](const Heap& arena) { total += arena.GetTotalSize(); });
    HeapLockScope scope(m_lock);
    return total + m_total;
}

std::size_t Heap::LargestFreePayload() const
{
    std::size_t largest = m_current != nullptr ? PayloadSize(m_current) : 0;
    if (const FreeTreeNode* last = m_freeBlocks.Last())
        largest = std::max(largest, last->size);
    if (m_systemBacked && m_fixedSize > 0)
        largest = m_total;
    return largest;
}

void Heap::GetStatistics(std::size_t* totalOut, std::size_t* usedOut, std::size_t* largestOut) const
{
    // The arenas count as part of this heap; the largest block is the largest any of them could hand out.
    std::size_t total = 0;
    std::size_t used = SmallBytesInUse();
    std::size_t largest = 0;
    ForEachArena([&](const Heap& arena) {
        std::size_t arenaTotal = 0;
        std::size_t arenaUsed = 0;
        std::size_t arenaLargest = 0;
        arena.GetStatistics(&arenaTotal, &arenaUsed, &arenaLargest);
        total += arenaTotal;
        used += arenaUsed;
        largest = std::max(largest, arenaLargest);
    });
    HeapLockScope scope(m_lock);
    total += m_total;
    used += m_used;
    *totalOut = total;
    *usedOut = used;
    *largestOut = std::min(std::max(largest, LargestFreePayload()), total > used ? total - used : 0);
}

bool Heap::HasAllocations() const
{
    if (SmallBytesInUse() > 0)
        return true;
    bool arenasHold = false;
    ForEachArena([&](const Heap& arena) { arenasHold = arenasHold || arena.HasAllocations(); });
    if (arenasHold)
        return true;
    HeapLockScope scope(m_lock);
    return m_current != nullptr || m_smallRing.next != &m_smallRing || !m_freeBlocks.IsEmpty() || m_systemBlocks != nullptr;
}

template <typename Callback>
bool Heap::ForEachBlockInUse(bool includeSmallBlocks, Callback callback) const
{
    struct PoolWalk
    {
        Callback* callback;
        char* chunk;
        const void* cacheMark;
    };
    if (includeSmallBlocks)
    {
        for (MemoryPool& pool : m_pools)
        {
            PoolWalk walk{&callback, nullptr, CacheMark()};
            std::size_t total = 0;
            std::size_t used = 0;
            const bool completed = pool.Walk(
                +[](void* chunk, std::size_t, void* userData) {
                    static_cast<PoolWalk*>(userData)->chunk = static_cast<char*>(chunk);
                    return true;
                },
                +[](void* element, std::size_t size, void* userData) {
                    PoolWalk* poolWalk = static_cast<PoolWalk*>(userData);
                    if (std::atomic_ref<void*>(static_cast<void**>(element)[0]).load(std::memory_order_relaxed) == poolWalk->cacheMark)
                        return true;
                    return (*poolWalk->callback)(HeapBlockRecord{static_cast<char*>(element) + WordSize, size - WordSize,
                                                                 poolWalk->chunk, MemoryPool::ChunkDataSize, true});
                },
                &walk, &total, &used);
            if (!completed)
                return false;
        }
    }

    HeapLockScope scope(m_lock);
    for (Segment* segment = m_segments; segment != nullptr; segment = segment->next)
    {
        char* base = reinterpret_cast<char*>(segment);
        BlockHeader* end = reinterpret_cast<BlockHeader*>(base + segment->size - EndSentinelSize);
        for (BlockHeader* block = NextBlock(reinterpret_cast<BlockHeader*>(base + SegmentRecordSize)); block != end;
             block = NextBlock(block))
            if (!IsFree(block) && !callback(HeapBlockRecord{PayloadOf(block), PayloadSize(block), segment, segment->size, false}))
                return false;
    }
    for (SystemBlock* link = m_systemBlocks; link != nullptr; link = link->next)
    {
        BlockHeader* header = reinterpret_cast<BlockHeader*>(link + 1);
        if (!callback(HeapBlockRecord{PayloadOf(header), PayloadSize(header), nullptr, 0, false}))
            return false;
    }
    bool completed = true;
    ForEachArena([&](const Heap& arena) { completed = completed && arena.ForEachBlockInUse(false, callback); });
    return completed;
}

void Heap::Walk(const BlockVisitor& visitor, void* userData) const
{
    ForEachBlockInUse(true, [&](const HeapBlockRecord& record) { return visitor(record.address, record.size, userData); });
}

std::size_t Heap::CollectBlocks(HeapBlockRecord* records, std::size_t capacity, bool includeSmallBlocks) const
{
    std::size_t count = 0;
    ForEachBlockInUse(includeSmallBlocks, [&](const HeapBlockRecord& record) {
        if (count < capacity)
            records[count] = record;
        ++count;
        return true;
    });
    return count;
}

// ---- maintenance --------------------------------------------------------------------------------------

void Heap::Trim()
{
    if (m_systemBacked)
        return;
    const bool smallBlocksEnabled = (m_smallBlockModes.fetch_and(static_cast<std::uint8_t>(~SmallBlocksOn)) & SmallBlocksOn) != 0;
    SwitchesChanged();
    // The calling thread's cached blocks go back first, so that their chunks can be released.
    if (ThreadBlockCache::Current().IsBoundTo(this))
        ThreadBlockCache::Current().Drain();
    for (MemoryPool& pool : m_pools)
        pool.Trim();
    {
        HeapLockScope scope(m_lock);
        ReleaseFreeSegments();
    }
    ForEachArena([](Heap& arena) { arena.Trim(); });
    SetSmallBlocksEnabled(smallBlocksEnabled);
}

void Heap::Reset(int mode)
{
    m_smallBlockModes.store(0);
    SwitchesChanged();
    // Trimmed before this heap's lock is taken: a pool takes its own lock and then, for the chunks it
    // gets or gives back, its heap's. Holding the heap's lock while the pools are trimmed would take
    // the two the other way round, and a thread still freeing or taking a small block of this heap at
    // that moment would deadlock with the reset.
    Trim();
    // Checked here, before the lock, for the same reason (HasAllocations reads the pools), and before
    // a heap over a block abandons its bins below, after which nothing would be left to find.
    if (mode == ResetWithLeakCheck)
        static_cast<void>(HasAllocations());

    HeapLockScope scope(m_lock);
    if (m_fixedSize > 0)
    {
        // The caller takes its block back: whatever is left in it is abandoned. Blocks the C library
        // backs are kept aside, so that a late free of one is recognised instead of touching freed memory.
        AbandonSystemBlocks();
        ClearBins();
        m_segments = nullptr;
        // The counts go with the block: a heap without one holds no bytes, and the bytes of abandoned
        // blocks would otherwise still count as used against the next block set, above its total.
        m_used = 0;
        m_total = 0;
    }
    // A page heap keeps segments that still hold blocks in use: late frees must find them intact.
    m_fixedBase = nullptr;
    m_fixedSize = 0;
    m_remainingBase = nullptr;
    m_remainingSize = 0;
}
