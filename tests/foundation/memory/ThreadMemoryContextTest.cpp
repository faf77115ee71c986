/*
 * Checks the state each thread keeps for its allocations: stacks of heap hints, allocation kinds
 * and modes above a base entry, and a stack budget. A thread gets its base entries from
 * ThreadStartup or from its first allocation, a MemoryHint pushes an entry for its scope, and the
 * base entries can't be popped. Most tests use a fresh std::thread so that they start from an
 * untouched context, and copy results out to be checked after the join. The last test has several
 * threads share two heaps and looks for blocks overwritten by another thread.
 */
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/ThreadMemoryContext.h"
#include "tests/foundation/memory/HeapTestSupport.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace
{
// Plain values taken on one thread, so they can be compared on another after the first has ended.
struct ContextSnapshot
{
    bool initialised;
    int heap;
    int fallback;
    int kind;
    int mode;
};

// Braced initialisers run from left to right, so the initialised flag is read before any of the
// other getters is called.
ContextSnapshot Snapshot()
{
    return {Memory::IsThreadInitialised(), Memory::GetCurrentHeap(), Memory::GetFallbackHeap(), Memory::GetAllocationKind(),
            Memory::GetDefaultMode()};
}

TEST(ThreadMemoryContext, AForeignThreadInitialisesItselfOnItsFirstAllocation)
{
    ContextSnapshot before{};
    ContextSnapshot after{};
    Heap* owner = nullptr;
    std::thread foreign([&] {
        // Has to come before the new below, since that allocation is what initialises the thread.
        before = Snapshot();
        int* value = new int(5);
        owner = Memory::GetOwnerHeap(value);
        delete value;
        after = Snapshot();
    });
    foreign.join();
    EXPECT_FALSE(before.initialised);
    // Not initialised still reads as the base entries.
    EXPECT_EQ(before.heap, Memory::DefaultHeapId);
    EXPECT_EQ(before.kind, Memory::AllocationKindNormal);
    EXPECT_EQ(owner, &Memory::GetDefaultHeap());
    EXPECT_TRUE(after.initialised);
    EXPECT_EQ(after.heap, Memory::DefaultHeapId);
    EXPECT_EQ(after.fallback, Memory::DefaultHeapId);
    EXPECT_EQ(after.kind, Memory::AllocationKindNormal);
    EXPECT_EQ(after.mode, 1);
}

TEST(ThreadMemoryContext, StartupAndShutdownSetAndRemoveTheBaseEntries)
{
    std::thread worker([] {
        Memory::ThreadStartup();
        EXPECT_TRUE(Memory::IsThreadInitialised());
        {
            // Ids 3 and 4 are only read back here; nothing is allocated from them while the hint
            // is active.
            MemoryHint hint(3, 4);
            EXPECT_EQ(Memory::GetCurrentHeap(), 3);
            EXPECT_EQ(Memory::GetFallbackHeap(), 4);
        }
        EXPECT_EQ(Memory::GetCurrentHeap(), Memory::DefaultHeapId);
        Memory::ThreadShutdown();
        EXPECT_FALSE(Memory::IsThreadInitialised());
    });
    worker.join();
}

TEST(ThreadMemoryContext, HintsBeyondTheStackOrBelowTheBaseAreRefused)
{
    // Every hint names DEFAULT (the log capture allocates while they are active); the fallback ids tell
    // the entries apart.
    CapturedLog log;
    // Held by pointer so that each hint stays active until the vector is cleared, whatever scope
    // created it.
    std::vector<std::unique_ptr<MemoryHint>> hints;
    // Starts at 1 because the base entry already takes one place. The last hint that fits
    // therefore has the fallback id ContextStackDepth - 1, which the checks below look for.
    for (std::size_t depth = 1; depth < Memory::ContextStackDepth; ++depth)
        hints.push_back(std::make_unique<MemoryHint>(Memory::DefaultHeapId, static_cast<int>(depth)));
    EXPECT_TRUE(log.Messages().empty());
    {
        // The stack is full, so 99 never becomes the fallback and the top entry stays as it was.
        MemoryHint refused(Memory::DefaultHeapId, 99);
        EXPECT_EQ(Memory::GetFallbackHeap(), static_cast<int>(Memory::ContextStackDepth) - 1);
    }
    // The refused hint popped nothing.
    EXPECT_EQ(Memory::GetFallbackHeap(), static_cast<int>(Memory::ContextStackDepth) - 1);
    hints.clear();
    EXPECT_EQ(Memory::GetFallbackHeap(), Memory::DefaultHeapId);

    // Only the base entries are left now. Each pop is refused with one message, and the thread
    // stays initialised.
    Memory::PopHeapHint();
    Memory::PopAllocationKind();
    Memory::PopMode();
    EXPECT_TRUE(Memory::IsThreadInitialised());
    EXPECT_EQ(Memory::GetCurrentHeap(), Memory::DefaultHeapId);
    EXPECT_THAT(log.Messages(), testing::ElementsAre("Memory::PushHeapHint: the stack is full, the entry is ignored\n",
                                                     "Memory::PopHeapHint: the base entry stays\n",
                                                     "Memory::PopAllocationKind: the base entry stays\n",
                                                     "Memory::PopMode: the base entry stays\n"));
}

TEST(ThreadMemoryContext, AHintAffectsOnlyItsOwnThread)
{
    BlockHeap block(1 << 16);
    RegisteredHeap registered(5, &block.heap());
    // Active on this thread for as long as the worker runs, yet the worker starts with its own
    // base entries and allocates from DEFAULT.
    MemoryHint hint(5, Memory::DefaultHeapId);
    Heap* workerOwner = nullptr;
    int workerHeap = -1;
    std::thread worker([&] {
        int* value = new int(1);
        workerOwner = Memory::GetOwnerHeap(value);
        workerHeap = Memory::GetCurrentHeap();
        delete value;
    });
    worker.join();
    EXPECT_EQ(workerOwner, &Memory::GetDefaultHeap());
    EXPECT_EQ(workerHeap, Memory::DefaultHeapId);
}

TEST(ThreadMemoryContext, StackBudget)
{
    std::thread worker([] {
        // A size of 0 selects the default budget of 4194304 bytes, which is 4 MiB.
        Memory::SetThreadStackSize(0);
        EXPECT_EQ(Memory::GetThreadStackBudget(), 4194304u);
        const std::size_t used = Memory::GetThreadStackUsed();
        EXPECT_GT(used, 0u);
        EXPECT_LT(used, Memory::GetThreadStackBudget());

        Memory::SetThreadStackSize(8 * 1048576);
        const std::size_t remaining = Memory::GetThreadStackRemaining();
        EXPECT_LT(remaining, 8u * 1048576);
        // The stack depth may differ a little between the two calls, so the bound allows twice the
        // use measured above. With 1000 bytes used, more than 8388608 - 2000 = 8386608 must
        // remain.
        EXPECT_GT(remaining, 8u * 1048576 - 2 * used);
        // More used than budgeted: nothing remains, rather than a wrapped count.
        Memory::GetThreadStackBudget() = 1;
        EXPECT_EQ(Memory::GetThreadStackRemaining(), 0u);
    });
    worker.join();
}

TEST(ThreadMemoryContext, ThreadsShareHeapsSafely)
{
    // Every thread allocates from DEFAULT and from one shared heap, frees in a scattered order, and checks
    // that no block was handed out twice.
    RecordedPages::Clear();
    Heap shared("Shared", &RecordedPages::Allocate, &RecordedPages::Free, 0x10000);
    shared.InstallAllocator();
    // Declared after the heap it refers to, so it is destroyed first.
    RegisteredHeap registered(5, &shared);
    // Atomic because several workers may add to it at once; the check itself waits for the main
    // thread.
    std::atomic<int> corrupted{0};
    // Each thread fills its blocks with its seed as the byte value. If two threads got the same
    // memory, one of them would find the other's byte when it checks a block before freeing it.
    auto work = [&](std::uint32_t seed) {
        TestRandom random(seed);
        std::vector<std::pair<unsigned char*, std::size_t>> live;
        live.reserve(64);
        for (int step = 0; step < 3000; ++step)
        {
            // Frees when 64 blocks are live, or by chance when there is at least one. The list
            // thus never outgrows the 64 places reserved for it.
            if (live.size() == 64 || (!live.empty() && random.Below(2) == 0))
            {
                const std::size_t index = random.Below(static_cast<std::uint32_t>(live.size()));
                auto [pointer, size] = live[index];
                for (std::size_t offset = 0; offset < size; ++offset)
                    if (pointer[offset] != static_cast<unsigned char>(seed))
                        ++corrupted;
                Memory::Free(pointer, false);
                // The last entry fills the gap, so removal moves just one element. If the chosen
                // entry is the last, it is copied onto itself and then dropped.
                live[index] = live.back();
                live.pop_back();
                continue;
            }
            // Mostly up to 300 bytes and now and then up to 5000, so that small and larger blocks
            // mix. The added 1 rules out a size of zero.
            const std::size_t size = random.Below(8) == 0 ? 1 + random.Below(5000) : 1 + random.Below(300);
            const int heap = random.Below(2) == 0 ? Memory::DefaultHeapId : 5;
            unsigned char* pointer = static_cast<unsigned char*>(AllocateIn(heap, heap, size));
            std::memset(pointer, static_cast<int>(seed), size);
            live.emplace_back(pointer, size);
        }
        // The blocks still live must go back too, or the shared heap could not end up empty below.
        for (auto [pointer, size] : live)
            Memory::Free(pointer, false);
    };
    std::vector<std::thread> threads;
    // Seeds run from 1 to 4, so every thread has a fill byte and a sequence of steps of its own.
    for (std::uint32_t seed = 1; seed <= 4; ++seed)
        threads.emplace_back(work, seed);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(corrupted.load(), 0);
    // Trimmed only after all threads have been joined and every block freed, so neither used bytes
    // nor pages may remain.
    shared.Trim();
    EXPECT_EQ(shared.GetUsedSize(), 0u);
    EXPECT_EQ(shared.GetTotalSize(), 0u);
}
} // namespace
