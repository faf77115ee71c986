#include "modelfile/runtime/RuntimeAllocation.h"

#include "foundation/memory/Memory.h"

#include <atomic>
#include <iterator>

namespace modelfile
{
namespace
{
void* DefaultAllocate(const char* sourceFile, std::int32_t line, std::size_t alignment, std::size_t size,
                      std::int32_t)
{
    return Memory::Allocate(size, sourceFile, line, false, alignment);
}

void DefaultFree(const char*, std::int32_t, void* memory)
{
    Memory::Free(memory, false);
}

std::atomic<RuntimeAllocateFunction> g_allocate{DefaultAllocate};
std::atomic<RuntimeFreeFunction> g_free{DefaultFree};

constexpr const char* PurposeNames[] = {
    "Gr2AllocationUnknown",  "Gr2AllocationTemporary", "Gr2AllocationInstance",
    "Gr2AllocationFileData", "Gr2AllocationLongTerm",  "Gr2AllocationBuilder",
};
} // namespace

void InstallAllocationHooks(RuntimeAllocateFunction allocate, RuntimeFreeFunction free)
{
    const bool complete = allocate != nullptr && free != nullptr;
    g_allocate.store(complete ? allocate : DefaultAllocate);
    g_free.store(complete ? free : DefaultFree);
}

void QueryAllocationHooks(RuntimeAllocateFunction* allocateOut, RuntimeFreeFunction* freeOut)
{
    // A caller that wants one of the pair passes null for the other; it would be written through.
    if (allocateOut != nullptr)
        *allocateOut = g_allocate.load();
    if (freeOut != nullptr)
        *freeOut = g_free.load();
}

void* RuntimeAllocate(const char* sourceFile, std::int32_t line, std::size_t alignment, std::size_t size,
                      std::int32_t purpose)
{
    return g_allocate.load()(sourceFile, line, alignment, size, purpose);
}

void RuntimeFree(const char* sourceFile, std::int32_t line, void* memory)
{
    // Callers free buffers they may never have taken (an empty list, a step that failed first); an
    // installed free need not accept null.
    if (memory != nullptr)
        g_free.load()(sourceFile, line, memory);
}

const char* AllocationPurposeName(std::int32_t purpose)
{
    if (purpose < 0 || purpose >= static_cast<std::int32_t>(std::size(PurposeNames)))
        return "InvalidIntent";
    return PurposeNames[purpose];
}
} // namespace modelfile
