/*
 * Allocates and frees through the hooks that the model runtime reports at the time of the call.
 * Nothing is cached here, so a block must be freed while hooks matching the ones that made it are
 * in place.
 */
#include "stategraph/runtime/StateGraphMemory.h"

#include "modelfile/api/Gr2Api.h"

#include <cstring>

namespace stategraph
{
void* Allocate(const char* sourceFile, std::int32_t line, std::size_t size)
{
    modelfile::RuntimeAllocateFunction allocate = nullptr;
    Gr2Api::QueryAllocationHooks(&allocate, nullptr);
    return allocate(sourceFile, line, AllocationAlignment, size, Gr2AllocationInstance);
}

void Free(const char* sourceFile, std::int32_t line, void* memory)
{
    modelfile::RuntimeFreeFunction release = nullptr;
    Gr2Api::QueryAllocationHooks(nullptr, &release);
    // Null never reaches the hook.
    if (memory != nullptr)
        release(sourceFile, line, memory);
}

void* Duplicate(const char* sourceFile, std::int32_t line, const void* bytes, std::size_t size)
{
    if (bytes == nullptr)
        return nullptr;
    void* copy = Allocate(sourceFile, line, size);
    if (copy != nullptr)
        std::memcpy(copy, bytes, size);
    return copy;
}

char* DuplicateText(const char* sourceFile, std::int32_t line, const char* text)
{
    if (text == nullptr)
        return nullptr;
    // The extra byte holds the terminator: "Idle" takes 5 bytes.
    return static_cast<char*>(Duplicate(sourceFile, line, text, std::strlen(text) + 1));
}
} // namespace stategraph
