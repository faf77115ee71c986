#pragma once

#include "foundation/memory/Heap.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "platform/windows/VirtualMemoryApi.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A heap over a block the test owns.
class BlockHeap
{
public:
    explicit BlockHeap(std::size_t size, const char* name = "Block")
        : m_block(new char[size]), m_size(size), m_heap(name, m_block.get(), size)
    {
        m_heap.InstallAllocator();
    }

    Heap& heap() { return m_heap; }
    char* begin() const { return m_block.get(); }
    char* end() const { return m_block.get() + m_size; }

private:
    std::unique_ptr<char[]> m_block;
    std::size_t m_size;
    Heap m_heap;
};

// Page functions over the platform's virtual memory that record every request and release. The record
// is kept in DEFAULT, whichever heap the caller's hint names.
struct RecordedPages
{
    static inline std::vector<std::size_t> requests;
    static inline std::vector<std::size_t> releases;

    static void* Allocate(std::size_t size)
    {
        MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
        requests.push_back(size);
        return VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    static void Free(void* address, std::size_t size)
    {
        MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
        releases.push_back(size);
        VirtualFree(address, size, MEM_RELEASE);
    }
    static void Clear()
    {
        requests.clear();
        releases.clear();
    }
};

inline bool IsAligned(const void* pointer, std::size_t alignment)
{
    return reinterpret_cast<std::uintptr_t>(pointer) % alignment == 0;
}

// The engine-wide generator's recurrence, for deterministic request patterns.
class TestRandom
{
public:
    explicit TestRandom(std::uint32_t seed) : m_state(seed) {}
    std::uint32_t Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return (m_state >> 16) & 0x7FFF;
    }
    std::uint32_t Below(std::uint32_t limit) { return Next() % limit; }

private:
    std::uint32_t m_state;
};

// Registers a heap object or callback table for the life of the scope.
class RegisteredHeap
{
public:
    RegisteredHeap(int id, Heap* heap) : m_id(id) { Memory::RegisterHeapObject(id, heap); }
    RegisteredHeap(int id, const HeapCallbacks& callbacks) : m_id(id) { Memory::RegisterHeapCallbacks(id, callbacks); }
    ~RegisteredHeap() { Memory::UnregisterHeap(m_id); }
    RegisteredHeap(const RegisteredHeap&) = delete;
    RegisteredHeap& operator=(const RegisteredHeap&) = delete;

private:
    int m_id;
};

// One request under a hint that ends with the request, so that the test's own containers and log
// capture keep allocating from DEFAULT.
inline void* AllocateIn(int heapId, int fallbackId, std::size_t size, std::size_t alignment = Heap::DefaultAlignment)
{
    MemoryHint hint(heapId, fallbackId);
    return Memory::Allocate(size, nullptr, 0, false, alignment);
}
