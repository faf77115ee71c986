/*
 * Exercises the process-wide Memory interface: which heap serves a request, what happens when that
 * heap cannot, and how blocks find their way back on Free. A typical test registers heaps under
 * small ids, places a request through AllocateIn, whose hint lasts for that one call, and then
 * asks GetOwnerHeap who served it. Registrations, the TEMP buffer, the out-of-memory handler and
 * the counters of the helper heaps are static and outlive a test, so scope objects install and
 * remove them and counters are zeroed before use. The flush tests free memory first and then check
 * that FlushHeaps or process exit hands the pages back.
 */
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/TempHeapBlock.h"
#include "foundation/memory/ThreadMemoryContext.h"
#include "foundation/text/FormatString.h"
#include "tests/foundation/memory/CallbackHeaps.h"
#include "tests/foundation/memory/HeapTestSupport.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr int Default = Memory::DefaultHeapId;
constexpr int Temp = Memory::TempHeapId;

// Installs a TEMP block for the test and removes it again.
class TempBlockScope
{
public:
    explicit TempBlockScope(std::size_t size) : m_block(new char[size]) { Memory::SetTempBuffer(m_block.get(), size); }
    // The destructor body runs before m_block is destroyed, so TEMP lets go of the buffer while
    // its storage still exists.
    ~TempBlockScope() { Memory::SetTempBuffer(nullptr, 0); }

private:
    std::unique_ptr<char[]> m_block;
};

// The out-of-memory handler: answers from a script and records each call.
struct ScriptedHandler
{
    // Entry n answers call n, and the last entry answers all later calls. The list must hold at
    // least one entry, because Handle computes size() - 1 to clamp its index.
    static inline std::vector<int> answers;
    static inline int calls = 0;
    static inline int redirectTo = -1;

    static int Handle(std::size_t, int* heapId)
    {
        // With two answers, calls 0 and 1 take entries 0 and 1, and call 2 is clamped to entry 1
        // again.
        const int answer = answers[std::min<std::size_t>(static_cast<std::size_t>(calls), answers.size() - 1)];
        ++calls;
        // A negative redirectTo leaves the heap id as the allocator passed it in, so the next pass
        // asks the same heap.
        if (redirectTo >= 0)
            *heapId = redirectTo;
        return answer;
    }
};

// Puts the scripted handler in place for a scope. The script is static and the destructor sets the
// handler to null instead of restoring a previous one, so two of these scopes must not overlap.
class HandlerScope
{
public:
    explicit HandlerScope(std::vector<int> answers, int redirectTo = -1)
    {
        ScriptedHandler::answers = std::move(answers);
        ScriptedHandler::calls = 0;
        ScriptedHandler::redirectTo = redirectTo;
        // Zeroed together with the handler's call count, so a test can compare handler calls and
        // heap attempts that started at the same moment.
        FullHeap::attempts = 0;
        // Installed last, once the script and the counters are ready.
        Memory::OutOfMemoryHandler = &ScriptedHandler::Handle;
    }
    ~HandlerScope() { Memory::OutOfMemoryHandler = nullptr; }
};

TEST(MemoryAllocation, TempHintIsServedByDefaultUntilABlockIsInstalledAndWhenItIsFull)
{
    // If the handler were reached, it would answer with GiveUp and add to the call count checked
    // below.
    HandlerScope handler({Memory::OutOfMemoryGiveUp});
    CapturedLog log;

    void* beforeBlock = AllocateIn(Temp, Default, 100);
    EXPECT_EQ(Memory::GetOwnerHeap(beforeBlock), &Memory::GetDefaultHeap());
    {
        TempBlockScope temp(1 << 16);
        std::vector<void*> inTemp;
        // At most 16 requests of 4000 bytes fit in 65536, so the vector does not grow while the
        // loop fills TEMP.
        inTemp.reserve(64);
        void* pointer = nullptr;
        // The loop ends on the first block that TEMP did not serve. That block is not stored in
        // inTemp and is checked and freed separately.
        while ((pointer = AllocateIn(Temp, Default, 4000)) != nullptr && Memory::GetOwnerHeap(pointer) == &Memory::GetTempHeap())
            inTemp.push_back(pointer);
        // 15 requests take 60000 of the 65536 bytes, which leaves 5536 for the heap's own
        // bookkeeping.
        EXPECT_GE(inTemp.size(), 15u);
        // TEMP is full: DEFAULT serves the request without a fallback line and without the handler.
        EXPECT_EQ(Memory::GetOwnerHeap(pointer), &Memory::GetDefaultHeap());
        EXPECT_EQ(ScriptedHandler::calls, 0);
        Memory::Free(pointer, false);
        // These go back while the block is still installed. A free after its removal would be
        // refused with a log line and break the check for an empty log.
        for (void* used : inTemp)
            Memory::Free(used, false);
    }
    Memory::Free(beforeBlock, false);
    // Covers the whole test: neither a missing TEMP block nor a full one is reported, unlike the
    // fallback from an unregistered id in the next test.
    EXPECT_TRUE(log.Messages().empty());
}

