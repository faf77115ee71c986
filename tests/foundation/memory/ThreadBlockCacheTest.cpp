#include "foundation/memory/Heap.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/ThreadBlockCache.h"
#include "foundation/memory/ThreadMemoryContext.h"
#include "tests/foundation/memory/CallbackHeaps.h"
#include "tests/foundation/memory/HeapTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
#include <semaphore>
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
TEST(ThreadBlockCache, EverySmallSizeIsServedFromItsOwnClassAndComesBackThroughIt)
{
    if (Memory::UsesSystemAllocator())
        GTEST_SKIP() << "plain requests go to the system allocator in this build";
    std::thread requester([] {
        for (std::size_t size = 0; size <= Heap::SmallBlockLimit - Heap::WordSize; ++size)
        {
            void* first = ::operator new(size);
            ::operator delete(first);
            // The block just freed waits in its class's bin and is the one the same request takes.
            void* again = ::operator new(size);
            const std::size_t classSize = (Heap::PoolIndexForPaddedSize(size + Heap::WordSize) + 1) * Heap::PoolSizeStep;
            EXPECT_EQ(again, first) << size;
            EXPECT_EQ(Memory::GetAllocationSize(again), classSize - Heap::WordSize) << size;
            ::operator delete(again);
        }
    });
    requester.join();
}

// A thread that runs what the test hands it, one call at a time, and keeps its cache in between.
class ThreadWithCache
{
public:
    ThreadWithCache()
        : m_thread([this] {
              for (m_start.acquire(); m_call; m_start.acquire())
              {
                  m_call();
                  m_finished.release();
              }
          })
    {
    }
    ~ThreadWithCache()
    {
        m_call = nullptr;
        m_start.release();
        m_thread.join();
    }
    ThreadWithCache(const ThreadWithCache&) = delete;
    ThreadWithCache& operator=(const ThreadWithCache&) = delete;

    void Run(std::function<void()> call)
    {
        m_call = std::move(call);
        m_start.release();
        m_finished.acquire();
    }

private:
    std::function<void()> m_call;
    std::binary_semaphore m_start{0};
    std::binary_semaphore m_finished{0};
    std::thread m_thread;
};

// What stops a thread's cache from serving its plain requests, changed on the test's thread or on the
// cache's own thread.
struct ServingSwitch
{
    const char* name;
    bool onCacheThread;
    std::function<void()> turnOff;
    std::function<void()> turnOn;
};

TEST(ThreadBlockCache, ACacheStopsAndResumesServingWhateverThreadChangesWhatItDependsOn)
{
    if (Memory::UsesSystemAllocator())
        GTEST_SKIP() << "plain requests go to the system allocator in this build";
    Heap& heap = Memory::GetDefaultHeap();
    std::unique_ptr<RegisteredHeap> claimer;
    BlockHeap overriding(1 << 16);
    const ServingSwitch switches[] = {
        {"small blocks", false, [&] { heap.SetSmallBlocksEnabled(false); }, [&] { heap.SetSmallBlocksEnabled(true); }},
        {"a heap claiming by callbacks", false, [&] { claimer = std::make_unique<RegisteredHeap>(6, ArenaHeap::Table()); },
         [&] { claimer.reset(); }},
        {"a heap override", true, [&] { Memory::SetThreadHeap(Memory::DefaultHeapId, &overriding.heap()); },
         [] { Memory::SetThreadHeap(Memory::DefaultHeapId, nullptr); }},
    };
    ThreadWithCache thread;
    const auto serves = [&] {
        bool serving = false;
        thread.Run([&] { serving = ThreadBlockCache::Serves(ThreadBlockCache::Current().ServingPools()); });
        return serving;
    };
    // A small block freed and taken again binds the thread's cache and leaves a block in it.
    const auto smallRequestIsPooled = [&] {
        bool pooled = false;
        thread.Run([&] {
            delete[] new char[24];
            char* block = new char[24];
            // A general block's word is the heap or, on this thread, one of its arenas.
            const void* word = Heap::ReadOwnershipWord(block);
            pooled = word != &heap && !heap.IsArena(word);
            delete[] block;
        });
        return pooled;
    };
    ASSERT_TRUE(smallRequestIsPooled());
    ASSERT_TRUE(serves());
    for (const ServingSwitch& change : switches)
    {
        change.onCacheThread ? thread.Run(change.turnOff) : change.turnOff();
        EXPECT_FALSE(serves()) << change.name;
        change.onCacheThread ? thread.Run(change.turnOn) : change.turnOn();
        EXPECT_TRUE(serves()) << change.name;
    }
    // With small blocks off the thread's requests are general blocks, though its cache holds one.
    heap.SetSmallBlocksEnabled(false);
    const bool pooledWhileOff = smallRequestIsPooled();
    heap.SetSmallBlocksEnabled(true);
    EXPECT_FALSE(pooledWhileOff);
    EXPECT_TRUE(smallRequestIsPooled());
}

// A hint or a kind leaves the cache serving (pushing one only stores the entry), yet the requests made
// under it pass the cache by.
TEST(ThreadBlockCache, ARequestUnderAHintOrAKindDoesNotTakeTheCachedBlock)
{
    if (Memory::UsesSystemAllocator())
        GTEST_SKIP() << "plain requests go to the system allocator in this build";
    BlockHeap other(1 << 16);
    RegisteredHeap registered(5, &other.heap());
    const struct
    {
        const char* name;
        std::function<void()> push;
        std::function<void()> pop;
    } changes[] = {
        {"a hint", [] { Memory::PushHeapHint(5, Memory::DefaultHeapId); }, [] { Memory::PopHeapHint(); }},
        {"a kind", [] { Memory::PushAllocationKind(Memory::AllocationKindTop); }, [] { Memory::PopAllocationKind(); }},
    };
    ThreadWithCache thread;
    for (const auto& change : changes)
        thread.Run([&] {
            char* cached = new char[24];
            delete[] cached;
            change.push();
            char* routed = new char[24];
            change.pop();
            char* again = new char[24];
            EXPECT_NE(routed, cached) << change.name;
            EXPECT_EQ(again, cached) << change.name;
            delete[] routed;
            delete[] again;
        });
}
} // namespace
