#include "foundation/memory/ThreadMemoryContext.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/ThreadBlockCache.h"
#include "platform/windows/VirtualMemoryApi.h"

#include <cstring>

namespace
{
using Memory::ContextStack;
using Memory::HeapHint;
using Memory::t_context;

constexpr HeapHint BaseHint{Memory::DefaultHeapId, Memory::DefaultHeapId};
constexpr std::int32_t BaseKind = Memory::AllocationKindNormal;
constexpr std::int32_t BaseMode = 1;

template <typename Entry>
bool Push(ContextStack<Entry>& stack, const Entry& entry, const char* function)
{
    if (stack.depth >= Memory::ContextStackDepth)
    {
        Log("%s: the stack is full, the entry is ignored\n", function);
        return false;
    }
    stack.entries[stack.depth++] = entry;
    return true;
}

template <typename Entry>
void Pop(ContextStack<Entry>& stack, const char* function)
{
    if (stack.depth <= 1)
    {
        Log("%s: the base entry stays\n", function);
        return;
    }
    --stack.depth;
}

template <typename Entry>
const Entry& Top(const ContextStack<Entry>& stack, const Entry& base)
{
    return stack.depth > 0 ? stack.entries[stack.depth - 1] : base;
}

// The thread's block cache serves the thread's plain requests only while the thread is initialised and
// has no heap overrides; the top hint and kind each request asks itself (Memory::TopEntriesArePlain).
void UpdateCacheContext()
{
    const Memory::ThreadMemoryContext& context = t_context;
    ThreadBlockCache::Current().SetContextPlain(context.kinds.depth > 0 && context.overrides.count == 0);
}

void RecountOverrides(ThreadHeapOverrides& overrides)
{
    overrides.count = 0;
    for (unsigned index = 0; index < Memory::MaximumHeaps; ++index)
        if (overrides.heaps[index] != nullptr || overrides.tables[index].Allocate != nullptr)
            overrides.count = index + 1;
}
} // namespace

constinit thread_local Memory::ThreadMemoryContext Memory::t_context{};

bool Memory::PushHeapHint(int heapId, int fallbackId)
{
    return Push(t_context.hints, HeapHint{heapId, fallbackId}, "Memory::PushHeapHint");
}

void Memory::PopHeapHint()
{
    Pop(t_context.hints, "Memory::PopHeapHint");
}

bool Memory::PushAllocationKind(int kind)
{
    return Push(t_context.kinds, std::int32_t{kind}, "Memory::PushAllocationKind");
}

void Memory::PopAllocationKind()
{
    Pop(t_context.kinds, "Memory::PopAllocationKind");
}

bool Memory::PushMode(int mode)
{
    return Push(t_context.modes, std::int32_t{mode}, "Memory::PushMode");
}

void Memory::PopMode()
{
    Pop(t_context.modes, "Memory::PopMode");
}

int Memory::GetCurrentHeap()
{
    return Top(t_context.hints, BaseHint).heapId;
}

int Memory::GetFallbackHeap()
{
    return Top(t_context.hints, BaseHint).fallbackId;
}

int Memory::GetAllocationKind()
{
    return Top(t_context.kinds, BaseKind);
}

int Memory::GetDefaultMode()
{
    return Top(t_context.modes, BaseMode);
}

bool Memory::IsThreadInitialised()
{
    return t_context.kinds.depth > 0;
}

void Memory::ResetThreadContext()
{
    ThreadHeapOverrides& overrides = t_context.overrides;
    overrides.initialised = true;
    overrides.count = 0;
    UpdateCacheContext();
    for (unsigned index = 0; index < MaximumHeaps; ++index)
    {
        overrides.heaps[index] = nullptr;
        // The first five entries; Owns is left as it is.
        HeapCallbacks& table = overrides.tables[index];
        table.Allocate = nullptr;
        table.Free = nullptr;
        table.GetSize = nullptr;
        table.Check = nullptr;
        table.GetStatistics = nullptr;
    }
}

