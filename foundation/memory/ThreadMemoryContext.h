#pragma once

#include "foundation/memory/HeapCallbacks.h"
#include "foundation/memory/Memory.h"

#include <cstddef>
#include <cstdint>

class Heap;

// Per-thread heap overrides, indexed by registry index.
struct ThreadHeapOverrides
{
    Heap* heaps[16];
    HeapCallbacks tables[16];
    // One more than the highest index with an override heap or an override Allocate entry.
    unsigned count;
    bool initialised;
};

// What each thread carries for the allocator: a stack of heap hints (heap and fallback), a stack of
// allocation kinds, a stack of modes, its heap overrides and its stack budget. It lives in static
// thread-local storage, zero-filled when the thread starts, and allocates nothing.
namespace Memory
{
// Room in each stack, the base entry included.
constexpr std::size_t ContextStackDepth = 16;

struct HeapHint
{
    std::int32_t heapId;
    std::int32_t fallbackId;
};

template <typename Entry>
struct ContextStack
{
    Entry entries[ContextStackDepth];
    unsigned depth;
};

struct ThreadMemoryContext
{
    ThreadHeapOverrides overrides;
    ContextStack<HeapHint> hints;
    ContextStack<std::int32_t> kinds;
    ContextStack<std::int32_t> modes;
    std::size_t stackBudget;
};

// Constant-initialised: the context exists before the allocator first runs on the thread. Read directly
// only by the inline functions below, which every request and free asks; everything else goes through
// the other functions.
extern constinit thread_local ThreadMemoryContext t_context;

// The push functions refuse (false, with a log line) when the stack is full; the pop functions refuse to
// remove the base entry.
bool PushHeapHint(int heapId, int fallbackId);
void PopHeapHint();
bool PushAllocationKind(int kind);
void PopAllocationKind();
bool PushMode(int mode);
void PopMode();
// The top entries. A thread that has not been initialised reads DEFAULT, DEFAULT, kind 0 and mode 1: its
// stacks are empty, and their top would be read from below their first entry (threads the engine did not
// start allocate before any code of ours sets their context up).
int GetCurrentHeap();
int GetFallbackHeap();
int GetAllocationKind();
int GetDefaultMode();
bool IsThreadInitialised();

void ResetThreadContext();
// Base entries: hint DEFAULT with DEFAULT as fallback, kind 0, mode 1.
void ThreadStartup();
void ThreadShutdown();

// Overrides for the registry index of id (ignored when id is not registered): a heap and the first five
// entries of a callback table (Owns is left as it is). The two shorter forms pass only a heap or only
// the callbacks.
void SetThreadHeap(int id, Heap* heap, HeapAllocateFunction allocate, HeapFreeFunction free, HeapGetSizeFunction getSize,
                   HeapCheckFunction check, HeapGetStatisticsFunction getStatistics);
void SetThreadHeap(int id, Heap* heap);
void SetThreadHeap(int id, HeapAllocateFunction allocate, HeapFreeFunction free, HeapGetSizeFunction getSize,
                   HeapCheckFunction check, HeapGetStatisticsFunction getStatistics);
Heap* GetThreadHeap(int id);
// The first five entries of the id's override table (all null when id is not registered).
void GetThreadHeapOverride(int id, HeapAllocateFunction* allocate, HeapFreeFunction* free, HeapGetSizeFunction* getSize,
                           HeapCheckFunction* check, HeapGetStatisticsFunction* getStatistics);
inline ThreadHeapOverrides& GetThreadOverrides()
{
    return t_context.overrides;
}
// Whether the thread's top hint names DEFAULT and its top kind is the normal one: with no heap overrides
// its requests then go straight to DEFAULT. Asked by each request rather than kept by the pushes and
// pops, so that changing a hint stays two stores and an increment. Only for an initialised thread, whose
// stacks hold their base entries (the thread's block cache serves no other, ThreadBlockCache.h).
[[gnu::always_inline]] inline bool TopEntriesArePlain()
{
    const ThreadMemoryContext& context = t_context;
    return context.hints.entries[context.hints.depth - 1].heapId == DefaultHeapId &&
           context.kinds.entries[context.kinds.depth - 1] == AllocationKindNormal;
}
// The same for any thread: initialised, without heap overrides, and with plain top entries.
inline bool RoutesPlainly()
{
    return t_context.kinds.depth > 0 && t_context.overrides.count == 0 && TopEntriesArePlain();
}

// Stack budget: a non-zero value is stored, 0 stores the program image's stack reserve. A Linux image
// carries no stack reserve in its header (the main thread's stack is set by the system's limit, not by
// the executable), so the reserve is the fixed 4 MB the program is built to assume, and no image is read.
void SetThreadStackSize(std::size_t bytes);
std::size_t& GetThreadStackBudget();
std::size_t GetThreadStackUsed();
// Budget minus used, or 0 when more than the budget is used.
std::size_t GetThreadStackRemaining();
} // namespace Memory
