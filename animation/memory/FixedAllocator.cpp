/*
 * Serves units from a free list threaded through the unused units themselves. When the list is
 * empty, FixedAllocate has AddBlock chain a new block and push its units; FixedFree pushes a unit
 * back and releases every block once the live count reaches zero. Both hold the animation-runtime
 * lock while they touch the list, the block chain and the count, and the helpers rely on that.
 */
#include "animation/memory/FixedAllocator.h"

#include "animation/runtime/AnimationRuntimeLock.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <mutex>

namespace anim
{
struct FixedAllocatorUnit
{
    FixedAllocatorUnit* next;
};

namespace
{
std::size_t RoundUp(std::size_t size, std::size_t alignment)
{
    // With alignment 16, a 20-byte unit becomes 35 / 16 * 16 = 32 bytes.
    return (size + alignment - 1) / alignment * alignment;
}

// The first UnitAlignment bytes of a block link it to the next; the units follow.
bool AddBlock(FixedAllocator& allocator)
{
    const std::size_t bytes =
        FixedAllocator::UnitAlignment + allocator.UnitSize * static_cast<std::size_t>(allocator.UnitsPerBlock);
    auto* block = static_cast<unsigned char*>(RuntimeAllocate(allocator.SourceFile, __LINE__,
                                                              FixedAllocator::UnitAlignment, bytes,
                                                              Gr2AllocationInstance));
    if (block == nullptr)
        return false;
    *reinterpret_cast<void**>(block) = allocator.Blocks;
    allocator.Blocks = block;
    // Pushing from the last unit down leaves the block's first unit at the head, so a fresh block
    // is handed out in ascending address order.
    for (std::int32_t index = allocator.UnitsPerBlock - 1; index >= 0; --index)
    {
        auto* unit = reinterpret_cast<FixedAllocatorUnit*>(block + FixedAllocator::UnitAlignment +
                                                           allocator.UnitSize * static_cast<std::size_t>(index));
        unit->next = allocator.FreeUnits;
        allocator.FreeUnits = unit;
    }
    return true;
}

void ReleaseBlocks(FixedAllocator& allocator)
{
    while (allocator.Blocks != nullptr)
    {
        void* block = allocator.Blocks;
        // The link lies inside the block, so it must be read before the block is freed.
        allocator.Blocks = *static_cast<void**>(block);
        RuntimeFree(allocator.SourceFile, __LINE__, block);
    }
    // The free units lay in the blocks just released, so keeping the list would leave dangling
    // pointers.
    allocator.FreeUnits = nullptr;
}
} // namespace

// A free unit holds the link to the next one: a smaller unit would overlap its neighbour's link.
FixedAllocator::FixedAllocator(std::size_t unitSize, std::int32_t unitsPerBlock, const char* sourceFile)
    : UnitSize(RoundUp(unitSize < sizeof(FixedAllocatorUnit) ? sizeof(FixedAllocatorUnit) : unitSize,
                       UnitAlignment)),
      UnitsPerBlock(unitsPerBlock), SourceFile(sourceFile)
{
}

void* FixedAllocate(FixedAllocator& allocator)
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    if (allocator.FreeUnits == nullptr && !AddBlock(allocator))
        return nullptr;
    FixedAllocatorUnit* unit = allocator.FreeUnits;
    allocator.FreeUnits = unit->next;
    ++allocator.LiveUnits;
    return unit;
}

void FixedFree(FixedAllocator& allocator, void* unit)
{
    if (unit == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    auto* freed = static_cast<FixedAllocatorUnit*>(unit);
    freed->next = allocator.FreeUnits;
    allocator.FreeUnits = freed;
    // At zero no caller holds a unit, which is what lets ReleaseBlocks free whole blocks.
    if (--allocator.LiveUnits == 0)
        ReleaseBlocks(allocator);
}
} // namespace anim