TEST(MemoryAllocation, AnUnregisteredHeapFallsBackWithALogLine)
{
    CapturedLog log;
    // No test here registers id 9, so the expected line shows '(null)' where a heap's name would
    // stand.
    void* pointer = AllocateIn(9, Default, 64);
    EXPECT_EQ(Memory::GetOwnerHeap(pointer), &Memory::GetDefaultHeap());
    EXPECT_THAT(log.Messages(),
                testing::ElementsAre("Allocation from heap 9 ('(null)') failed! Trying with fallback heap: 0 ('DEFAULT')"));
    Memory::Free(pointer, false);
}

TEST(MemoryAllocation, NestedHintsRouteToTheInnermostHeap)
{
    BlockHeap flash(1 << 16, "Swf(Flash)");
    // Declared after the heap, so it is destroyed first and the id is unregistered before the heap
    // goes away.
    RegisteredHeap registered(3, &flash.heap());
    TempBlockScope temp(1 << 16);

    void* first = nullptr;
    void* second = nullptr;
    void* third = nullptr;
    {
        MemoryHint outer(3, Default);
        // Memory::Allocate is called directly because AllocateIn would push a hint of its own and
        // hide the nesting under test.
        first = Memory::Allocate(50, nullptr, 0, false, Heap::DefaultAlignment);
        {
            MemoryHint inner(Temp, Default);
            EXPECT_EQ(Memory::GetCurrentHeap(), Temp);
            second = Memory::Allocate(50, nullptr, 0, false, Heap::DefaultAlignment);
        }
        // The end of the inner scope brings heap 3 back, so the third request joins the first.
        EXPECT_EQ(Memory::GetCurrentHeap(), 3);
        third = Memory::Allocate(50, nullptr, 0, false, Heap::DefaultAlignment);
    }
    EXPECT_EQ(Memory::GetOwnerHeap(first), &flash.heap());
    EXPECT_EQ(Memory::GetOwnerHeap(second), &Memory::GetTempHeap());
    EXPECT_EQ(Memory::GetOwnerHeap(third), &flash.heap());
    // No hint is in force any more, so the owner has to be found from the pointer itself.
    for (void* pointer : {first, second, third})
        Memory::Free(pointer, false);
}

TEST(MemoryAllocation, OutOfMemoryHandlerProtocol)
{
    RegisteredHeap full7(7, FullHeap::Table());
    RegisteredHeap full8(8, FullHeap::Table());
    struct Case
    {
        std::vector<int> answers;
        int handlerCalls;
        int attempts; // heap and fallback are both asked on every pass
    };
    // Attempts are two per pass. LastTry grants one more pass and does not ask the handler again,
    // giving 1 call and 4 attempts. The bare 7 leads to another pass just as Retry does. In the
    // last row LastTry is the second answer, so the third pass ends the request and the final
    // Retry is not consumed.
    const Case cases[] = {
        {{Memory::OutOfMemoryGiveUp}, 1, 2},
        {{Memory::OutOfMemoryFailNow}, 1, 2},
        {{Memory::OutOfMemoryLastTry}, 1, 4},
        {{Memory::OutOfMemoryRetry, Memory::OutOfMemoryRetry, Memory::OutOfMemoryGiveUp}, 3, 6},
        {{Memory::OutOfMemoryRetry, 7, Memory::OutOfMemoryFailNow}, 3, 6},
        {{Memory::OutOfMemoryRetry, Memory::OutOfMemoryLastTry, Memory::OutOfMemoryRetry}, 2, 6},
    };
    for (const Case& test : cases)
    {
        // A fresh scope for each row sets the call and attempt counts back to zero.
        HandlerScope handler(test.answers);
        EXPECT_EQ(AllocateIn(7, 8, 32), nullptr);
        EXPECT_EQ(ScriptedHandler::calls, test.handlerCalls) << test.answers.size();
        EXPECT_EQ(FullHeap::attempts, test.attempts) << test.answers.size();
    }
}

