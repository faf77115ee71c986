#pragma once

#include "modelfile/runtime/RuntimeAllocation.h"

#include <cstddef>
#include <cstdint>

// The allocation pair of the fuzz targets that read model files: blocks larger than a fuzzed file could
// sensibly need are refused, so that sizes taken from damaged headers exercise the refusal paths instead
// of exhausting the fuzzer's memory. Installed once, by a target's namespace-scope initialiser.
//
//   const bool g_bounded = FuzzAllocation::InstallBoundedAllocation();

namespace FuzzAllocation
{
constexpr std::size_t LargestBlock = 4u << 20;

inline modelfile::RuntimeAllocateFunction g_allocate = nullptr;
inline modelfile::RuntimeFreeFunction g_free = nullptr;

inline void* BoundedAllocate(const char* sourceFile, std::int32_t line, std::size_t alignment, std::size_t size,
                             std::int32_t purpose)
{
    return size > LargestBlock ? nullptr : g_allocate(sourceFile, line, alignment, size, purpose);
}

inline void BoundedFree(const char* sourceFile, std::int32_t line, void* memory)
{
    g_free(sourceFile, line, memory);
}

inline bool InstallBoundedAllocation()
{
    modelfile::QueryAllocationHooks(&g_allocate, &g_free);
    modelfile::InstallAllocationHooks(&BoundedAllocate, &BoundedFree);
    return true;
}
} // namespace FuzzAllocation
