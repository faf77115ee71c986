#include "foundation/diagnostics/Log.h"
#include "foundation/memory/HeapRegistry.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/ThreadCacheFastPath.h"
#include "foundation/memory/ThreadMemoryContext.h"

namespace
{
void* ServeByKind(Heap& heap, std::size_t size, std::size_t alignment, int kind)
{
    switch (kind)
    {
    case Memory::AllocationKindBottom:
        return heap.AllocateBottom(size, alignment);
    case Memory::AllocationKindTop:
        return heap.AllocateTop(size, alignment);
    default:
        return heap.Allocate(size, alignment);
    }
}

void* ServeFrom(Heap* heap, const HeapCallbacks& table, std::size_t size, std::size_t alignment, int kind)
{
    if (heap != nullptr)
        return ServeByKind(*heap, size, alignment, kind);
    if (table.Allocate != nullptr)
        return table.Allocate(size, alignment);
    return nullptr;
}

// Whether a heap slot (an override or a registry record) claims the pointer.
enum class Claim
{
    None,
    ByHeap,
    ByCallbacks,
};

Claim ClaimOf(const Heap* heap, const HeapCallbacks& table, const void* pointer, const void* word)
{
    if (heap != nullptr)
        return heap->IsOwnershipWord(word) ? Claim::ByHeap : Claim::None;
    if (table.Owns != nullptr)
        return table.Owns(pointer) ? Claim::ByCallbacks : Claim::None;
    if (table.GetSize != nullptr && table.GetSize(pointer) != 0)
        return Claim::ByCallbacks;
    return Claim::None;
}

// DEFAULT when it alone may own the word (no override or callback table could claim it first), else null.
Heap* DefaultOwnerOf(const void* word, bool useThreadOverrides)
{
    Heap* defaultHeap = g_defaultHeapAlone.load(std::memory_order_relaxed);
    if (defaultHeap == nullptr || !defaultHeap->IsOwnershipWord(word))
        return nullptr;
    return !useThreadOverrides || Memory::GetThreadOverrides().count == 0 ? defaultHeap : nullptr;
}

// Set while the fallback line is written: a sink that allocates must not write it again.
constinit thread_local bool t_loggingFallback = false;

void LogFallback(int heapId, int fallbackId)
{
    if (t_loggingFallback)
        return;
    t_loggingFallback = true;
    // The log sink may allocate: it does so in DEFAULT rather than in the heap that just failed.
    MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
    // An id that is not registered has no name: the formatter prints its null text as "(null)".
    Log("Allocation from heap %d ('%s') failed! Trying with fallback heap: %d ('%s')", heapId, Memory::GetHeapName(heapId),
        fallbackId, Memory::GetHeapName(fallbackId));
    t_loggingFallback = false;
}

// Everything a thread's cache did not serve: the hint's heap, its fallback, the out-of-memory handler.
[[gnu::noinline]] void* AllocateRouted(std::size_t size, std::size_t alignment)
{
    using namespace Memory;
    // The request goes to DEFAULT without any routing. When DEFAULT cannot serve it, that attempt was
    // the routed path's first ask of its heap: the path goes on with the fallback and the handler.
    bool heapAsked = false;
    if (Heap* defaultHeap = RoutesPlainly() ? g_defaultHeapAlone.load(std::memory_order_relaxed) : nullptr)
    {
        if (void* pointer = defaultHeap->Allocate(size, alignment))
            return pointer;
        heapAsked = true;
    }
    EnsureProcessStarted();
    // Threads the engine did not start (the C++ runtime's, a library's) allocate here before any code of
    // ours runs on them, so they cannot set up their memory context first: the top entries of their empty
    // stacks would be read from below the stacks' first entry. They get the base entries now; a thread
    // that wants a stack budget (the sound library's callback thread) still sets it itself.
    if (!IsThreadInitialised())
        ThreadStartup();

    int heapId = GetCurrentHeap();
    const int kind = GetAllocationKind();
    int status = OutOfMemoryGiveUp;
    bool lastTry = false;
    for (;;)
    {
        void* pointer = heapAsked ? nullptr : AllocateFromHeap(size, alignment, heapId, true, kind);
        heapAsked = false;
        if (pointer == nullptr)
        {
            const int fallbackId = GetFallbackHeap();
            if (fallbackId != heapId)
            {
                LogFallback(heapId, fallbackId);
                pointer = AllocateFromHeap(size, alignment, fallbackId, true, kind);
            }
        }
        if (pointer != nullptr || lastTry)
            return pointer;

        if (OutOfMemoryHandlerFunction handler = OutOfMemoryHandler.load())
        {
            const int result = handler(size, &heapId);
            if (result == OutOfMemoryLastTry)
            {
                lastTry = true;
                continue;
            }
            if (result == OutOfMemoryFailNow)
                return nullptr;
            status = result;
        }
        if (status == OutOfMemoryGiveUp)
            return nullptr;
    }
}

[[gnu::noinline]] void FreeRouted(void* pointer)
{
    HeapCallbacks* callbacks = nullptr;
    if (Heap* owner = Memory::FindOwner(pointer, true, &callbacks))
        owner->Free(pointer);
    else if (callbacks != nullptr && callbacks->Free != nullptr)
        callbacks->Free(pointer);
}
} // namespace