TEST(MemoryAllocation, WithoutAHandlerAFailedRequestTriesHeapAndFallbackOnce)
{
    RegisteredHeap full7(7, FullHeap::Table());
    RegisteredHeap full8(8, FullHeap::Table());
    // Reset by hand, since no HandlerScope is used here.
    FullHeap::attempts = 0;
    EXPECT_EQ(AllocateIn(7, 8, 32), nullptr);
    EXPECT_EQ(FullHeap::attempts, 2);
    // Heap and fallback are the same id, so it is asked once and the running count goes from 2 to
    // 3.
    EXPECT_EQ(AllocateIn(7, 7, 32), nullptr);
    EXPECT_EQ(FullHeap::attempts, 3);
}

TEST(MemoryAllocation, TheHandlerMayNameAnotherHeapForTheNextPass)
{
    RegisteredHeap full(7, FullHeap::Table());
    HandlerScope handler({Memory::OutOfMemoryRetry}, Default);
    // Heap 7 fails, being its own fallback, and the handler writes DEFAULT's id and answers Retry.
    // The second pass is then served, which is why a single call is expected.
    void* pointer = AllocateIn(7, 7, 32);
    EXPECT_EQ(Memory::GetOwnerHeap(pointer), &Memory::GetDefaultHeap());
    EXPECT_EQ(ScriptedHandler::calls, 1);
    Memory::Free(pointer, false);
}

TEST(MemoryAllocation, AllocationSizeFollowsTheBlockKind)
{
    const bool system = Memory::UsesSystemAllocator();
    // A pool element of 32 bytes less its ownership word; with the C library as backing the size asked
    // for, rounded up to keep the size word's two flag bits free.
    void* small = AllocateIn(Default, Default, 10);
    // With the C library, 10 rounds up to 12, the next multiple of four. In the pool, 32 - 8
    // leaves 24.
    EXPECT_EQ(Memory::GetAllocationSize(small), system ? 12u : 24u);
    Memory::Free(small, false);

    TempBlockScope temp(1 << 16);
    void* general = AllocateIn(Temp, Default, 10);
    EXPECT_EQ(Memory::GetOwnerHeap(general), &Memory::GetTempHeap());
    EXPECT_EQ(Memory::GetAllocationSize(general), system ? 12u : Heap::RequestSize(10));
    Memory::Free(general, false);
}

TEST(MemoryAllocation, PointersOfNoHeapAreIgnored)
{
    // The two words in front of payload lie where a lookup just before the pointer would read.
    // They hold a valid address that belongs to no heap, so a lookup must not take a plausible
    // pointer as proof of ownership.
    struct alignas(16) Foreign
    {
        void* word[2];
        char payload[16];
    } foreign{{&foreign, &foreign}, {}};
    Memory::Free(nullptr, false);
    // The object lives on the stack, so the call has to leave it alone and return.
    Memory::Free(foreign.payload, false);
    EXPECT_EQ(Memory::GetAllocationSize(nullptr), 0u);
    EXPECT_EQ(Memory::GetAllocationSize(foreign.payload), 0u);
    EXPECT_EQ(Memory::GetOwnerHeap(foreign.payload), nullptr);
}

