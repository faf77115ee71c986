#include "foundation/diagnostics/Log.h"
#include "foundation/memory/HeapRegistry.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/ThreadMemoryContext.h"
#include "platform/windows/VirtualMemoryApi.h"

#include <cstdlib>
#include <new>

namespace
{
void* DefaultPageAllocate(std::size_t size)
{
    return VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE);
}

void DefaultPageFree(void* address, std::size_t size)
{
    VirtualFree(address, size, MEM_RELEASE);
}

// The built-in heaps are never destroyed: pointers freed by the last static destructors must still find
// their heap.
alignas(Heap) unsigned char g_defaultHeapStorage[sizeof(Heap)];
alignas(Heap) unsigned char g_tempHeapStorage[sizeof(Heap)];

std::atomic<std::size_t> g_tempBufferSize{0};
} // namespace

Heap& Memory::GetDefaultHeap()
{
    static Heap* heap = new (g_defaultHeapStorage)
        Heap("DEFAULT", &DefaultPageAllocate, &DefaultPageFree, DefaultHeapGranularity);
    return *heap;
}

Heap& Memory::GetTempHeap()
{
    static Heap* heap = new (g_tempHeapStorage) Heap("TEMP", nullptr, 0);
    return *heap;
}

bool Memory::UsesSystemAllocator()
{
#ifdef VELMORA_SYSTEM_ALLOCATOR
    return true;
#else
    return false;
#endif
}

void Memory::Init()
{
    GetDefaultHeap().SetSystemBacked(UsesSystemAllocator());
    GetTempHeap().SetSystemBacked(UsesSystemAllocator());
    RegisterHeapObject(DefaultHeapId, &GetDefaultHeap());
    RegisterHeapObject(TempHeapId, &GetTempHeap());
    const int count = HeapRegistryCount();
    for (int index = 0; index < count; ++index)
    {
        const HeapEntry& entry = HeapRegistryEntry(index);
        if (entry.heap != nullptr && entry.id != TempHeapId)
            entry.heap->InstallAllocator();
    }
    // DEFAULT carries the whole process on this platform, from several threads at once (Heap.h).
    GetDefaultHeap().EnableThreadCaches();
}

std::size_t Memory::GetTempBufferSize()
{
    return g_tempBufferSize.load(std::memory_order_acquire);
}

void Memory::SetTempBuffer(void* block, std::size_t size)
{
    Heap& temp = GetTempHeap();
    if (g_tempBufferSize.exchange(0, std::memory_order_acq_rel) > 0)
    {
        temp.Trim();
        // What is still in use is abandoned all the same, and every pointer to it dangles from here on.
        temp.Reset(0);
    }
    if (size == 0)
        return;
    temp.SetFixedBlock(block, size);
    temp.InstallAllocator();
    // Every TEMP allocation is a general block, so the whole block comes back when they are freed.
    temp.SetSmallBlocksEnabled(false);
    g_tempBufferSize.store(size, std::memory_order_release);
}

void Memory::FlushHeaps()
{
    for (int index = HeapRegistryCount() - 1; index >= 0; --index)
        if (Heap* heap = HeapRegistryEntry(index).heap)
            heap->Trim();
}

void Memory::Shutdown()
{
    SetTempBuffer(nullptr, 0);
    FlushHeaps();
    for (int index = HeapRegistryCount() - 1; index >= 0; --index)
    {
        const HeapEntry& entry = HeapRegistryEntry(index);
        if (entry.heap != nullptr && entry.id != TempHeapId)
            entry.heap->Reset(2);
    }
}

void Memory::ProcessStartup()
{
    Init();
    ThreadStartup();
    SetThreadStackSize(0);
    // Registered before any static object that allocates has finished construction, so it runs after
    // their destructors.
    std::atexit(&ProcessShutdown);
}

void Memory::EnsureProcessStarted()
{
    static const bool started = (ProcessStartup(), true);
    (void)started;
}

// The first static initialiser of the program after the runtime library's own.
__attribute__((constructor(101))) static void StartMemoryBeforeStaticObjects()
{
    Memory::EnsureProcessStarted();
}

void Memory::ProcessShutdown()
{
    FlushHeaps();
    ThreadShutdown();
    Shutdown();
}
