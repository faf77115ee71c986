/*
 * Checks a semaphore's count against its maximum, the counts refused at creation, and a blocking
 * wait that a release from another thread ends.
 */
#include "platform/windows/SemaphoreApi.h"

#include <gtest/gtest.h>

#include <thread>

TEST(SemaphoreApi, CountNeverPassesTheMaximum)
{
    HANDLE semaphore = CreateSemaphoreA(0, 1);
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);

    std::int32_t previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(previous, 0);
    // The count is already 1, the maximum, so this release fails and adds nothing.
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);

    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT) << "the second release was lost";
    CloseHandle(semaphore);
}

TEST(SemaphoreApi, RejectsImpossibleCounts)
{
    // Refused in turn: a start above the maximum, a negative start, and a maximum of zero.
    EXPECT_EQ(CreateSemaphoreA(2, 1), nullptr);
    EXPECT_EQ(CreateSemaphoreA(-1, 1), nullptr);
    EXPECT_EQ(CreateSemaphoreA(0, 0), nullptr);
}

TEST(SemaphoreApi, InfiniteWaitEndsWithARelease)
{
    HANDLE semaphore = CreateSemaphoreA(0, 1);
    std::uint32_t result = WAIT_FAILED;
    std::thread waiter([&] { result = WaitForSingleObject(semaphore, INFINITE); });
    // The order of the two threads does not matter: a release that comes first leaves the count at
    // 1 for the wait to take.
    ReleaseSemaphore(semaphore, 1, nullptr);
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    CloseHandle(semaphore);
}
