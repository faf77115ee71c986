#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Heap.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/MemoryOperators.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"
#include "ui/flash/FlashPlayerMemory.h"

#include <cstdint>

void FlashFile::CreateHeap()
{
    FlashManager& manager = GetFlashManager();
    // A second heap would take over heap id 3 and orphan the first one's block, in which the player still
    // holds its memory.
    if (manager.heap != nullptr)
        return;
    {
        MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
        manager.heapBlock = new (Alignment{HEAP_ALIGNMENT}) char[HEAP_SIZE];
    }
    // A heap over no block would hand out addresses near null; without it the player's blocks come from
    // the DEFAULT heap, which its allocation hint names as the fallback.
    if (manager.heapBlock == nullptr)
    {
        Log("FlashFile::CreateHeap: no memory for the %s heap", HEAP_NAME);
        return;
    }
    // The engine's heaps keep no active flag to set: a heap serves from its registration on.
    manager.heap = new Heap(HEAP_NAME, manager.heapBlock, HEAP_SIZE);
    manager.heap->SetSystemBacked(Memory::UsesSystemAllocator());
    manager.heap->InstallAllocator();
    Memory::RegisterHeapObject(HEAP_ID, manager.heap);
}

void FlashFile::DestroyHeap()
{
    FlashManager& manager = GetFlashManager();
    if (manager.heap == nullptr)
        return;
    std::size_t total = 0;
    std::size_t used = 0;
    std::size_t largest = 0;
    manager.heap->GetStatistics(&total, &used, &largest);
    Log("FlashFile::DestroyHeap: %s total %u, used %u, free %u", HEAP_NAME, static_cast<unsigned>(total),
        static_cast<unsigned>(used), static_cast<unsigned>(total - used));
    Memory::UnregisterHeap(HEAP_ID);
    manager.heap->Reset(2);
    delete manager.heap;
    manager.heap = nullptr;
    delete[] manager.heapBlock;
    manager.heapBlock = nullptr;
}

namespace
{
void* AllocatePlayerBlock(void*, std::size_t size, std::size_t* actualSize)
{
    constexpr std::size_t granule = FlashFile::PLAYER_BLOCK_GRANULE;
    // Rounding such a size up wraps to a tiny block that the player, told it got what it asked for, would
    // write far past: it is refused like any allocation the heap cannot give.
    if (size > SIZE_MAX - (granule - 1))
        return nullptr;
    const std::size_t rounded = (size + granule - 1) & ~(granule - 1);
    *actualSize = rounded;
    MemoryHint hint(FlashFile::HEAP_ID, Memory::DefaultHeapId);
    return ::operator new[](rounded, Alignment{FlashFile::PLAYER_BLOCK_ALIGNMENT});
}

void FreePlayerBlock(void*, void* block)
{
    ::operator delete[](block);
}
} // namespace

SwfAllocator MakePlayerAllocator()
{
    return SwfAllocator{nullptr, &AllocatePlayerBlock, &FreePlayerBlock};
}
