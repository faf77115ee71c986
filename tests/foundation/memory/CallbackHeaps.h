#pragma once

#include "foundation/memory/HeapCallbacks.h"

#include <cstddef>
#include <cstdint>

// A heap made of callbacks over a static arena. Each pointer has a 16-byte prefix, so that reading the
// word in front of it (what the allocator does to find owners) stays inside the arena.
struct ArenaHeap
{
    static constexpr std::size_t Capacity = 16384;
    alignas(16) static inline unsigned char storage[Capacity];
    static inline std::size_t offset = 0;
    static inline int frees = 0;

    static void* Allocate(std::size_t size, std::size_t)
    {
        const std::size_t step = 16 + ((size + 15) & ~std::size_t(15));
        if (offset + step > Capacity)
            return nullptr;
        void* pointer = storage + offset + 16;
        offset += step;
        return pointer;
    }
    static void Free(void*) { ++frees; }
    static bool Owns(const void* pointer)
    {
        const unsigned char* address = static_cast<const unsigned char*>(pointer);
        return address >= storage && address < storage + Capacity;
    }
    static std::size_t GetSize(const void* pointer) { return Owns(pointer) ? 8 : 0; }
    static void GetStatistics(HeapStatistics* statistics) { *statistics = {Capacity, offset, Capacity - offset}; }

    static HeapCallbacks Table() { return HeapCallbacks{&Allocate, &Free, &GetSize, nullptr, &GetStatistics, &Owns}; }
};

// A heap that never has room and counts how often it was asked.
struct FullHeap
{
    static inline int attempts = 0;
    static void* Allocate(std::size_t, std::size_t)
    {
        ++attempts;
        return nullptr;
    }
    static HeapCallbacks Table() { return HeapCallbacks{&Allocate, nullptr, nullptr, nullptr, nullptr, nullptr}; }
};
