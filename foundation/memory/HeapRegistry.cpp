/*
 * Keeps a fixed table that maps heap ids to either a Heap object or a set of callbacks, plus a
 * mode for each id. Lookups scan the filled slots in order, and the per-id queries go through that
 * scan. Slots are only appended or rewritten in place, so an index stays valid for its id. Each
 * registration or removal also recomputes whether the default heap stands alone, which is
 * published in g_defaultHeapAlone.
 */
#include "foundation/memory/HeapRegistry.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/memory/ThreadBlockCache.h"
#include "foundation/memory/ThreadMemoryContext.h"

namespace
{
HeapEntry g_entries[Memory::MaximumHeaps];
// Readers scan without a lock: a record is filled completely before the count that makes it visible.
std::atomic<int> g_count{0};

// Either callback can recognise a pointer: Owns directly, GetSize by a nonzero size. A cleared
// slot has neither, so it does not count.
bool ClaimsByCallbacks(const HeapEntry& entry)
{
    return entry.heap == nullptr && (entry.callbacks.Owns != nullptr || entry.callbacks.GetSize != nullptr);
}

// Publishes the default heap only while its id still leads to that object and no callback heap
// could claim a pointer; otherwise publishes null. Must run after each change to a slot's heap or
// callbacks.
void UpdateDefaultAlone()
{
    const int count = HeapRegistryCount();
    Heap& defaultHeap = Memory::GetDefaultHeap();
    bool alone = Memory::GetHeap(Memory::DefaultHeapId) == &defaultHeap;
    for (int index = 0; index < count && alone; ++index)
        alone = !ClaimsByCallbacks(g_entries[index]);
    g_defaultHeapAlone.store(alone ? &defaultHeap : nullptr, std::memory_order_relaxed);
    ThreadBlockCache::Reconsider();
}
} // namespace

int HeapRegistryCount()
{
    return g_count.load(std::memory_order_acquire);
}

HeapEntry& HeapRegistryEntry(int index)
{
    return g_entries[index];
}

// A known id reuses its slot and loses any mode set before, so a full table refuses only new ids.
bool Memory::RegisterHeap(int id, Heap* heap, const HeapCallbacks& callbacks)
{
    const int index = FindHeapIndex(id);
    if (index >= 0)
    {
        g_entries[index].heap = heap;
        g_entries[index].callbacks = callbacks;
        g_entries[index].mode = ModeFromThread;
        UpdateDefaultAlone();
        return true;
    }
    const int count = g_count.load(std::memory_order_relaxed);
    if (count >= static_cast<int>(MaximumHeaps))
    {
        Log("Memory::RegisterHeap: the registry is full, heap %d is not registered\n", id);
        return false;
    }
    g_entries[count] = HeapEntry{id, heap, callbacks, ModeFromThread};
    // With three heaps registered, slot 3 is filled while readers still stop at 3; this release
    // store of 4 pairs with the acquire load in HeapRegistryCount.
    g_count.store(count + 1, std::memory_order_release);
    UpdateDefaultAlone();
    return true;
}

bool Memory::RegisterHeapObject(int id, Heap* heap)
{
    return RegisterHeap(id, heap, HeapCallbacks{});
}

bool Memory::RegisterHeapCallbacks(int id, const HeapCallbacks& callbacks)
{
    return RegisterHeap(id, nullptr, callbacks);
}

// The slot keeps its id and the count does not shrink, so registering the id again takes the same
// slot.
void Memory::UnregisterHeap(int id)
{
    const int index = FindHeapIndex(id);
    if (index < 0)
        return;
    g_entries[index].heap = nullptr;
    g_entries[index].callbacks = HeapCallbacks{};
    g_entries[index].mode = ModeFromThread;
    UpdateDefaultAlone();
}

int Memory::FindHeapIndex(int id)
{
    const int count = HeapRegistryCount();
    for (int index = 0; index < count; ++index)
        if (g_entries[index].id == id)
            return index;
    return -1;
}

bool Memory::IsHeapRegistered(int id)
{
    return FindHeapIndex(id) != -1;
}

int Memory::GetHeapIdAt(int index)
{
    return index >= 0 && index < HeapRegistryCount() ? g_entries[index].id : -1;
}

Heap* Memory::GetHeap(int id)
{
    const int index = FindHeapIndex(id);
    return index < 0 ? nullptr : g_entries[index].heap;
}

bool Memory::GetHeapCallbacks(int id, HeapCallbacks* out)
{
    const int index = FindHeapIndex(id);
    if (index < 0)
        return false;
    *out = g_entries[index].callbacks;
    return true;
}

// Null means an unknown id; "Unnamed" means a slot without a Heap object.
const char* Memory::GetHeapName(int id)
{
    const int index = FindHeapIndex(id);
    if (index < 0)
        return nullptr;
    return g_entries[index].heap != nullptr ? g_entries[index].heap->GetName() : "Unnamed";
}

// Zeroed first, so an unknown id or a heap without a statistics callback reports zeros.
void Memory::GetHeapStatistics(int id, HeapStatistics* out)
{
    *out = HeapStatistics{0, 0, 0};
    const int index = FindHeapIndex(id);
    if (index < 0)
        return;
    const HeapEntry& entry = g_entries[index];
    if (entry.heap != nullptr)
        entry.heap->GetStatistics(&out->total, &out->used, &out->largest);
    else if (entry.callbacks.GetStatistics != nullptr)
        entry.callbacks.GetStatistics(out);
}

void Memory::SetHeapMode(int id, int mode)
{
    const int index = FindHeapIndex(id);
    if (index >= 0)
        g_entries[index].mode = mode;
}

// ModeFromThread is resolved at each call, not when it is stored.
int Memory::GetHeapMode(int id)
{
    const int index = FindHeapIndex(id);
    if (index < 0 || g_entries[index].mode == ModeFromThread)
        return GetDefaultMode();
    return g_entries[index].mode;
}

// Heaps keep no redundant state that could be verified, so there is nothing to check.
void Memory::CheckHeaps() {}
