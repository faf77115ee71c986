/*
 * Tests one heap class over two kinds of memory: a fixed block handed to it, and pages fetched and
 * returned through callbacks. Small requests go to pools whose chunks are themselves general
 * blocks, so used size reaches zero only once a trim has returned those chunks; tests of exact
 * general layout therefore switch the pools off or call the general functions directly. Many tests
 * prove that free blocks were merged by asking afterwards for one request that only a single
 * merged block can hold. The last group covers resets, late frees and blocks backed by the C
 * library.
 */
#include "foundation/memory/Heap.h"
#include "foundation/text/FormatString.h"
#include "tests/foundation/memory/HeapTestSupport.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
// On 64-bit the ownership word and the three header words are 8 bytes each, payloads are 16-aligned, and
// the pools step by 16 bytes. These are the numbers every test below is derived from.
static_assert(Heap::WordSize == 8);
static_assert(Heap::BlockHeaderSize == 24);
static_assert(Heap::MinimumPayload == 40);
// One header of 24 bytes plus the minimum payload of 40.
static_assert(Heap::SplitMinimum == 64);
static_assert(Heap::SmallBlockLimit == 512);
static_assert(Heap::SegmentOverhead == 104);

TEST(Heap, RequestSizeKeepsPayloadsAlignedAndAboveTheMinimum)
{
    // Payload sizes are 8 more than a multiple of 16, so that the next header leaves the next payload
    // 16-aligned; the minimum holds a free block's links.
    const std::pair<std::size_t, std::size_t> cases[] = {
        {0, 40}, {1, 40}, {40, 40}, {41, 56}, {56, 56}, {57, 72}, {100, 104}, {70000, 70008},
    };
    // For 100 the answer is 104, which with the next header of 24 makes 128, a multiple of 16. 56
    // already has the right form and stays, while 57 moves on to 72.
    for (const auto& [size, expected] : cases)
        EXPECT_EQ(Heap::RequestSize(size), expected) << size;
}

TEST(Heap, SmallRequestsComeFromThePoolOfTheirPaddedSize)
{
    BlockHeap block(1 << 20);
    Heap& heap = block.heap();
    struct Case
    {
        std::size_t size;
        std::size_t alignment;
        bool small;
        std::size_t usable;
    };
    const Case cases[] = {
        {10, 16, true, 32 - 8},            // 10 + word = 18 → the 32-byte pool
        {504, 16, true, 512 - 8},          // exactly the pool limit with its word
        {505, 16, false, 520},             // one more: a general block of RequestSize(505)
        {100, 64, true, 128 - 8},          // power of two ≥ 108 → the 128-byte pool
        {1, 256, true, 256 - 8},           // raised to the alignment
        {600, 1024, false, 600},           // over the pool limit: an aligned general block
    };
    for (const Case& test : cases)
    {
        void* pointer = heap.Allocate(test.size, test.alignment);
        ASSERT_NE(pointer, nullptr) << test.size;
        EXPECT_TRUE(IsAligned(pointer, test.alignment)) << test.size;
        // A general block's ownership word is the heap itself; a pool block's word is something
        // else, which is how the test tells the two apart.
        EXPECT_EQ(Heap::ReadOwnershipWord(pointer) != &heap, test.small) << test.size;
        // A pool block gives up 8 bytes to its word, so the 32-byte pool leaves 24 usable. A
        // general block reports its whole payload, 600 for a request of 600, which is already 8
        // more than a multiple of 16.
        EXPECT_EQ(heap.GetAllocationSize(pointer), test.usable) << test.size;
        std::memset(pointer, 0xAB, test.size);
        heap.Free(pointer);
    }
    // Pool chunks are general blocks in use until a trim gives them back.
    heap.Trim();
    EXPECT_EQ(heap.GetUsedSize(), 0u);
}

TEST(Heap, PoolElementPayloadsAreAlignedToTheirLargestPowerOfTwo)
{
    BlockHeap block(1 << 20);
    for (std::size_t padded = Heap::PoolSizeStep; padded <= Heap::SmallBlockLimit; padded += Heap::PoolSizeStep)
    {
        void* pointer = block.heap().AllocateSmall(padded);
        ASSERT_NE(pointer, nullptr);
        // The expression keeps only the lowest set bit: 48 gives 16, 96 gives 32 and 512 gives
        // 512.
        EXPECT_TRUE(IsAligned(pointer, padded & (~padded + 1))) << padded;
        EXPECT_TRUE(IsAligned(pointer, Heap::DefaultAlignment)) << padded;
    }
}

