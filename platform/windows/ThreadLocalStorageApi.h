#pragma once

#include <cstdint>

// Dynamically allocated thread-local slots of the Windows services layer. Each slot holds one pointer
// per thread, null on every thread until that thread sets it. The slots allocate nothing from the heap,
// so the allocator may use them from the first static initialiser on.
//
// Data that is fixed at compile time is better kept in a plain `thread_local` variable of a trivially
// constructible type; these slots are for owners that decide at run time.

inline constexpr std::uint32_t TLS_OUT_OF_INDEXES = 0xFFFFFFFFu;

// Returns a new slot index, or TLS_OUT_OF_INDEXES when the system has no slot left.
std::uint32_t TlsAlloc();
bool TlsFree(std::uint32_t index);
// The calling thread's value of the slot; null when it was never set on this thread.
void* TlsGetValue(std::uint32_t index);
bool TlsSetValue(std::uint32_t index, void* value);
