/*
 * Checks the table that maps heap ids to heaps or to callback tables: the order of its records,
 * what stays behind after a heap is unregistered, the limit on ids, and how statistics and modes
 * are looked up. Records are never removed, so the tests share one growing table, and each uses
 * ids of its own choice and unregisters them or holds them in a scoped RegisteredHeap. The test
 * that fills the table does so in a child process and reports back through its exit code and
 * standard error.
 */
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "tests/foundation/memory/CallbackHeaps.h"
#include "tests/foundation/memory/HeapTestSupport.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
TEST(MemoryRegistry, BuiltInHeapsAreRegisteredFirst)
{
    EXPECT_EQ(Memory::GetHeapIdAt(0), Memory::DefaultHeapId);
    EXPECT_EQ(Memory::GetHeapIdAt(1), Memory::TempHeapId);
    // GetHeapIdAt takes a position, while GetHeapName and GetHeap take an id. For the two built-in
    // heaps the same numbers, 0 and 1, serve as both.
    EXPECT_STREQ(Memory::GetHeapName(0), "DEFAULT");
    EXPECT_STREQ(Memory::GetHeapName(1), "TEMP");
    EXPECT_EQ(Memory::GetHeap(0), &Memory::GetDefaultHeap());
}

TEST(MemoryRegistry, UnregisteringKeepsTheRecordAndItsId)
{
    BlockHeap block(1 << 16, "Swf(Flash)");
    ASSERT_TRUE(Memory::RegisterHeapObject(3, &block.heap()));
    const int index = Memory::FindHeapIndex(3);
    // Positions 0 and 1 belong to the built-in heaps, so another id can only land at 2 or later.
    ASSERT_GE(index, 2);
    EXPECT_EQ(Memory::GetHeapIdAt(index), 3);
    EXPECT_STREQ(Memory::GetHeapName(3), "Swf(Flash)");

    Memory::UnregisterHeap(3);
    EXPECT_TRUE(Memory::IsHeapRegistered(3));
    EXPECT_EQ(Memory::FindHeapIndex(3), index);
    EXPECT_EQ(Memory::GetHeap(3), nullptr);
    EXPECT_STREQ(Memory::GetHeapName(3), "Unnamed");
    // Filled beforehand, so the null entries checked below must have been written by the call.
    HeapCallbacks callbacks = ArenaHeap::Table();
    EXPECT_TRUE(Memory::GetHeapCallbacks(3, &callbacks));
    EXPECT_EQ(callbacks.Allocate, nullptr);
    EXPECT_EQ(callbacks.Owns, nullptr);

    // Registering the id again reuses its record.
    Memory::RegisterHeapObject(3, &block.heap());
    EXPECT_EQ(Memory::FindHeapIndex(3), index);
    Memory::UnregisterHeap(3);

    // An id that never had a record differs from an unregistered one: its name is null instead of
    // "Unnamed", and asking for its callbacks fails.
    EXPECT_FALSE(Memory::IsHeapRegistered(42));
    EXPECT_EQ(Memory::GetHeapName(42), nullptr);
    EXPECT_EQ(Memory::GetHeap(42), nullptr);
    EXPECT_FALSE(Memory::GetHeapCallbacks(42, &callbacks));
}

// Records are never removed, so a full registry would stay full for every later test: the registry is
// filled in a child process.
TEST(MemoryRegistryDeathTest, ASeventeenthIdIsRefused)
{
    // The loop runs until the last position is taken, so it works however many ids are registered
    // already. Exit code 2 means an id was refused too early, 1 that a check failed. Id 100 must
    // still be accepted in the full table because it reuses its record. The log goes to standard
    // error only after the filling, and the pattern covers the whole output.
    EXPECT_EXIT(
        {
            int id = 100;
            while (Memory::GetHeapIdAt(static_cast<int>(Memory::MaximumHeaps) - 1) == -1)
                if (!Memory::RegisterHeapCallbacks(id++, ArenaHeap::Table()))
                    std::exit(2);
            EnableLogToStandardError(true);
            const bool refused =
                !Memory::RegisterHeapCallbacks(200, ArenaHeap::Table()) && !Memory::IsHeapRegistered(200);
            const bool knownIdsStillRegister = Memory::RegisterHeapCallbacks(100, FullHeap::Table());
            std::exit(refused && knownIdsStillRegister ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^Memory::RegisterHeap: the registry is full, heap 200 is not registered\n$");
}

TEST(MemoryRegistry, StatisticsComeFromTheHeapOrItsCallbacks)
{
    BlockHeap block(1 << 16);
    RegisteredHeap heap(5, &block.heap());
    RegisteredHeap arena(6, ArenaHeap::Table());
    RegisteredHeap full(7, FullHeap::Table());

    HeapStatistics statistics{};
    Memory::GetHeapStatistics(5, &statistics);
    EXPECT_EQ(statistics.total, 1u << 16);
    EXPECT_EQ(statistics.used, 0u);
    // The same struct is passed each time, so a call that wrote nothing would leave the previous
    // heap's total in place.
    Memory::GetHeapStatistics(6, &statistics);
    EXPECT_EQ(statistics.total, ArenaHeap::Capacity);
    Memory::GetHeapStatistics(7, &statistics);
    EXPECT_EQ(statistics.total, 0u);
    Memory::GetHeapStatistics(42, &statistics);
    EXPECT_EQ(statistics.largest, 0u);
}

TEST(MemoryRegistry, ModeTwoDefersToTheThreadsDefaultMode)
{
    RegisteredHeap arena(6, ArenaHeap::Table());
    EXPECT_EQ(Memory::GetHeapMode(6), 1);
    {
        MemoryHint mode(MemoryHint::Stack::Mode, 4);
        // A heap still on the deferring mode and an id without a record both read the mode the
        // hint pushed.
        EXPECT_EQ(Memory::GetHeapMode(6), 4);
        EXPECT_EQ(Memory::GetHeapMode(42), 4);
    }
    // A mode set on the heap itself wins over the thread's until ModeFromThread makes it defer
    // again.
    Memory::SetHeapMode(6, 5);
    EXPECT_EQ(Memory::GetHeapMode(6), 5);
    Memory::SetHeapMode(6, Memory::ModeFromThread);
    EXPECT_EQ(Memory::GetHeapMode(6), 1);
}
} // namespace
