#include "foundation/memory/MemoryPool.h"

#include "foundation/memory/AddressOrderedList.h"
#include "foundation/memory/HeapLockScope.h"

#include <bitset>
#include <cstdint>
#include <new>

namespace
{
using PoolLock = HeapLockScope<CriticalSection>;

std::size_t RoundElementSize(std::size_t elementSize)
{
    const std::size_t granularity = MemoryPool::ElementGranularity;
    if (elementSize < granularity)
        return granularity;
    return (elementSize + granularity - 1) & ~(granularity - 1);
}
} // namespace

MemoryPool::MemoryPool()
    : m_elementSize(0), m_chunks(nullptr), m_freeList(nullptr), m_usedBytes(0), m_allocator(nullptr), m_releaser(nullptr)
{
}

MemoryPool::MemoryPool(std::size_t elementSize, const ChunkAllocator* allocator, const ChunkReleaser* releaser)
    : m_elementSize(RoundElementSize(elementSize)), m_chunks(nullptr), m_freeList(nullptr), m_usedBytes(0),
      m_allocator(allocator), m_releaser(releaser)
{
}

MemoryPool::~MemoryPool()
{
    Clear();
}

void MemoryPool::SetElementSize(std::size_t elementSize)
{
    m_elementSize = RoundElementSize(elementSize);
}

void MemoryPool::SetAllocator(const ChunkAllocator* allocator, const ChunkReleaser* releaser)
{
    m_allocator = allocator;
    m_releaser = releaser;
}

// The data, the trailer, one word and room to move the chunk to its placement (for a power-of-two
// element size: the element size + 8192 + three words).
std::size_t MemoryPool::GetChunkRequestSize() const
{
    return ChunkDataSize + ChunkTrailerSize + PayloadOffset + PlacementUnit();
}

void* MemoryPool::Allocate()
{
    PoolLock lock(m_lock);
    if (m_freeList == nullptr && !AddChunk())
        return nullptr;
    Element* element = m_freeList;
    m_freeList = element->next;
    m_usedBytes += m_elementSize;
    return element;
}

void MemoryPool::Free(void* element)
{
    PoolLock lock(m_lock);
    m_usedBytes -= m_elementSize;
    Element* freed = static_cast<Element*>(element);
    freed->next = m_freeList;
    m_freeList = freed;
}

std::size_t MemoryPool::AllocateBatch(void** elements, std::size_t count)
{
    PoolLock lock(m_lock);
    if (m_freeList == nullptr && !AddChunk())
        return 0;
    std::size_t taken = 0;
    for (; taken < count && m_freeList != nullptr; ++taken)
    {
        elements[taken] = m_freeList;
        m_freeList = m_freeList->next;
    }
    m_usedBytes += taken * m_elementSize;
    return taken;
}

void MemoryPool::FreeBatch(void* const* elements, std::size_t count)
{
    PoolLock lock(m_lock);
    m_usedBytes -= count * m_elementSize;
    for (std::size_t index = 0; index < count; ++index)
    {
        Element* freed = static_cast<Element*>(elements[index]);
        freed->next = m_freeList;
        m_freeList = freed;
    }
}

std::size_t MemoryPool::GetUsedBytes() const
{
    PoolLock lock(m_lock);
    return m_usedBytes;
}

bool MemoryPool::AddChunk()
{
    const std::size_t requestSize = GetChunkRequestSize();
    void* raw = m_allocator != nullptr ? (*m_allocator)(requestSize) : ::operator new[](requestSize, std::nothrow);
    if (raw == nullptr)
        return false;

    // Place the chunk so that element + PayloadOffset is a multiple of the placement unit.
    const std::uintptr_t unit = PlacementUnit();
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(raw);
    char* chunk = reinterpret_cast<char*>(((address + PayloadOffset + unit - 1) & ~(unit - 1)) - PayloadOffset);
    TrailerOf(chunk).rawBlock = raw;
    TrailerOf(chunk).nextChunk = m_chunks;
    m_chunks = chunk;

    const std::size_t count = GetElementsPerChunk();
    for (std::size_t index = 0; index < count; ++index)
    {
        Element* element = reinterpret_cast<Element*>(chunk + index * m_elementSize);
        element->next = index + 1 < count ? reinterpret_cast<Element*>(chunk + (index + 1) * m_elementSize) : nullptr;
    }
    m_freeList = reinterpret_cast<Element*>(chunk);
    return true;
}

void MemoryPool::ReleaseChunk(char* chunk)
{
    void* raw = TrailerOf(chunk).rawBlock;
    if (m_releaser != nullptr)
        (*m_releaser)(raw);
    else
        ::operator delete[](raw);
}

