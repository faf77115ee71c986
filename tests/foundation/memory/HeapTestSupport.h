#pragma once

#include "foundation/memory/Heap.h"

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

// Page functions that record every request and release.
struct RecordedPages
{
    static inline std::vector<std::size_t> requests;
    static inline std::vector<std::size_t> releases;

    static void* Allocate(std::size_t size)
    {
        requests.push_back(size);
        return ::operator new(size, std::align_val_t{Heap::DefaultAlignment});
    }
    static void Free(void* address, std::size_t size)
    {
        releases.push_back(size);
        ::operator delete(address, std::align_val_t{Heap::DefaultAlignment});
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
