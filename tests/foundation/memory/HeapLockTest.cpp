/*
 * Checks that a heap lock can be taken again by its owner, is released only after as many unlocks
 * as locks, and keeps a counter exact under contention.
 */
#include "foundation/memory/HeapLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
TEST(HeapLock, ItsOwnerReentersAndAnotherThreadGetsItOnlyOnceTheOwnerLetGoAsOftenAsItTookIt)
{
    HeapLock lock;
    std::atomic<bool> trying{false};
    std::atomic<bool> letGo{false};
    bool sawLetGo = false;
    lock.Lock();
    lock.Lock();
    std::thread other([&] {
        trying = true;
        lock.Lock();
        // Read while holding the lock: false here would mean that the first of the owner's two
        // unlocks had already released it.
        sawLetGo = letGo.load();
        lock.Unlock();
    });
    while (!trying.load())
        std::this_thread::yield();
    lock.Unlock();
    letGo = true;
    lock.Unlock();
    other.join();
    EXPECT_TRUE(sawLetGo);
}

TEST(HeapLock, ThreadsThatQueueForItAllGetItInTurn)
{
    constexpr int ThreadCount = 4;
    constexpr int TurnsPerThread = 20000;
    HeapLock lock;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < ThreadCount; ++thread)
        threads.emplace_back([&] {
            for (int turn = 0; turn < TurnsPerThread; ++turn)
            {
                lock.Lock();
                // The counter is a plain int, so overlapping turns could lose increments and miss
                // 80,000.
                ++counter;
                lock.Unlock();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, ThreadCount * TurnsPerThread);
}
} // namespace
