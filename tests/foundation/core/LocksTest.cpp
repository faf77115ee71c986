/*
 * Runs one reentrancy and exclusion test against two lock types through their common base, then
 * pins down how a mutex reports an owner that ended, and how a semaphore counts, blocks and
 * closes. The semaphore's constructor argument also sets its ceiling: built with 0 it keeps one
 * count, with 1 it keeps two, and further releases are lost.
 */
#include "foundation/core/CriticalSection.h"
#include "foundation/core/Mutex.h"
#include "foundation/core/Semaphore.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
// The test parameter selects the lock: 0 for the critical section, 1 for the mutex.
class Locks : public ::testing::TestWithParam<int>
{
protected:
    std::unique_ptr<SynchronizationPrimitive> MakeLock() const
    {
        if (GetParam() == 0)
            return std::make_unique<CriticalSection>();
        return std::make_unique<Mutex>();
    }
};
} // namespace

TEST_P(Locks, AreReentrantAndSerialiseThreads)
{
    std::unique_ptr<SynchronizationPrimitive> lock = MakeLock();
    ASSERT_TRUE(lock->Lock());
    // The owner may lock again without blocking, but each Lock needs its own Unlock, or the
    // threads below would wait forever.
    ASSERT_TRUE(lock->Lock());
    lock->Unlock();
    lock->Unlock();

    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 5000; ++i)
        {
            if (lock->Lock())
            {
                // The counter is a plain int, so only the lock prevents lost increments. A failed
                // Lock skips its increment and also shows up as a total below 10000.
                ++counter;
                lock->Unlock();
            }
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 10000);
}

INSTANTIATE_TEST_SUITE_P(CriticalSectionAndMutex, Locks, ::testing::Values(0, 1));

TEST(Mutex, LockFailsOnceWhenItsOwnerEndedWithoutUnlocking)
{
    Mutex mutex;
    std::thread([&] { mutex.Lock(); }).join();
    // Windows hands an abandoned mutex to the next waiter, so this thread owns it although Lock
    // answers false, and has to unlock it.
    EXPECT_FALSE(mutex.Lock());
    mutex.Unlock();
    EXPECT_TRUE(mutex.Lock());
    mutex.Unlock();
}

TEST(Semaphore, TwoReleasesOfAZeroSemaphoreLeaveOneCount)
{
    Semaphore semaphore(0);
    EXPECT_FALSE(semaphore.TryWait());
    semaphore.Release();
    semaphore.Release();
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TryWait());
}

TEST(Semaphore, InitialCountOneHoldsTwo)
{
    Semaphore semaphore(1);
    semaphore.Release();
    semaphore.Release();
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TryWait());
}

TEST(Semaphore, WaitReturnsAfterARelease)
{
    Semaphore semaphore(0);
    std::thread releaser([&] { semaphore.Release(); });
    // Either order works: a release that comes first leaves a count for Wait to take.
    semaphore.Wait();
    releaser.join();
    EXPECT_FALSE(semaphore.TryWait());
}

TEST(Semaphore, BlockedWaitersAreWokenByEveryRelease)
{
    // Without spinning nearly every wait below blocks in the system object, so a release that fails
    // to wake a blocked waiter hangs the ping-pong.
    constexpr int kRounds = 2000;
    // Both start at zero, so the two threads strictly alternate. At most one count is pending on
    // either semaphore, so the ceiling of one loses no release.
    Semaphore ping(0);
    Semaphore pong(0);
    std::thread partner([&] {
        for (int round = 0; round < kRounds; ++round)
        {
            ping.Wait(0);
            pong.Release();
        }
    });
    for (int round = 0; round < kRounds; ++round)
    {
        ping.Release();
        pong.Wait(0);
    }
    partner.join();
    EXPECT_FALSE(ping.TryWait());
    EXPECT_FALSE(pong.TryWait());
}

TEST(Semaphore, ClosedSemaphoreNeverGrants)
{
    Semaphore semaphore(1);
    semaphore.Close();
    EXPECT_FALSE(semaphore.TryWait());
    semaphore.Close(); // closing twice is harmless
}
