#pragma once

#include "platform/swf/SwfTypes.h"

#include <cstdlib>

// An allocator record for the player over the C library, for tests that do not count blocks.
inline SwfAllocator SwfMallocAllocator()
{
    return SwfAllocator{nullptr,
                        [](void*, std::size_t size, std::size_t* actualSize) {
                            *actualSize = size;
                            return std::malloc(size);
                        },
                        [](void*, void* block) { std::free(block); }};
}