void* Memory::Allocate(std::size_t size, const char*, int, bool, std::size_t alignment)
{
    return AllocateFromThreadCacheOr(size, alignment, &AllocateRouted);
}


void* Memory::AllocateFromHeap(std::size_t size, std::size_t alignment, int heapId, bool useThreadOverrides, int kind)
{
    EnsureProcessStarted();
    for (;;)
    {
        const int index = FindHeapIndex(heapId);
        if (index < 0)
            return nullptr;
        if (useThreadOverrides)
        {
            const ThreadHeapOverrides& overrides = GetThreadOverrides();
            const unsigned slot = static_cast<unsigned>(index);
            if (slot < overrides.count &&
                (overrides.heaps[slot] != nullptr || overrides.tables[slot].Allocate != nullptr))
                return ServeFrom(overrides.heaps[slot], overrides.tables[slot], size, alignment, kind);
        }
        if (heapId == TempHeapId)
        {
            // TEMP falls through to DEFAULT silently, whatever the hint's fallback says.
            void* pointer = GetTempBufferSize() > 0 ? ServeByKind(GetTempHeap(), size, alignment, kind) : nullptr;
            if (pointer != nullptr)
                return pointer;
            heapId = DefaultHeapId;
            continue;
        }
        const HeapEntry& entry = HeapRegistryEntry(index);
        return ServeFrom(entry.heap, entry.callbacks, size, alignment, kind);
    }
}

Heap* Memory::FindOwner(const void* pointer, bool useThreadOverrides, HeapCallbacks** callbacksOut)
{
    *callbacksOut = nullptr;
    const void* word = Heap::ReadOwnershipWord(pointer);
    if (Heap* defaultHeap = DefaultOwnerOf(word, useThreadOverrides))
        return defaultHeap;
    if (useThreadOverrides)
    {
        ThreadHeapOverrides& overrides = GetThreadOverrides();
        for (unsigned slot = overrides.count; slot-- > 0;)
        {
            const Claim claim = ClaimOf(overrides.heaps[slot], overrides.tables[slot], pointer, word);
            if (claim == Claim::ByHeap)
                return overrides.heaps[slot];
            if (claim == Claim::ByCallbacks)
            {
                *callbacksOut = &overrides.tables[slot];
                return nullptr;
            }
        }
    }
    if (GetTempBufferSize() > 0 && GetTempHeap().IsOwnershipWord(word))
        return &GetTempHeap();
    // Without its block TEMP is still asked below: it keeps claiming what was abandoned in a removed
    // block, so that a late free is refused there with a log line and leaves the memory alone.
    for (int index = HeapRegistryCount() - 1; index >= 0; --index)
    {
        HeapEntry& entry = HeapRegistryEntry(index);
        const Claim claim = ClaimOf(entry.heap, entry.callbacks, pointer, word);
        if (claim == Claim::ByHeap)
            return entry.heap;
        if (claim == Claim::ByCallbacks)
        {
            *callbacksOut = &entry.callbacks;
            return nullptr;
        }
    }
    return nullptr;
}

void Memory::Free(void* pointer, bool)
{
    if (pointer == nullptr)
        return;
    FreeToThreadCacheOr(pointer, &FreeRouted);
}

std::size_t Memory::GetAllocationSize(const void* pointer)
{
    if (pointer == nullptr)
        return 0;
    HeapCallbacks* callbacks = nullptr;
    if (const Heap* owner = FindOwner(pointer, true, &callbacks))
        return owner->GetAllocationSize(pointer);
    if (callbacks != nullptr && callbacks->GetSize != nullptr)
        return callbacks->GetSize(pointer);
    return 0;
}

Heap* Memory::GetOwnerHeap(const void* pointer)
{
    if (pointer == nullptr)
        return nullptr;
    HeapCallbacks* callbacks = nullptr;
    return FindOwner(pointer, true, &callbacks);
}