TEST(MemoryAllocation, CallbackHeapsServeTheirIdAndClaimTheirPointers)
{
    RegisteredHeap arena(6, ArenaHeap::Table());
    ArenaHeap::frees = 0;
    void* pointer = AllocateIn(6, Default, 40);
    ASSERT_TRUE(ArenaHeap::Owns(pointer));

    HeapCallbacks* callbacks = nullptr;
    // A callback heap has no Heap object. FindOwner therefore returns null and reports the match
    // through the callbacks argument, so a null result alone does not mean that the pointer is
    // unowned.
    EXPECT_EQ(Memory::FindOwner(pointer, true, &callbacks), nullptr);
    ASSERT_NE(callbacks, nullptr);
    EXPECT_EQ(callbacks->Owns, &ArenaHeap::Owns);
    // The expected 8 differs from the 40 bytes asked for: the size reported for a callback heap
    // need not be the size of the request.
    EXPECT_EQ(Memory::GetAllocationSize(pointer), 8u);
    Memory::Free(pointer, false);
    EXPECT_EQ(ArenaHeap::frees, 1);
}

TEST(MemoryAllocation, AllocationKindsReachTheHeap)
{
    BlockHeap block(1 << 16);
    // The address check below needs both requests placed in the block itself, not inside a pool
    // chunk.
    block.heap().SetSmallBlocksEnabled(false);
    RegisteredHeap registered(5, &block.heap());
    void* normal = AllocateIn(5, 5, 1000);
    void* top = nullptr;
    {
        MemoryHint kind(MemoryHint::Stack::AllocationKind, Memory::AllocationKindTop);
        EXPECT_EQ(Memory::GetAllocationKind(), Memory::AllocationKindTop);
        // AllocateIn pushes heap hints of its own, and the kind set above stays in force beneath
        // them.
        top = AllocateIn(5, 5, 1000);
    }
    EXPECT_EQ(Memory::GetAllocationKind(), Memory::AllocationKindNormal);
    // A top allocation ends right against the sentinel that closes the block, so its address plus
    // its rounded size gives the sentinel's start.
    EXPECT_EQ(static_cast<char*>(top) + Heap::RequestSize(1000), block.end() - Heap::EndSentinelSize);
    EXPECT_LT(normal, top);
}

TEST(MemoryAllocation, ThreadOverridesServeOnlyTheirThread)
{
    BlockHeap block(1 << 16);
    int* theirs = nullptr;
    int* mine = nullptr;
    {
        Memory::SetThreadHeap(Default, &block.heap());
        mine = new int(1);
        // The override belongs to the thread that set it, so this allocation is served by DEFAULT
        // although the block heap is installed at that time.
        std::thread other([&] { theirs = new int(2); });
        other.join();
        EXPECT_EQ(Memory::GetOwnerHeap(mine), &block.heap());
        EXPECT_EQ(Memory::GetThreadHeap(Default), &block.heap());
        // Freed while the block heap still exists, since the integer lies inside its block.
        delete mine;
        Memory::SetThreadHeap(Default, nullptr);
    }
    EXPECT_EQ(Memory::GetThreadOverrides().count, 0u);
    EXPECT_EQ(Memory::GetOwnerHeap(theirs), &Memory::GetDefaultHeap());
    delete theirs;
}

