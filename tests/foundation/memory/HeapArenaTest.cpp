/*
 * Exercises a page-backed heap from several threads, each of which is served by an arena of its
 * own. The first test has four threads allocate together, lets the main thread count and walk the
 * blocks while nothing changes, then has each thread free another's blocks. The second checks that
 * an arena passes on to a later thread once its first thread has ended. Arenas are told apart by
 * the ownership word in front of a block, compared as a plain address. Both install the allocator
 * and enable thread caches before any thread starts.
 */
#include "foundation/memory/Heap.h"
#include "platform/windows/VirtualMemoryApi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace
{
// Pages for heaps whose arenas grow on several threads at once.
struct SharedPages
{
    // Atomic because several arenas may ask for pages at the same moment.
    static inline std::atomic<std::size_t> held{0};

    static void* Allocate(std::size_t size)
    {
        held += size;
        return VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    static void Free(void* address, std::size_t size)
    {
        held -= size;
        VirtualFree(address, size, MEM_RELEASE);
    }
};

constexpr std::size_t ArenaTestThreads = 4;
constexpr std::size_t BlocksPerThread = 64;

// The remainder is taken before the sum, so sizes run from 512 to 20,511: index 1 gives 1,489 and
// index 21 gives 512 + 517 = 1,029. Even 512 is a general request, since its 8-byte word takes it
// past the pool limit.
std::size_t GeneralRequestAt(std::size_t index)
{
    return Heap::SmallBlockLimit + index * 977 % 20000;
}

TEST(HeapArena, WorkerThreadsBlocksComeFromArenasThatTheHeapFreesCountsWalksAndTrims)
{
    Heap heap("Arenas", &SharedPages::Allocate, &SharedPages::Free, 0x10000);
    heap.InstallAllocator();
    heap.EnableThreadCaches();
    // Each thread allocates its blocks, then frees those of the next thread, all at once.
    std::vector<std::vector<void*>> blocks(ArenaTestThreads, std::vector<void*>(BlocksPerThread));
    std::vector<const void*> words(ArenaTestThreads);
    // The three latches split the run into phases: all blocks are allocated, the main thread
    // counts while the workers wait, then the workers free. Without the second one, blocks could
    // vanish between the two CollectBlocks calls.
    std::latch allocated(ArenaTestThreads);
    std::latch counted(1);
    std::latch freed(ArenaTestThreads);
    std::vector<std::thread> threads;
    for (std::size_t thread = 0; thread < ArenaTestThreads; ++thread)
        threads.emplace_back([&, thread] {
            for (std::size_t index = 0; index < BlocksPerThread; ++index)
            {
                blocks[thread][index] = heap.Allocate(GeneralRequestAt(index), Heap::DefaultAlignment);
                ASSERT_NE(blocks[thread][index], nullptr);
                EXPECT_GE(heap.GetAllocationSize(blocks[thread][index]), GeneralRequestAt(index));
            }
            words[thread] = Heap::ReadOwnershipWord(blocks[thread][0]);
            allocated.count_down();
            counted.wait();
            // Thread 0 frees the blocks of thread 1, and thread 3 wraps round to those of thread
            // 0, so each block is freed by a thread that did not allocate it.
            for (void* block : blocks[(thread + 1) % ArenaTestThreads])
                heap.Free(block);
            freed.count_down();
        });

    allocated.wait();
    // Threads started one after another take different arenas (or the heap itself, for a first thread).
    for (std::size_t thread = 0; thread < ArenaTestThreads; ++thread)
    {
        EXPECT_TRUE(heap.IsOwnershipWord(words[thread])) << thread;
        for (std::size_t other = 0; other < thread; ++other)
            EXPECT_NE(words[thread], words[other]) << thread << " " << other;
    }
    // The first call has no buffer and returns just the number of blocks, which sizes the buffer
    // for the second.
    std::vector<HeapBlockRecord> records(heap.CollectBlocks(nullptr, 0, false));
    heap.CollectBlocks(records.data(), records.size(), false);
    std::size_t walkedBytes = 0;
    for (const HeapBlockRecord& record : records)
        walkedBytes += record.size + Heap::BlockHeaderSize;
    EXPECT_EQ(records.size(), ArenaTestThreads * BlocksPerThread);
    EXPECT_EQ(heap.GetUsedSize(), walkedBytes);
    std::size_t total = 0;
    std::size_t used = 0;
    std::size_t largest = 0;
    heap.GetStatistics(&total, &used, &largest);
    EXPECT_EQ(used, walkedBytes);
    EXPECT_GE(total, used);
    EXPECT_TRUE(heap.HasAllocations());
    counted.count_down();
    freed.wait();
    for (std::thread& thread : threads)
        thread.join();

    heap.Trim();
    EXPECT_FALSE(heap.HasAllocations());
    EXPECT_EQ(heap.GetUsedSize(), 0u);
    EXPECT_EQ(heap.GetTotalSize(), 0u);
}

TEST(HeapArena, AThreadStartedAfterAnotherEndedTakesOverItsArena)
{
    Heap heap("Arenas", &SharedPages::Allocate, &SharedPages::Free, 0x10000);
    heap.InstallAllocator();
    heap.EnableThreadCaches();
    auto ownerOfAThreadsBlock = [&heap] {
        const void* word = nullptr;
        std::thread([&] {
            void* block = heap.Allocate(GeneralRequestAt(1), Heap::DefaultAlignment);
            // The word is read before the free, while the block still belongs to this thread. The
            // join then makes it visible to the caller.
            word = Heap::ReadOwnershipWord(block);
            heap.Free(block);
        }).join();
        return word;
    };
    const void* first = ownerOfAThreadsBlock();
    EXPECT_EQ(ownerOfAThreadsBlock(), first);
    heap.Trim();
    EXPECT_EQ(heap.GetTotalSize(), 0u);
}
} // namespace
