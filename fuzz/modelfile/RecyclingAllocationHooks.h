#pragma once

#include "modelfile/runtime/RuntimeAllocation.h"

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// An allocation pair for the decompression fuzz targets that keeps freed blocks (the last one of each of
// a few sizes) for the next request of the same size, poisoned while they wait: the decoders' large
// working blocks are then not mapped and unmapped for every input, and the sanitizer still sees every
// access outside a block in use. Each block carries its size in a 16-byte header in front of it; the
// decoders' blocks need at most 16-byte alignment. Including the header installs the pair.
namespace RecyclingAllocation
{
constexpr std::size_t HeaderBytes = 16;
constexpr std::size_t SpareSizes = 4;
inline void* g_spares[SpareSizes] = {};

inline std::size_t& SizeOf(void* memory)
{
    return *reinterpret_cast<std::size_t*>(static_cast<std::uint8_t*>(memory) - HeaderBytes);
}

inline void* Allocate(const char*, std::int32_t, std::size_t, std::size_t size, std::int32_t)
{
    for (void*& spare : g_spares)
    {
        if (spare != nullptr && SizeOf(spare) == size)
        {
            void* memory = spare;
            spare = nullptr;
            ASAN_UNPOISON_MEMORY_REGION(memory, size);
            return memory;
        }
    }
    const std::size_t rounded = (size + HeaderBytes - 1) & ~(HeaderBytes - 1);
    auto* base = static_cast<std::uint8_t*>(std::aligned_alloc(HeaderBytes, HeaderBytes + rounded));
    if (base == nullptr)
        return nullptr;
    SizeOf(base + HeaderBytes) = size;
    return base + HeaderBytes;
}

inline void Release(void* memory)
{
    if (memory != nullptr)
        std::free(static_cast<std::uint8_t*>(memory) - HeaderBytes);
}

// The freed block takes the place of a spare of its size, else of an empty place, else of the first.
inline void Free(const char*, std::int32_t, void* memory)
{
    if (memory == nullptr)
        return;
    void** place = &g_spares[0];
    for (void*& spare : g_spares)
    {
        if (spare == nullptr || SizeOf(spare) == SizeOf(memory))
        {
            place = &spare;
            break;
        }
    }
    Release(*place);
    *place = memory;
    ASAN_POISON_MEMORY_REGION(memory, SizeOf(memory));
}

inline const bool g_installed = (modelfile::InstallAllocationHooks(&Allocate, &Free), true);
} // namespace RecyclingAllocation
