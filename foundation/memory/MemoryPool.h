#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/NonCopyable.h"

#include <cstddef>
#include <utility>

// Hands out elements of one fixed size from chunks of ChunkDataSize bytes and keeps freed elements on a
// free list. Each heap owns one pool per small size class; a pool takes its chunks from its heap's
// general allocator through two delegates.
//
// A pool fills 128 bytes: neighbouring pools keep their locks on lines of their own, and a heap finds a
// pool's index from its address with a shift.
class alignas(128) MemoryPool : public NonCopyable
{
public:
    // Where chunks come from and go back to; without them the array operator new and delete.
    using ChunkAllocator = Delegate<void*, std::size_t>;
    using ChunkReleaser = Delegate<void, void*>;
    // Walk visitor: (address, size, user data) → false stops the walk; an empty one is not called.
    using Visitor = Delegate<bool, void*, std::size_t, void*>;

    static constexpr std::size_t ChunkDataSize = 8192;
    // Behind the elements of a chunk: the next chunk and the raw block to release.
    static constexpr std::size_t ChunkTrailerSize = 2 * sizeof(void*);
    // Elements are pointer-sized multiples, so free-list links stay aligned.
    static constexpr std::size_t ElementGranularity = sizeof(void*);
    // The heap keeps its ownership word in the first word of each element; chunks are placed so that
    // what follows that word is aligned to the element size's largest power-of-two factor. The heap's
    // size classes are multiples of its 16-byte alignment but mostly not powers of two (48, 80, ...): a
    // chunk started at the raw block, itself 16-byte aligned, would put every payload 8 bytes off the
    // alignment the compiler assumes of operator new. Hence every pool, not only a power-of-two one, asks
    // for room to move its chunk by up to that factor.
    static constexpr std::size_t PayloadOffset = sizeof(void*);
    // The most elements a chunk can hold: one per smallest element.
    static constexpr std::size_t MaxElementsPerChunk = ChunkDataSize / ElementGranularity;

    MemoryPool();
    // The delegates are not owned and may be null; one that is given must be bound, and must outlive
    // the pool's chunks (a heap clears its pools before its delegates go).
    MemoryPool(std::size_t elementSize, const ChunkAllocator* allocator, const ChunkReleaser* releaser);
    ~MemoryPool() override;

    void SetElementSize(std::size_t elementSize);
    void SetAllocator(const ChunkAllocator* allocator, const ChunkReleaser* releaser);

    void* Allocate();
    void Free(void* element);
    // Up to count elements under one lock, adding a chunk only when none is free; returns how many.
    std::size_t AllocateBatch(void** elements, std::size_t count);
    void FreeBatch(void* const* elements, std::size_t count);

    bool IsEmpty() const;
    bool Owns(const void* pointer) const;
    // Visits the chunks in list order from the first and, after each, the elements in use of that chunk
    // in address order. A read: the lists, and so the element the next Allocate returns, stay as they are.
    bool Walk(const Visitor& chunkVisitor, const Visitor& elementVisitor, void* userData, std::size_t* totalOut,
              std::size_t* usedOut);
    // Releases every chunk none of whose elements is in use. The free list comes back in address order.
    // With counts given: first = chunks released, second = chunks before the trim. A pool without chunks
    // has nothing to trim and leaves the counts as they are.
    void Trim(std::pair<std::size_t, std::size_t>* counts = nullptr);
    void Clear();

    std::size_t GetElementSize() const { return m_elementSize; }
    std::size_t GetUsedBytes() const;
    std::size_t GetElementsPerChunk() const { return ChunkDataSize / m_elementSize; }
    // Bytes requested from the chunk source for one chunk.
    std::size_t GetChunkRequestSize() const;

private:
    struct Element
    {
        Element* next;
    };
    // A chunk (the pool's Chunk) is ChunkDataSize bytes of elements followed by this trailer. It is handled
    // as a char pointer, not as a record type: its elements are cut from the data at the pool's element
    // size, and the chunk starts wherever its placement puts it within the raw block.
    struct ChunkTrailer
    {
        char* nextChunk;
        void* rawBlock;
    };

    static ChunkTrailer& TrailerOf(char* chunk) { return *reinterpret_cast<ChunkTrailer*>(chunk + ChunkDataSize); }
    std::size_t PlacementUnit() const { return m_elementSize & (~m_elementSize + 1); }
    bool AddChunk();
    void ReleaseChunk(char* chunk);
    void SortByAddress();

    std::size_t m_elementSize;
    char* m_chunks;
    Element* m_freeList;
    std::size_t m_usedBytes;
    const ChunkAllocator* m_allocator;
    const ChunkReleaser* m_releaser;
    mutable CriticalSection m_lock;
};
