/*
 * Serves the runtime's requests with the engine's aligned array new and array delete, which must
 * stay a pair.
 */
#include "models/gr2/Gr2KitAllocator.h"

#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/MemoryOperators.h"

#include <algorithm>

void* AllocateForKit(const char*, std::int32_t, std::size_t alignment, std::size_t size, std::int32_t)
{
    const MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
    // The larger alignment wins: 8 is raised to 32, while 64 stays 64.
    return ::operator new[](size, static_cast<Alignment>(std::max(alignment, MinimumKitAlignment)));
}

void FreeForKit(const char*, std::int32_t, void* memory)
{
    ::operator delete[](memory);
}