TEST(Heap, DisabledSmallBlocksSendEverythingToGeneralBlocks)
{
    BlockHeap block(1 << 16);
    block.heap().SetSmallBlocksEnabled(false);
    // With pools on, 10 bytes would go to the 32-byte pool; here they take a general block with
    // the minimum payload of 40.
    void* pointer = block.heap().Allocate(10, 16);
    EXPECT_EQ(Heap::ReadOwnershipWord(pointer), &block.heap());
    EXPECT_EQ(block.heap().GetAllocationSize(pointer), Heap::RequestSize(10));
}

TEST(Heap, PageHeapGrowsBySegmentsInMultiplesOfItsGranularity)
{
    // The record of requests and releases is static and shared between tests, so it is emptied
    // before use.
    RecordedPages::Clear();
    Heap heap("Pages", &RecordedPages::Allocate, &RecordedPages::Free, 0x10000);
    heap.InstallAllocator();

    // 70,000 bytes: request size 70,008, plus the alignment 16, plus the segment overhead of 104 bytes
    // = 70,128, rounded up to 64 KB multiples.
    void* pointer = heap.Allocate(70000, 16);
    ASSERT_NE(pointer, nullptr);
    EXPECT_THAT(RecordedPages::requests, testing::ElementsAre(131072u));
    EXPECT_EQ(heap.GetTotalSize(), 131072u);

    heap.Free(pointer);
    heap.Trim();
    EXPECT_THAT(RecordedPages::releases, testing::ElementsAre(131072u));
    EXPECT_EQ(heap.GetTotalSize(), 0u);
}

TEST(Heap, FailedPageRequestLeavesTheHeapUnchanged)
{
    Heap heap("NoPages", [](std::size_t) -> void* { return nullptr; }, nullptr, 0x10000);
    heap.InstallAllocator();
    // The larger request fails on the general path and the next one on the pool path, where the
    // pool cannot get a chunk. Neither may leave anything counted.
    EXPECT_EQ(heap.Allocate(1000, 16), nullptr);
    EXPECT_EQ(heap.Allocate(10, 16), nullptr);
    EXPECT_EQ(heap.GetTotalSize(), 0u);
    EXPECT_EQ(heap.GetUsedSize(), 0u);
}

TEST(Heap, FreeingThreeNeighboursInAnyOrderLeavesOneBlock)
{
    // Starts sorted because next_permutation ends the loop after the last ordering; from here it
    // goes through all six.
    int order[] = {0, 1, 2};
    do
    {
        BlockHeap block(1 << 16);
        Heap& heap = block.heap();
        heap.SetSmallBlocksEnabled(false);
        char* blocks[3];
        for (char*& pointer : blocks)
            pointer = static_cast<char*>(heap.Allocate(1000, 16));
        // The fence stays in use, so the three freed blocks cannot merge with the free space
        // behind them and their joint size stays exact.
        void* fence = heap.Allocate(1000, 16);
        ASSERT_EQ(blocks[1], blocks[0] + Heap::RequestSize(1000) + Heap::BlockHeaderSize);
        ASSERT_EQ(blocks[2], blocks[1] + Heap::RequestSize(1000) + Heap::BlockHeaderSize);

        for (int index : order)
            heap.Free(blocks[index]);

        // The merged block spans the three payloads and two of their headers: a request of exactly that
        // size gets the first block's address back.
        const std::size_t merged = 3 * Heap::RequestSize(1000) + 2 * Heap::BlockHeaderSize;
        void* again = heap.AllocateBlock(merged, 16);
        EXPECT_EQ(again, blocks[0]) << order[0] << order[1] << order[2];
        EXPECT_EQ(heap.GetAllocationSize(again), merged);
        heap.Free(again);
        heap.Free(fence);
    } while (std::next_permutation(std::begin(order), std::end(order)));
}

