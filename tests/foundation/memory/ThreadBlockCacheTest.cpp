#include "foundation/memory/Heap.h"
#include "foundation/memory/Memory.h"
#include "tests/foundation/memory/HeapTestSupport.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>
#include <vector>

namespace
{
constexpr std::size_t BlockCount = 300;
// Many times what a thread's cache holds of one class.
constexpr std::size_t ChurnedBlockCount = 1000;

std::size_t RequestSizeAt(std::size_t index)
{
    return 1 + index * 37 % (Heap::SmallBlockLimit - Heap::WordSize);
}

std::size_t GeneralBytesInUse(const Heap& heap)
{
    std::vector<HeapBlockRecord> records(heap.CollectBlocks(nullptr, 0, false));
    heap.CollectBlocks(records.data(), records.size(), false);
    std::size_t bytes = 0;
    for (const HeapBlockRecord& record : records)
        bytes += record.size + Heap::BlockHeaderSize;
    return bytes;
}

TEST(ThreadBlockCache, BlocksFreedOnAnotherThreadCountAsFreeAndGoBackWhenTheThreadsEnd)
{
    RecordedPages::Clear();
    Heap heap("Cached", &RecordedPages::Allocate, &RecordedPages::Free, 0x10000);
    heap.InstallAllocator();
    heap.EnableThreadCaches();
    std::vector<void*> blocks(BlockCount);
    std::latch allocated(1);
    std::latch freed(1);
    std::latch checked(1);
    std::thread owner([&] {
        for (std::size_t index = 0; index < BlockCount; ++index)
            blocks[index] = heap.Allocate(RequestSizeAt(index), Heap::DefaultAlignment);
        allocated.count_down();
        checked.wait();
    });
    std::thread freer([&] {
        allocated.wait();
        for (void* block : blocks)
            heap.Free(block);
        freed.count_down();
        checked.wait();
    });

    freed.wait();
    // Both threads still hold their caches: the freed blocks are neither walked nor counted as used.
    const std::size_t smallBlocksInUse = heap.CollectBlocks(nullptr, 0, true) - heap.CollectBlocks(nullptr, 0, false);
    const std::size_t used = heap.GetUsedSize();
    checked.count_down();
    owner.join();
    freer.join();

    EXPECT_EQ(smallBlocksInUse, 0u);
    EXPECT_EQ(used, GeneralBytesInUse(heap)) << "only the pools' chunks are in use";
    // The ended threads gave their caches back, so every chunk and page can go.
    heap.Trim();
    EXPECT_EQ(heap.GetUsedSize(), 0u);
    EXPECT_EQ(heap.GetTotalSize(), 0u);
}

TEST(ThreadBlockCache, DefaultHeapUsageIsTheSameAfterThreadsTradedBlocks)
{
    Heap& heap = Memory::GetDefaultHeap();
    std::vector<char*> blocks(BlockCount);
    heap.Trim();
    const std::size_t before = heap.GetUsedSize();
    std::thread owner([&] {
        for (std::size_t index = 0; index < BlockCount; ++index)
            blocks[index] = new char[RequestSizeAt(index)];
    });
    owner.join();
    std::thread freer([&] {
        for (char* block : blocks)
            delete[] block;
    });
    freer.join();
    heap.Trim();
    EXPECT_EQ(heap.GetUsedSize(), before);
}

TEST(ThreadBlockCache, ManyMoreFreesOfOneClassThanACacheHoldsHandEachBlockOutOnce)
{
    Heap& heap = Memory::GetDefaultHeap();
    heap.Trim();
    const std::size_t before = heap.GetUsedSize();
    std::thread churner([] {
        std::vector<char*> blocks(ChurnedBlockCount);
        for (int pass = 0; pass < 2; ++pass)
        {
            for (char*& block : blocks)
                block = new char[8];
            std::set<char*> distinct(blocks.begin(), blocks.end());
            EXPECT_EQ(distinct.size(), ChurnedBlockCount) << pass;
            for (char* block : blocks)
                delete[] block;
        }
    });
    churner.join();
    heap.Trim();
    EXPECT_EQ(heap.GetUsedSize(), before);
}
} // namespace
