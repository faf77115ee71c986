#pragma once

#include "animation/AnimNamespace.h"

#include <cstddef>
#include <cstdint>

// Hands out units of one fixed size, carved from blocks of UnitsPerBlock units that come from the
// runtime's allocation pair. Freed units are kept for reuse; once every unit is back, the blocks go back to
// the allocation pair. Units are aligned to FixedAllocator::UnitAlignment and are not cleared. Every
// operation holds the animation-runtime lock, so allocators serving process-wide records (controls,
// model instances, control bindings) may be used from loader threads and the animating thread alike.
//
//   FixedAllocator allocator(sizeof(Record), 32, "gr2_record");
//   void* unit = FixedAllocate(allocator);   // null when no block can be had
//   FixedFree(allocator, unit);

namespace anim
{
struct FixedAllocatorUnit;

struct FixedAllocator
{
    static constexpr std::size_t UnitAlignment = 16;

    FixedAllocator(std::size_t unitSize, std::int32_t unitsPerBlock, const char* sourceFile);
    FixedAllocator(const FixedAllocator&) = delete;
    FixedAllocator& operator=(const FixedAllocator&) = delete;

    std::size_t UnitSize;     // rounded up to UnitAlignment
    std::int32_t UnitsPerBlock;
    const char* SourceFile;   // names the blocks' requests to the allocation pair
    void* Blocks = nullptr;   // chain of blocks, linked through their first word
    FixedAllocatorUnit* FreeUnits = nullptr;
    std::int64_t LiveUnits = 0;
};

void* FixedAllocate(FixedAllocator& allocator);
// Null is ignored.
void FixedFree(FixedAllocator& allocator, void* unit);
} // namespace anim