TEST(Heap, TrimGivesTheWholeFixedBlockBack)
{
    constexpr std::size_t size = 1 << 16;
    BlockHeap block(size);
    Heap& heap = block.heap();
    heap.SetSmallBlocksEnabled(false);
    void* first = heap.Allocate(3000, 16);
    void* second = heap.Allocate(5000, 16);
    heap.Free(second);
    heap.Free(first);
    heap.Trim();

    // A fixed block stays with the heap after a trim, unlike pages, so the total is still the full
    // 65,536 bytes.
    EXPECT_EQ(heap.GetTotalSize(), size);
    EXPECT_FALSE(heap.HasAllocations());
    // The whole block is one segment again: the largest request it can hold with room for its alignment
    // fits.
    void* whole = heap.Allocate(size - Heap::SegmentOverhead - Heap::DefaultAlignment, 16);
    EXPECT_EQ(whole, block.begin() + Heap::SegmentRecordSize + Heap::StartSentinelSize + Heap::BlockHeaderSize);
    EXPECT_EQ(heap.Allocate(1000, 16), nullptr);
}

// A block grows the heap by a segment for the request plus its alignment; a pool's chunk by the request
// alone.
TEST(Heap, FixedBlockHeapRefusesWhatDoesNotFit)
{
    for (const bool chunk : {false, true})
    {
        BlockHeap block(4096);
        Heap& heap = block.heap();
        const auto allocate = [&](std::size_t size) { return chunk ? heap.AllocatePlain(size) : heap.AllocateBlock(size, 16); };
        // The refused requests come before the fitting one, so a refusal must also leave the block
        // unspoilt. The limits are 4096 - 104 = 3992 bytes for a chunk and 16 fewer, 3976, for a
        // block.
        EXPECT_EQ(allocate(4096), nullptr);
        if (chunk)
            EXPECT_NE(allocate(4096 - Heap::SegmentOverhead), nullptr);
        else
        {
            EXPECT_EQ(allocate(4096 - Heap::SegmentOverhead), nullptr);
            EXPECT_NE(allocate(4096 - Heap::SegmentOverhead - Heap::DefaultAlignment), nullptr);
        }
        EXPECT_EQ(heap.GetTotalSize(), 4096u);
    }
}

TEST(Heap, RequestsWhoseSizesWouldWrapAreRefused)
{
    BlockHeap block(1 << 16);
    Heap& heap = block.heap();
    // SIZE_MAX - 7 plus the 8-byte word wraps to exactly 0, and SIZE_MAX - 4 wraps to 3.
    // Unchecked, such requests would look tiny and be granted. The last value is the first one
    // over the heap's own limit.
    const std::size_t huge[] = {SIZE_MAX, SIZE_MAX - 4, SIZE_MAX - Heap::WordSize + 1, Heap::MaximumRequest + 1};
    for (std::size_t size : huge)
    {
        EXPECT_EQ(heap.Allocate(size, 16), nullptr);
        EXPECT_EQ(heap.Allocate(size, 64), nullptr);
        EXPECT_EQ(heap.AllocateBlock(size, 16), nullptr);
        EXPECT_EQ(heap.AllocateTop(size, 16), nullptr);
    }
    EXPECT_EQ(heap.GetUsedSize(), 0u);
}

