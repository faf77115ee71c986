/*
 * Exercises the critical section calls from an owning thread and from short-lived helper threads,
 * first for re-entry and then as a lock around a shared counter.
 */
#include "platform/windows/CriticalSectionApi.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CriticalSectionApi, OwnerReentersAndOthersWaitUntilFullyLeft)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);

    EnterCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section)); // re-entry by the owner

    bool otherGotIn = true;
    // The attempt needs another thread, because the owner would simply re-enter. Joining at once
    // makes the result readable on the next line.
    std::thread([&] { otherGotIn = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(otherGotIn);

    // Two entries need two leaves; this one takes the hold from 2 to 1.
    LeaveCriticalSection(&section);
    std::thread([&] { otherGotIn = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(otherGotIn) << "still held once";

    LeaveCriticalSection(&section);
    std::thread([&] {
        otherGotIn = TryEnterCriticalSection(&section);
        // The helper must leave what it entered before it ends, or the section would still be held
        // when it is deleted.
        if (otherGotIn)
            LeaveCriticalSection(&section);
    }).join();
    EXPECT_TRUE(otherGotIn);
    DeleteCriticalSection(&section);
}

TEST(CriticalSectionApi, SerialisesConcurrentUpdates)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 10000; ++i)
        {
            EnterCriticalSection(&section);
            ++counter;
            LeaveCriticalSection(&section);
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
    DeleteCriticalSection(&section);
}