bool MemoryPool::IsEmpty() const
{
    PoolLock lock(m_lock);
    if (m_chunks == nullptr)
        return true;
    std::size_t chunks = 0;
    for (char* chunk = m_chunks; chunk != nullptr; chunk = TrailerOf(chunk).nextChunk)
        ++chunks;
    std::size_t freeElements = 0;
    for (Element* element = m_freeList; element != nullptr; element = element->next)
        ++freeElements;
    return freeElements == chunks * GetElementsPerChunk();
}

bool MemoryPool::Owns(const void* pointer) const
{
    PoolLock lock(m_lock);
    const char* address = static_cast<const char*>(pointer);
    for (char* chunk = m_chunks; chunk != nullptr; chunk = TrailerOf(chunk).nextChunk)
        if (address >= chunk && address < chunk + ChunkDataSize)
            return true;
    return false;
}

void MemoryPool::SortByAddress()
{
    m_chunks = SortListByAddress(m_chunks, [](char* chunk) -> char*& { return TrailerOf(chunk).nextChunk; });
    m_freeList = SortListByAddress(m_freeList, [](Element* element) -> Element*& { return element->next; });
}

bool MemoryPool::Walk(const Visitor& chunkVisitor, const Visitor& elementVisitor, void* userData,
                      std::size_t* totalOut, std::size_t* usedOut)
{
    PoolLock lock(m_lock);
    *totalOut = 0;
    *usedOut = 0;
    for (char* chunk = m_chunks; chunk != nullptr; chunk = TrailerOf(chunk).nextChunk)
    {
        if (chunkVisitor.IsBound() && !chunkVisitor(chunk, ChunkDataSize, userData))
            return false;
        *totalOut += ChunkDataSize;
        // The chunk's free elements are marked on the stack: a table from the heap would come from the
        // very heap this pool serves, under its lock.
        std::bitset<MaxElementsPerChunk> isFree;
        for (const Element* element = m_freeList; element != nullptr; element = element->next)
        {
            const char* address = reinterpret_cast<const char*>(element);
            if (address >= chunk && address < chunk + ChunkDataSize)
                isFree.set(static_cast<std::size_t>(address - chunk) / m_elementSize);
        }
        const std::size_t count = GetElementsPerChunk();
        for (std::size_t index = 0; index < count; ++index)
        {
            if (isFree.test(index))
                continue;
            char* element = chunk + index * m_elementSize;
            // An empty element visitor is skipped like an empty chunk visitor: calling it would call
            // through null. A walk that only counts the bytes in use passes none.
            if (elementVisitor.IsBound() && !elementVisitor(element, m_elementSize, userData))
                return false;
            *usedOut += m_elementSize;
        }
    }
    return true;
}

void MemoryPool::Trim(std::pair<std::size_t, std::size_t>* counts)
{
    PoolLock lock(m_lock);
    if (m_chunks == nullptr)
        return;
    std::size_t chunksReleased = 0;
    std::size_t chunksBefore = 0;

    // The free elements are counted per chunk without a table from chunk to count. Such a table, with
    // 16-bit slots and room for five times the chunks, cannot hold a pool of more than 6,553 chunks (about
    // 53 MB of one size class), and beyond a stack-sized table it would be allocated while this pool's
    // heap is giving memory back. With chunks and free elements both in address order (sorted in place)
    // one pass counts them, however many chunks there are; the free list that is kept therefore comes
    // back in address order, which only decides which element the next allocation takes.
    SortByAddress();
    const std::size_t perChunk = GetElementsPerChunk();
    Element* pendingFree = m_freeList;
    Element* keptFree = nullptr;
    Element** keptTail = &keptFree;
    char** chunkLink = &m_chunks;
    while (*chunkLink != nullptr)
    {
        char* chunk = *chunkLink;
        ++chunksBefore;
        Element* first = pendingFree;
        Element* last = nullptr;
        std::size_t freeInChunk = 0;
        while (pendingFree != nullptr && reinterpret_cast<char*>(pendingFree) < chunk + ChunkDataSize)
        {
            last = pendingFree;
            pendingFree = pendingFree->next;
            ++freeInChunk;
        }
        if (freeInChunk == perChunk)
        {
            *chunkLink = TrailerOf(chunk).nextChunk;
            ReleaseChunk(chunk);
            ++chunksReleased;
            continue;
        }
        if (last != nullptr)
        {
            *keptTail = first;
            keptTail = &last->next;
        }
        chunkLink = &TrailerOf(chunk).nextChunk;
    }
    *keptTail = pendingFree;
    m_freeList = keptFree;
    if (counts != nullptr)
        *counts = {chunksReleased, chunksBefore};
}

void MemoryPool::Clear()
{
    PoolLock lock(m_lock);
    while (m_chunks != nullptr)
    {
        char* chunk = m_chunks;
        m_chunks = TrailerOf(chunk).nextChunk;
        ReleaseChunk(chunk);
    }
    m_freeList = nullptr;
    m_usedBytes = 0;
}
