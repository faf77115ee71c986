#pragma once

#include <cstddef>
#include <cstdint>

// The one allocation pair through which subsystems 7 and 8 take all their memory. Each request names its
// source file and line, the alignment it needs and its purpose. The pair can be replaced (the engine
// installs its own at start-up); the default pair takes aligned blocks from the engine's heaps. Both
// operations are safe to call from any thread.
//
//   void* block = RuntimeAllocate("gr2_lz1_compression", __LINE__, 16, size, Gr2AllocationTemporary);
//   ...
//   RuntimeFree("gr2_lz1_compression", __LINE__, block);

namespace modelfile
{
enum Gr2AllocationPurpose : std::int32_t
{
    Gr2AllocationUnknown = 0,
    Gr2AllocationTemporary = 1,
    Gr2AllocationInstance = 2,
    Gr2AllocationFileData = 3,
    Gr2AllocationLongTerm = 4,
    Gr2AllocationBuilder = 5,
};

// Answers memory of at least size bytes aligned to at least the alignment, or null. The default pair
// aligns to 16 bytes at least.
using RuntimeAllocateFunction = void* (*)(const char* sourceFile, std::int32_t line, std::size_t alignment,
                                          std::size_t size, std::int32_t purpose);
// Releases what the paired allocate function gave; null is ignored.
using RuntimeFreeFunction = void (*)(const char* sourceFile, std::int32_t line, void* memory);

// A pair handed to an operation that takes its memory from its caller rather than the installed pair.
struct RuntimeAllocator
{
    RuntimeAllocateFunction allocate;
    RuntimeFreeFunction free;
};

// Installs a pair; a null function in either place puts the default pair back, so that no allocation or free
// can ever call through a null function.
void InstallAllocationHooks(RuntimeAllocateFunction allocate, RuntimeFreeFunction free);
void QueryAllocationHooks(RuntimeAllocateFunction* allocateOut, RuntimeFreeFunction* freeOut);

// Through the installed pair.
void* RuntimeAllocate(const char* sourceFile, std::int32_t line, std::size_t alignment, std::size_t size,
                      std::int32_t purpose);
void RuntimeFree(const char* sourceFile, std::int32_t line, void* memory);

// "Gr2AllocationUnknown" ... "Gr2AllocationBuilder" for the purposes 0 to 5, "InvalidIntent" otherwise.
const char* AllocationPurposeName(std::int32_t purpose);
} // namespace modelfile
