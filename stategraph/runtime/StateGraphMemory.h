#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

// The memory of every state-graph object, token copy and array: blocks from the model runtime's
// allocation pair (which the engine installs at start-up), named by source file and line. Blocks are
// aligned for any native record (pointers and 32-bit values), since token copies hold host-layout records.
// Safe to call from any thread.
//
//   auto* links = static_cast<node**>(stategraph::Allocate(__FILE__, __LINE__, count * sizeof(node*)));
//   stategraph::Free(__FILE__, __LINE__, links);
//   auto* object = stategraph::Create<parameters>(__FILE__, __LINE__, context, type, token, false);
//   stategraph::Destroy(__FILE__, __LINE__, object);

namespace stategraph
{
inline constexpr std::size_t AllocationAlignment = alignof(std::max_align_t);

// Null when no memory can be had; a size of 0 gives a block of its own too, so null always means no memory.
void* Allocate(const char* sourceFile, std::int32_t line, std::size_t size);
// Null is ignored.
void Free(const char* sourceFile, std::int32_t line, void* memory);

// Memory of the size holding a copy of the bytes; null for null bytes or no memory.
void* Duplicate(const char* sourceFile, std::int32_t line, const void* bytes, std::size_t size);
// A copy of the text in memory of its own; null for null.
char* DuplicateText(const char* sourceFile, std::int32_t line, const char* text);

// An object constructed in memory of its own; null when no memory can be had (the constructor is then not
// run).
template <typename Object, typename... Arguments>
Object* Create(const char* sourceFile, std::int32_t line, Arguments&&... arguments)
{
    void* memory = Allocate(sourceFile, line, sizeof(Object));
    return memory != nullptr ? new (memory) Object(std::forward<Arguments>(arguments)...) : nullptr;
}

// Runs the (virtual) destructor and frees the memory; null is ignored.
template <typename Object>
void Destroy(const char* sourceFile, std::int32_t line, Object* object)
{
    if (object == nullptr)
        return;
    object->~Object();
    Free(sourceFile, line, static_cast<void*>(object));
}
} // namespace stategraph
