/*
 * Checks an allocator that hands out units of one size from shared blocks, with recording hooks
 * counting the blocks it holds. Units are taken, one is freed and taken again, and then all go
 * back, which must release the blocks too.
 */
#include "animation/memory/FixedAllocator.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

using namespace anim;
using namespace modelfile;

namespace
{
TEST(FixedAllocatorTest, UnitsComeAlignedFromSharedBlocksThatGoBackWhenAllUnitsDo)
{
    RecordingAllocationHooks allocations;
    FixedAllocator allocator(24, 2, "fixed_allocator_test");
    // The requested 24 bytes are rounded up to a 32-byte unit.
    EXPECT_EQ(allocator.UnitSize, 32u);
    void* units[3];
    std::set<void*> distinct;
    for (void*& unit : units)
    {
        unit = FixedAllocate(allocator);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(unit) % FixedAllocator::UnitAlignment, 0u);
        distinct.insert(unit);
    }
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(allocations.LiveBlocks(), 2) << "two units per block";

    FixedFree(allocator, units[1]);
    // Getting the same address back also keeps the units array valid, so the loop below frees each
    // unit exactly once.
    EXPECT_EQ(FixedAllocate(allocator), units[1]) << "a freed unit is reused first";
    for (void* unit : units)
        FixedFree(allocator, unit);
    FixedFree(allocator, nullptr);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

TEST(FixedAllocatorTest, AllocationFailsWhenNoBlockCanBeHad)
{
    RecordingAllocationHooks allocations;
    // Refusing from request 0 on means that not even the first block can be had.
    allocations.RefuseFrom(0);
    FixedAllocator allocator(16, 4, "fixed_allocator_test");
    EXPECT_EQ(FixedAllocate(allocator), nullptr);
}
} // namespace