TEST(MemoryAllocation, ClearingTheHighestOverrideLowersTheCount)
{
    RegisteredHeap arena(6, ArenaHeap::Table());
    RegisteredHeap full(7, FullHeap::Table());
    BlockHeap block(1 << 16);
    // Slots are handed out in registration order and reused, so earlier tests decide which id is lower.
    int lowId = 6;
    int highId = 7;
    if (Memory::FindHeapIndex(lowId) > Memory::FindHeapIndex(highId))
    {
        std::swap(lowId, highId);
    }
    const unsigned lowIndex = static_cast<unsigned>(Memory::FindHeapIndex(lowId));
    const unsigned highIndex = static_cast<unsigned>(Memory::FindHeapIndex(highId));
    Memory::SetThreadHeap(lowId, &block.heap());
    Memory::SetThreadHeap(highId, &ArenaHeap::Allocate, &ArenaHeap::Free, &ArenaHeap::GetSize, nullptr,
                          &ArenaHeap::GetStatistics);
    // The count is one past the highest overridden slot, not the number of overrides. With the ids
    // in slots 4 and 5 it would be 6 now and 5 once the higher one is cleared.
    EXPECT_EQ(Memory::GetThreadOverrides().count, highIndex + 1);

    HeapCallbacks table{};
    Memory::GetThreadHeapOverride(highId, &table.Allocate, &table.Free, &table.GetSize, &table.Check, &table.GetStatistics);
    EXPECT_EQ(table.Allocate, &ArenaHeap::Allocate);
    EXPECT_EQ(table.Free, &ArenaHeap::Free);
    EXPECT_EQ(table.GetSize, &ArenaHeap::GetSize);
    EXPECT_EQ(table.Check, nullptr);
    EXPECT_EQ(table.GetStatistics, &ArenaHeap::GetStatistics);

    // Passing null for all the functions removes the override, and the count drops to just past
    // the lower slot.
    Memory::SetThreadHeap(highId, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Memory::GetThreadOverrides().count, lowIndex + 1);
    // Drops the override that is left, before the block heap it points to is destroyed.
    Memory::ResetThreadContext();
    EXPECT_EQ(Memory::GetThreadOverrides().count, 0u);
    EXPECT_EQ(Memory::GetThreadHeap(lowId), nullptr);
}

TEST(MemoryAllocation, RemovingTheTempBlockAbandonsWhatIsLeftInIt)
{
    // Held directly instead of through TempBlockScope, because the block is removed in the middle
    // of the test.
    auto block = std::make_unique<char[]>(1 << 16);
    Memory::SetTempBuffer(block.get(), 1 << 16);
    AllocateIn(Temp, Default, 100);
    AllocateIn(Temp, Default, 2000);
    const std::size_t used = Memory::GetTempHeap().GetUsedSize();
    // 2100 is the sum of the two requests, a lower bound that leaves the heap's bookkeeping out.
    ASSERT_GE(used, 2100u);

    Memory::SetTempBuffer(nullptr, 0);
    EXPECT_EQ(Memory::GetTempBufferSize(), 0u);
    EXPECT_EQ(Memory::GetTempHeap().GetUsedSize(), 0u);

    // With the block gone, the same hint falls through to DEFAULT again.
    void* pointer = AllocateIn(Temp, Default, 100);
    EXPECT_EQ(Memory::GetOwnerHeap(pointer), &Memory::GetDefaultHeap());
    Memory::Free(pointer, false);
}

// Objects that outlived the TEMP block free their memory late: into no block, or while another block
// is installed. Neither may reach the TEMP heap's bookkeeping or the memory now used elsewhere.
TEST(MemoryAllocation, LateFreesOfAbandonedTempBlocksAreRefused)
{
    auto block = std::make_unique<char[]>(1 << 16);
    Memory::SetTempBuffer(block.get(), 1 << 16);
    void* first = AllocateIn(Temp, Default, 100);
    void* second = AllocateIn(Temp, Default, 2000);
    {
        // Takes up whatever is logged when a block still in use is removed, so that the later log
        // holds the refusals alone.
        CapturedLog abandoned;
        Memory::SetTempBuffer(nullptr, 0);
    }
    // Builds the expected line at run time, because the pointer's address is part of the text.
    const auto refusal = [](void* pointer) {
        char line[160];
        FormatString(line, sizeof(line),
                     "Heap::Free: %p was handed out by heap 'TEMP' before its block was reset or removed; "
                     "it is not freed\n",
                     pointer);
        return std::string(line);
    };

    // The block, by then given back to its owner, is not touched.
    const std::vector<char> before(block.get(), block.get() + (1 << 16));
    CapturedLog log;
    Memory::Free(first, false);
    EXPECT_THAT(log.Messages(), testing::ElementsAre(refusal(first)));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), block.get()));

    // The old block is still allocated, so the new one lies at another address and the second
    // pointer falls outside it.
    TempBlockScope next(1 << 16);
    void* live = AllocateIn(Temp, Default, 300);
    const std::size_t used = Memory::GetTempHeap().GetUsedSize();
    log.Clear();
    Memory::Free(second, false);
    EXPECT_THAT(log.Messages(), testing::ElementsAre(refusal(second)));
    // A refused free must not be subtracted from the usage of the block now installed.
    EXPECT_EQ(Memory::GetTempHeap().GetUsedSize(), used);
    Memory::Free(live, false);
    EXPECT_EQ(Memory::GetTempHeap().GetUsedSize(), 0u);
}

