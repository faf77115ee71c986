/*
 * Checks the pair of functions through which the runtime takes and frees memory: what the default
 * pair delivers, what an installed pair gets to see and what happens when half a pair is
 * installed. The pair is global state, so the tests that change it query it first and compare
 * against those pointers afterwards.
 */
#include "modelfile/runtime/RuntimeAllocation.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace modelfile;

namespace
{
// The alignment is a divisor here and must not be 0; the caller raises anything below 16 to 16
// first.
bool IsAligned(const void* memory, std::size_t alignment)
{
    return reinterpret_cast<std::uintptr_t>(memory) % alignment == 0;
}
} // namespace

TEST(RuntimeAllocation, DefaultPairGivesAlignedBlocksFromTheEngineHeaps)
{
    // Requests for 0 and 4 must still come back aligned to 16, while 64 and 4096 have to be met as
    // asked.
    for (std::size_t alignment : {std::size_t{0}, std::size_t{4}, std::size_t{16}, std::size_t{64}, std::size_t{4096}})
    {
        void* block = RuntimeAllocate("test", __LINE__, alignment, 100, Gr2AllocationTemporary);
        ASSERT_NE(block, nullptr) << alignment;
        EXPECT_TRUE(IsAligned(block, alignment < 16 ? 16 : alignment)) << alignment;
        // Writing all 100 bytes makes sure the whole block is usable, not just its start.
        std::memset(block, 0xAB, 100);
        RuntimeFree("test", __LINE__, block);
    }
    // Freeing null must be accepted, so callers need no check of their own.
    RuntimeFree("test", __LINE__, nullptr);
}

TEST(RuntimeAllocation, InstalledPairReceivesEveryRequestAndIsQueried)
{
    RuntimeAllocateFunction defaultAllocate = nullptr;
    RuntimeFreeFunction defaultFree = nullptr;
    QueryAllocationHooks(&defaultAllocate, &defaultFree);
    {
        RecordingAllocationHooks allocations;
        RuntimeAllocateFunction allocate = nullptr;
        RuntimeFreeFunction free = nullptr;
        QueryAllocationHooks(&allocate, &free);
        EXPECT_NE(allocate, defaultAllocate);
        EXPECT_NE(free, defaultFree);

        void* block = RuntimeAllocate("gr2_pointer_hash", 77, 32, 400, Gr2AllocationLongTerm);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(allocations.LiveBlocks(), 1);
        RuntimeFree("gr2_pointer_hash", 78, block);
        EXPECT_EQ(allocations.LiveBlocks(), 0);

        // Request number 0 was the block above, so refusing from 1 on hits the very next request.
        allocations.RefuseFrom(1);
        EXPECT_EQ(RuntimeAllocate("gr2_lz1_compression", 5, 16, 8, Gr2AllocationTemporary), nullptr);

        const auto requests = allocations.Requests();
        // The refused request is recorded too, with null as its memory, and so the list holds two
        // entries.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].sourceFile, "gr2_pointer_hash");
        EXPECT_EQ(requests[0].line, 77);
        EXPECT_EQ(requests[0].alignment, 32u);
        EXPECT_EQ(requests[0].size, 400u);
        EXPECT_EQ(requests[0].purpose, Gr2AllocationLongTerm);
        EXPECT_EQ(requests[1].memory, nullptr);
    }
    RuntimeAllocateFunction allocate = nullptr;
    // The recorder's scope has ended and restored the earlier pair. Null for the second argument
    // asks for the allocate function alone.
    QueryAllocationHooks(&allocate, nullptr);
    EXPECT_EQ(allocate, defaultAllocate);
}

TEST(RuntimeAllocation, IncompletePairPutsTheDefaultBack)
{
    RuntimeAllocateFunction defaultAllocate = nullptr;
    RuntimeFreeFunction defaultFree = nullptr;
    QueryAllocationHooks(&defaultAllocate, &defaultFree);
    // With the allocate function missing the pair must not be installed as given; the query below
    // has to find the default functions, not a null one.
    InstallAllocationHooks(nullptr, defaultFree);
    RuntimeAllocateFunction allocate = nullptr;
    RuntimeFreeFunction free = nullptr;
    QueryAllocationHooks(&allocate, &free);
    EXPECT_EQ(allocate, defaultAllocate);
    EXPECT_EQ(free, defaultFree);
}

TEST(RuntimeAllocation, PurposeNames)
{
    const struct
    {
        std::int32_t purpose;
        const char* name;
    } cases[] = {
        {Gr2AllocationUnknown, "Gr2AllocationUnknown"},   {Gr2AllocationTemporary, "Gr2AllocationTemporary"},
        {Gr2AllocationInstance, "Gr2AllocationInstance"}, {Gr2AllocationFileData, "Gr2AllocationFileData"},
        {Gr2AllocationLongTerm, "Gr2AllocationLongTerm"}, {Gr2AllocationBuilder, "Gr2AllocationBuilder"},
        {-1, "InvalidIntent"},                            {6, "InvalidIntent"},
    };
    // The values -1 and 6 name no purpose and must still give a text. Streaming the purpose shows
    // which row failed, since the rows share one check.
    for (const auto& row : cases)
        EXPECT_STREQ(AllocationPurposeName(row.purpose), row.name) << row.purpose;
}
