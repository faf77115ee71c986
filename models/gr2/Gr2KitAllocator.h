#pragma once

#include <cstddef>
#include <cstdint>

// The allocation pair the start-up installs into the model runtime, so that every runtime and state-graph
// allocation comes from the engine's heaps: each request is served from the DEFAULT heap (whatever heap
// the calling thread's hint names), aligned to at least MinimumKitAlignment bytes, and freed with the
// engine's array delete. The source file, line and purpose of a request are not used. Safe to call from
// any thread.
//
//   void* block = AllocateForKit(__FILE__, __LINE__, 4, 100, Gr2AllocationTemporary); // 32-byte aligned
//   FreeForKit(__FILE__, __LINE__, block);

inline constexpr std::size_t MinimumKitAlignment = 32;

// Null when the heaps cannot serve the request.
void* AllocateForKit(const char* sourceFile, std::int32_t line, std::size_t alignment, std::size_t size,
                     std::int32_t purpose);
// Null is ignored.
void FreeForKit(const char* sourceFile, std::int32_t line, void* memory);
