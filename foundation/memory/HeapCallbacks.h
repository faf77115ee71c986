#pragma once

#include <cstddef>

// Statistics of one heap: bytes it holds from its page source or block, bytes in use, and the largest
// block it could still hand out. Sizes are std::size_t, not 32 bits: on a 64-bit machine a heap may hold
// more than 4 GiB, and a 32-bit count would report it wrapped.
struct HeapStatistics
{
    std::size_t total;
    std::size_t used;
    std::size_t largest;
};

// Sizes and alignments are std::size_t for the same reason as the statistics above.
using HeapAllocateFunction = void* (*)(std::size_t size, std::size_t alignment);
using HeapFreeFunction = void (*)(void* pointer);
// Usable size of the pointer; 0 when the pointer is not this heap's.
using HeapGetSizeFunction = std::size_t (*)(const void* pointer);
using HeapCheckFunction = void (*)();
using HeapGetStatisticsFunction = void (*)(HeapStatistics* statistics);
using HeapOwnsFunction = bool (*)(const void* pointer);

// The entries of a heap that is not a Heap object. Any of them may be null.
struct HeapCallbacks
{
    HeapAllocateFunction Allocate;
    HeapFreeFunction Free;
    HeapGetSizeFunction GetSize;
    // Kept, copied and cleared with the others; the memory system never calls it.
    HeapCheckFunction Check;
    HeapGetStatisticsFunction GetStatistics;
    HeapOwnsFunction Owns;
};
