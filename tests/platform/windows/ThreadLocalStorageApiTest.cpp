/*
 * Gives one storage slot different values on two threads and expects neither to see the other's.
 */
#include "platform/windows/ThreadLocalStorageApi.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ThreadLocalStorageApi, EachThreadSeesItsOwnValueStartingAtNull)
{
    const std::uint32_t slot = TlsAlloc();
    ASSERT_NE(slot, TLS_OUT_OF_INDEXES);

    int mine = 1;
    int theirs = 2;
    ASSERT_TRUE(TlsSetValue(slot, &mine));

    // Starts as non-null, so the null expected later must have come from TlsGetValue and not from
    // the initial value.
    void* seenAtStart = &mine;
    void* seenAfterSet = nullptr;
    std::thread([&] {
        seenAtStart = TlsGetValue(slot);
        TlsSetValue(slot, &theirs);
        seenAfterSet = TlsGetValue(slot);
    }).join();

    EXPECT_EQ(seenAtStart, nullptr);
    EXPECT_EQ(seenAfterSet, &theirs);
    EXPECT_EQ(TlsGetValue(slot), &mine);
    EXPECT_TRUE(TlsFree(slot));
}