TEST(MemoryAllocation, FlushingGivesTheWholeTempBlockBack)
{
    constexpr std::size_t size = 1 << 16;
    TempBlockScope temp(size);
    std::vector<void*> pointers;
    for (int index = 0; index < 5; ++index)
        pointers.push_back(AllocateIn(Temp, Default, 3000));
    for (void* pointer : pointers)
        Memory::Free(pointer, false);
    Memory::FlushHeaps();

    HeapStatistics statistics{};
    Memory::GetHeapStatistics(Temp, &statistics);
    EXPECT_EQ(statistics.total, size);
    EXPECT_EQ(statistics.used, 0u);
    // The largest request the whole block can hold with room for its alignment (with the C library as
    // backing: what its bookkeeping allows).
    const std::size_t whole = Memory::UsesSystemAllocator() ? size - Heap::BlockHeaderSize
                                                            : size - Heap::SegmentOverhead - Heap::DefaultAlignment;
    // A request of nearly the full size can succeed only if the five freed blocks have become one
    // free range again.
    void* pointer = AllocateIn(Temp, Default, whole);
    EXPECT_EQ(Memory::GetOwnerHeap(pointer), &Memory::GetTempHeap());
    Memory::Free(pointer, false);
}

TEST(MemoryAllocation, FlushingReturnsFreePagesOfEveryHeap)
{
    RecordedPages::Clear();
    Heap pages("Pages", &RecordedPages::Allocate, &RecordedPages::Free, 0x10000);
    pages.InstallAllocator();
    RegisteredHeap registered(5, &pages);
    Memory::Free(AllocateIn(5, 5, 200000), false);
    // Freeing alone keeps the pages in the heap, and the flush that follows returns them in one
    // release.
    EXPECT_EQ(RecordedPages::releases.size(), 0u);
    Memory::FlushHeaps();
    EXPECT_EQ(RecordedPages::releases.size(), 1u);
}

// The process's exit, after every other static destructor, flushes the heaps too: their free pages go back.
TEST(MemoryAllocationDeathTest, ProcessExitReturnsTheFreePagesOfEveryHeap)
{
    struct PagesReleasedAtExit
    {
        static void Free(void* address, std::size_t size)
        {
            // Reports through stderr, which the death test matches. The vectors in RecordedPages
            // are statics and may already be destroyed when this runs.
            std::fprintf(stderr, "released %u bytes\n", static_cast<unsigned>(size));
            VirtualFree(address, size, MEM_RELEASE);
        }
    };
    // The body runs in a child process, so neither its exit nor its registration of id 5 reaches
    // the other tests. The expected 262144 is 4 * 0x10000, the first multiple of the heap's page
    // request unit that holds 200000 bytes.
    EXPECT_EXIT(
        {
            // Never destroyed: the exit reaches the heap after every static destructor.
            Heap* pages = new Heap("Pages", &RecordedPages::Allocate, &PagesReleasedAtExit::Free, 0x10000);
            pages->InstallAllocator();
            Memory::RegisterHeapObject(5, pages);
            Memory::Free(AllocateIn(5, 5, 200000), false);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "released 262144 bytes");
}

TEST(MemoryAllocation, TheEntryFunctionsTempBlockIsFourMegabytes)
{
    {
        TempHeapBlock block;
        EXPECT_EQ(Memory::GetTempBufferSize(), 4194304u);
        // One megabyte is a quarter of the block, so it fits with its bookkeeping.
        void* pointer = AllocateIn(Temp, Default, 1 << 20);
        EXPECT_EQ(Memory::GetOwnerHeap(pointer), &Memory::GetTempHeap());
        Memory::Free(pointer, false);
    }
    EXPECT_EQ(Memory::GetTempBufferSize(), 0u);
}
} // namespace
