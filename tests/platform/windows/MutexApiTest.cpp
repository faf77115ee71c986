/*
 * Follows a mutex through nested ownership, release, abandonment and creation in the owned state.
 * Ownership belongs to a thread, so the outside view comes from a helper that tries the mutex on a
 * thread of its own.
 */
#include "platform/windows/MutexApi.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Waits with a timeout of 0, so it answers at once instead of blocking. If the wait took the
// mutex, the helper releases it on the same thread; otherwise its end would leave the mutex
// abandoned and change later results.
std::uint32_t WaitFromOtherThread(HANDLE mutex)
{
    std::uint32_t result = 0;
    std::thread([&] {
        result = WaitForSingleObject(mutex, 0);
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED)
            ReleaseMutex(mutex);
    }).join();
    return result;
}
} // namespace

TEST(MutexApi, OwnerReentersAndOthersTimeOutUntilReleasedAsOften)
{
    HANDLE mutex = CreateMutexA(false);
    ASSERT_NE(mutex, nullptr);

    EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitFromOtherThread(mutex), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitFromOtherThread(mutex), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitFromOtherThread(mutex), WAIT_OBJECT_0);

    EXPECT_FALSE(ReleaseMutex(mutex)) << "not owned";
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
    EXPECT_TRUE(CloseHandle(mutex));
}

TEST(MutexApi, MutexLeftHeldByAnEndedThreadIsAbandoned)
{
    HANDLE mutex = CreateMutexA(false);
    std::thread([&] { WaitForSingleObject(mutex, INFINITE); }).join();

    // An abandoned mutex still passes to the waiter, which is why a release follows. The next wait
    // gives the ordinary result, because the abandonment is reported once.
    EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_ABANDONED);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

TEST(MutexApi, InitiallyOwnedMutexBelongsToItsCreator)
{
    HANDLE mutex = CreateMutexA(true);
    EXPECT_EQ(WaitFromOtherThread(mutex), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    CloseHandle(mutex);
}