void Memory::ThreadStartup()
{
    ResetThreadContext();
    t_context.hints.depth = 0;
    t_context.kinds.depth = 0;
    t_context.modes.depth = 0;
    Push(t_context.hints, BaseHint, "Memory::ThreadStartup");
    Push(t_context.kinds, BaseKind, "Memory::ThreadStartup");
    Push(t_context.modes, BaseMode, "Memory::ThreadStartup");
    UpdateCacheContext();
}

void Memory::ThreadShutdown()
{
    t_context.hints.depth = 0;
    t_context.kinds.depth = 0;
    t_context.modes.depth = 0;
    UpdateCacheContext();
}

void Memory::SetThreadHeap(int id, Heap* heap, HeapAllocateFunction allocate, HeapFreeFunction free,
                           HeapGetSizeFunction getSize, HeapCheckFunction check, HeapGetStatisticsFunction getStatistics)
{
    // An id no heap is registered under has no slot: index -1 would write before the table.
    const int index = FindHeapIndex(id);
    if (index < 0)
        return;
    ThreadHeapOverrides& overrides = t_context.overrides;
    overrides.heaps[index] = heap;
    HeapCallbacks& table = overrides.tables[index];
    table.Allocate = allocate;
    table.Free = free;
    table.GetSize = getSize;
    table.Check = check;
    table.GetStatistics = getStatistics;
    if (heap == nullptr && allocate == nullptr)
        RecountOverrides(overrides);
    else if (overrides.count < static_cast<unsigned>(index) + 1)
        overrides.count = static_cast<unsigned>(index) + 1;
    UpdateCacheContext();
}

void Memory::SetThreadHeap(int id, Heap* heap)
{
    SetThreadHeap(id, heap, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void Memory::SetThreadHeap(int id, HeapAllocateFunction allocate, HeapFreeFunction free, HeapGetSizeFunction getSize,
                           HeapCheckFunction check, HeapGetStatisticsFunction getStatistics)
{
    SetThreadHeap(id, nullptr, allocate, free, getSize, check, getStatistics);
}

Heap* Memory::GetThreadHeap(int id)
{
    const int index = FindHeapIndex(id);
    // An unregistered id has no slot, so no override either (index -1 would read before the table).
    return index < 0 ? nullptr : t_context.overrides.heaps[index];
}

void Memory::GetThreadHeapOverride(int id, HeapAllocateFunction* allocate, HeapFreeFunction* free,
                                   HeapGetSizeFunction* getSize, HeapCheckFunction* check,
                                   HeapGetStatisticsFunction* getStatistics)
{
    const int index = FindHeapIndex(id);
    // An unregistered id has no slot, so no override either (index -1 would read before the table).
    const HeapCallbacks table = index < 0 ? HeapCallbacks{} : t_context.overrides.tables[index];
    *allocate = table.Allocate;
    *free = table.Free;
    *getSize = table.GetSize;
    *check = table.Check;
    *getStatistics = table.GetStatistics;
}

void Memory::SetThreadStackSize(std::size_t bytes)
{
    t_context.stackBudget = bytes != 0 ? bytes : ImageStackReserve;
}

std::size_t& Memory::GetThreadStackBudget()
{
    return t_context.stackBudget;
}

// Linux offers no query of the stack's committed pages and guard page; the thread layer knows the
// stack's bounds instead, and the top of the stack down to the current position is what has been
// touched, the same sum the committed pages give. Without known bounds nothing is counted as used.
std::size_t Memory::GetThreadStackUsed()
{
    std::uintptr_t lowest = 0;
    std::uintptr_t highest = 0;
    if (!GetCurrentThreadStackBounds(&lowest, &highest))
        return 0;
    const char position = 0;
    const std::uintptr_t current = reinterpret_cast<std::uintptr_t>(&position);
    return current < highest ? highest - current : 0;
}

std::size_t Memory::GetThreadStackRemaining()
{
    const std::size_t used = GetThreadStackUsed();
    const std::size_t budget = t_context.stackBudget;
    return budget > used ? budget - used : 0;
}