TEST(Heap, StatisticsNeverReportALargestBlockAboveTotalMinusUsed)
{
    BlockHeap block(1 << 16);
    Heap& heap = block.heap();
    std::vector<void*> live;
    TestRandom random(7);
    for (int step = 0; step < 200; ++step)
    {
        if (!live.empty() && random.Below(3) == 0)
        {
            const std::size_t index = random.Below(static_cast<std::uint32_t>(live.size()));
            heap.Free(live[index]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
        }
        else if (void* pointer = heap.Allocate(1 + random.Below(3000), 16))
        {
            live.push_back(pointer);
        }
        std::size_t total = 0;
        std::size_t used = 0;
        std::size_t largest = 0;
        heap.GetStatistics(&total, &used, &largest);
        ASSERT_LE(largest, total - used) << step;
        ASSERT_EQ(used, heap.GetUsedSize());
    }
}

TEST(Heap, BottomAndTopTakeTheLowestAndHighestFreeBlock)
{
    BlockHeap block(1 << 16);
    Heap& heap = block.heap();
    heap.SetSmallBlocksEnabled(false);
    char* low = static_cast<char*>(heap.AllocateBottom(1000, 16));
    char* high = static_cast<char*>(heap.AllocateTop(1000, 16));
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(low, block.begin() + Heap::SegmentRecordSize + Heap::StartSentinelSize + Heap::BlockHeaderSize);
    // The top block ends where the end sentinel starts.
    EXPECT_EQ(high + heap.GetAllocationSize(high), block.end() - Heap::EndSentinelSize);

    char* alignedTop = static_cast<char*>(heap.AllocateTop(1000, 4096));
    ASSERT_NE(alignedTop, nullptr);
    EXPECT_TRUE(IsAligned(alignedTop, 4096));
    EXPECT_LT(alignedTop, high);
    EXPECT_GT(alignedTop, low);

    // A hole near the bottom is preferred by the next bottom request.
    char* middle = static_cast<char*>(heap.AllocateBottom(1000, 16));
    heap.Free(low);
    // The 500 bytes would fit in the free space higher up as well; the lowest address has to win.
    EXPECT_EQ(heap.AllocateBottom(500, 16), low);
    EXPECT_LT(low, middle);
}

TEST(Heap, AlignedGeneralBlocksKeepTheHeapConsistent)
{
    BlockHeap block(1 << 18);
    Heap& heap = block.heap();
    std::vector<void*> live;
    for (std::size_t alignment : {32u, 64u, 128u, 512u, 4096u, 32u, 2048u})
    {
        // An aligned payload may leave a gap in front of it. The gaps must become proper free
        // blocks, or the final request for nearly the whole block could not succeed.
        void* pointer = heap.AllocateBlock(700, alignment);
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(IsAligned(pointer, alignment));
        std::memset(pointer, 0x5A, 700);
        live.push_back(pointer);
    }
    for (void* pointer : live)
        heap.Free(pointer);
    // No trim is needed before this check, since AllocateBlock bypasses the pools.
    EXPECT_EQ(heap.GetUsedSize(), 0u);
    heap.Trim();
    EXPECT_NE(heap.Allocate((1 << 18) - Heap::SegmentOverhead - Heap::DefaultAlignment, 16), nullptr);
}

TEST(Heap, RandomTrafficKeepsEveryBlockIntactAndReturnsAllPages)
{
    RecordedPages::Clear();
    Heap heap("Pages", &RecordedPages::Allocate, &RecordedPages::Free, 0x10000);
    heap.InstallAllocator();
    // Keeps what is needed to check a block when it is freed: where it starts, how many bytes were
    // asked for and the byte they were filled with.
    struct Live
    {
        unsigned char* pointer;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    TestRandom random(12345);
    const std::size_t alignments[] = {16, 16, 16, 32, 64, 256};
    for (int step = 0; step < 4000; ++step)
    {
        if (!live.empty() && random.Below(5) < 2)
        {
            const std::size_t index = random.Below(static_cast<std::uint32_t>(live.size()));
            const Live entry = live[index];
            // A block that overlapped this one, or bookkeeping written into it, would have changed
            // one of its bytes.
            for (std::size_t offset = 0; offset < entry.size; ++offset)
                ASSERT_EQ(entry.pointer[offset], entry.fill) << step;
            heap.Free(entry.pointer);
            // Moving the last entry into the gap avoids shifting the list, whose order does not
            // matter. It also works when the entry is itself the last.
            live[index] = live.back();
            live.pop_back();
            continue;
        }
        // About a quarter of the requests reach up to 20,000 bytes; the rest stop at 600, so they
        // fall on both sides of the 512-byte pool limit.
        const std::size_t size = random.Below(4) == 0 ? 1 + random.Below(20000) : 1 + random.Below(600);
        const std::size_t alignment = alignments[random.Below(6)];
        const int kind = static_cast<int>(random.Below(3));
        void* pointer = kind == 1   ? heap.AllocateBottom(size, alignment)
                        : kind == 2 ? heap.AllocateTop(size, alignment)
                                    : heap.Allocate(size, alignment);
        ASSERT_NE(pointer, nullptr);
        ASSERT_TRUE(IsAligned(pointer, alignment));
        ASSERT_GE(heap.GetAllocationSize(pointer), size);
        // The low byte of the step, so blocks made close together in time carry different fills
        // and a mix-up is noticed.
        const unsigned char fill = static_cast<unsigned char>(step);
        std::memset(pointer, fill, size);
        live.push_back({static_cast<unsigned char*>(pointer), size, fill});
    }
    for (const Live& entry : live)
        heap.Free(entry.pointer);
    heap.Trim();
    EXPECT_EQ(heap.GetUsedSize(), 0u);
    EXPECT_EQ(heap.GetTotalSize(), 0u);
    // Sizes alone could hide a segment that was never returned, so the number of releases must
    // match the number of requests too.
    EXPECT_EQ(RecordedPages::requests.size(), RecordedPages::releases.size());
}

TEST(Heap, WalkAndCollectBlocksReportTheBlocksInUse)
{
    BlockHeap block(1 << 16);
    Heap& heap = block.heap();
    // This creates a pool chunk, which is a general block in use, and hands out one element of it.
    void* small = heap.Allocate(10, 16);
    void* general = heap.Allocate(2000, 16);

    // The general blocks in use: the pool's chunk and the 2000-byte block.
    HeapBlockRecord records[4];
    EXPECT_EQ(heap.CollectBlocks(records, 4, false), 2u);
    const bool generalFound = std::any_of(records, records + 2, [&](const HeapBlockRecord& record) {
        return record.address == general && record.size == Heap::RequestSize(2000) && !record.isSmall;
    });
    EXPECT_TRUE(generalFound);
    // Asking for small blocks adds the pool element to the two general blocks, and it is reported
    // first.
    EXPECT_EQ(heap.CollectBlocks(records, 4, true), 3u);
    EXPECT_EQ(records[0].address, small);
    EXPECT_TRUE(records[0].isSmall);

    std::size_t visited = 0;
    // The callback returns true on its first visit (1 < 2) and false on its second, and the walk
    // must not count beyond that. The unary plus turns the lambda into a plain function pointer.
    heap.Walk(+[](void*, std::size_t, void* count) { return ++*static_cast<std::size_t*>(count) < 2; }, &visited);
    EXPECT_EQ(visited, 2u);
}

TEST(Heap, ResetForgetsTheFixedBlockAndDisablesSmallBlocks)
{
    BlockHeap block(1 << 16);
    Heap& heap = block.heap();
    ASSERT_NE(heap.Allocate(3000, 16), nullptr);
    heap.Reset(0);
    EXPECT_FALSE(heap.AreSmallBlocksEnabled());
    // After the reset the heap has neither a block nor page callbacks, so even a small request
    // fails.
    EXPECT_EQ(heap.Allocate(100, 16), nullptr);
    EXPECT_EQ(heap.GetTotalSize(), 0u);

    // The abandoned block's bytes do not count against the next block.
    alignas(16) char next[1 << 12];
    heap.SetFixedBlock(next, sizeof(next));
    std::size_t total = 0;
    std::size_t used = 0;
    std::size_t largest = 0;
    heap.GetStatistics(&total, &used, &largest);
    EXPECT_EQ(total, sizeof(next));
    // The 3000-byte block was never freed, yet it must not appear in the used size of the new
    // block.
    EXPECT_EQ(used, 0u);
    heap.Reset(0); // gives the next block back before it goes
}

TEST(Heap, ResetOfAPageHeapKeepsSegmentsThatAreStillInUse)
{
    RecordedPages::Clear();
    Heap heap("Pages", &RecordedPages::Allocate, &RecordedPages::Free, 0x10000);
    heap.InstallAllocator();
    char* kept = static_cast<char*>(heap.Allocate(3000, 16));
    // The first segment is 65,536 bytes, too small for this request, so a second one is fetched:
    // 100,008 + 16 + 104 rounds up to 131,072. The two blocks therefore live in different
    // segments.
    void* gone = heap.Allocate(100000, 16);
    heap.Free(gone);
    std::memset(kept, 1, 3000);

    heap.Reset(1);
    // Only the segment with nothing in use goes. The other survives the reset, so the block in it
    // can still be freed below and its segment returned by the trim.
    EXPECT_EQ(RecordedPages::releases.size(), 1u);
    heap.Free(kept);
    heap.Trim();
    EXPECT_EQ(RecordedPages::releases.size(), 2u);
}

// A reset goes ahead whatever its leak check finds: nothing is logged and the block is given back.
TEST(Heap, ResetWithLeakCheckGoesAheadWithBlocksInUse)
{
    struct Case
    {
        const char* kind;
        int mode;
        std::size_t size;
        bool keep;
    };
    // 3000 bytes makes a general block and 100 bytes a pool block, so a block left in use is tried
    // in both forms.
    const Case cases[] = {
        {"general block kept", Heap::ResetWithLeakCheck, 3000, true},
        {"pool block kept", Heap::ResetWithLeakCheck, 100, true},
        {"everything freed", Heap::ResetWithLeakCheck, 3000, false},
        {"no check asked", 0, 3000, true},
    };
    for (const Case& test : cases)
    {
        BlockHeap block(1 << 16, "Leaky");
        Heap& heap = block.heap();
        void* pointer = heap.Allocate(test.size, 16);
        ASSERT_NE(pointer, nullptr) << test.kind;
        if (!test.keep)
            heap.Free(pointer);

        // Capturing starts after the allocation, so the messages examined come from the reset
        // alone.
        CapturedLog log;
        heap.Reset(test.mode);
        EXPECT_THAT(log.Messages(), testing::IsEmpty()) << test.kind;
        EXPECT_EQ(heap.GetTotalSize(), 0u) << test.kind;
    }
}

TEST(Heap, SystemBackedHeapKeepsItsBookkeeping)
{
    BlockHeap block(4096);
    Heap& heap = block.heap();
    heap.SetSystemBacked(true);
    void* first = heap.Allocate(10, 16);
    void* aligned = heap.Allocate(100, 256);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(aligned, nullptr);
    EXPECT_TRUE(IsAligned(aligned, 256));
    // Ten bytes would normally come from a pool, but a system-backed heap marks even this block as
    // its own.
    EXPECT_EQ(Heap::ReadOwnershipWord(first), &heap);
    EXPECT_EQ(heap.GetAllocationSize(first), 12u);
    // The 10 bytes count as 12, so the sum is 12 + 100 + 48 = 160.
    EXPECT_EQ(heap.GetUsedSize(), 12 + 100 + 2 * Heap::BlockHeaderSize);
    // The block still bounds what the heap hands out.
    EXPECT_EQ(heap.Allocate(4000, 16), nullptr);
    heap.Free(first);
    EXPECT_EQ(heap.GetUsedSize(), 100 + Heap::BlockHeaderSize);
    // Removing the block abandons what is left.
    heap.Reset(0);
    EXPECT_EQ(heap.GetUsedSize(), 0u);
}

// What a late free into a heap over a block finds after the block was reset: the heap no longer owns
// the memory, so it must neither touch it nor count it (a block the C library backed goes back to it).
TEST(Heap, FreesOfBlocksHandedOutBeforeAResetAreRefused)
{
    struct Case
    {
        const char* kind;
        bool systemBacked;
        std::size_t size;
    };
    const Case cases[] = {
        {"pool block", false, 100},
        {"general block", false, 3000},
        {"block the C library backs", true, 100},
    };
    for (const Case& test : cases)
    {
        BlockHeap block(1 << 16, "Late");
        Heap& heap = block.heap();
        heap.SetSystemBacked(test.systemBacked);
        void* pointer = heap.Allocate(test.size, 16);
        ASSERT_NE(pointer, nullptr) << test.kind;
        heap.Reset(0);
        // Taken after the reset, so the comparison below shows whether the late free alone changed
        // the count.
        const std::size_t used = heap.GetUsedSize();

        CapturedLog log;
        heap.Free(pointer);
        char expected[160];
        // The expected text goes through the same formatter, so the pointer is printed the same
        // way. Exactly one message must appear, with the ending that fits who holds the memory.
        FormatString(expected, sizeof(expected),
                     "Heap::Free: %p was handed out by heap 'Late' before its block was reset or removed; %s\n",
                     pointer, test.systemBacked ? "it goes back to the C library" : "it is not freed");
        EXPECT_THAT(log.Messages(), testing::ElementsAre(expected)) << test.kind;
        EXPECT_EQ(heap.GetUsedSize(), used) << test.kind;
    }
}

TEST(Heap, NameIsCutToItsBuffer)
{
    Heap heap("A name far longer than the buffer that a heap keeps for it", nullptr, 0);
    // One character of the buffer is kept for the terminator, so a longer name is cut to the
    // capacity less one. A null name is stored as an empty string.
    EXPECT_EQ(std::strlen(heap.GetName()), Heap::NameCapacity - 1);
    heap.SetName(nullptr);
    EXPECT_STREQ(heap.GetName(), "");
}
} // namespace
