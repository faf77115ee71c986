/*
 * Starts threads through the API and compares what they see of themselves with what the creator
 * asked for and was told. In the first test a semaphore holds the thread at a known point, so its
 * running and finished states can both be checked without relying on timing. The others cover
 * stack size rounding, priority, ideal processor and null handles.
 */
#include "platform/windows/SemaphoreApi.h"
#include "platform/windows/ThreadApi.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <string>

namespace
{
// Shared between a test and its thread: the test fills in proceed before the start, and the thread
// writes the rest.
struct Observed
{
    std::string name;
    std::size_t stackSize = 0;
    std::uint32_t id = 0;
    HANDLE proceed = nullptr;
};

unsigned int Observe(void* argument)
{
    auto* observed = static_cast<Observed*>(argument);
    // Room for the 15 characters Linux keeps of a thread name, plus the terminating zero.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    observed->name = name;
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &observed->stackSize);
    pthread_attr_destroy(&attributes);
    observed->id = GetCurrentThreadId();
    // The fields above are written before this wait, and the thread cannot return its exit code
    // until the semaphore lets it through.
    WaitForSingleObject(observed->proceed, INFINITE);
    return 42;
}
} // namespace

TEST(ThreadApi, ThreadRunsNamedWithAtLeastTheMinimumStackAndReportsItsExit)
{
    Observed observed;
    observed.proceed = CreateSemaphoreA(0, 1);
    std::uint32_t id = 0;
    HANDLE thread = BeginThread(0x10000, &Observe, &observed, "AsyncTaskDispatcher<-1>", &id);
    ASSERT_NE(thread, nullptr);

    std::uint32_t exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &exitCode));
    // Certain to hold, because the semaphore starts at 0 and the thread cannot have got past its
    // wait.
    EXPECT_EQ(exitCode, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);

    ReleaseSemaphore(observed.proceed, 1, nullptr);
    // Waiting for the thread's end also makes its writes to observed visible, so the fields are
    // read after this.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(thread, &exitCode));
    EXPECT_EQ(exitCode, 42u);

    EXPECT_EQ(observed.name, "AsyncTaskDispat"); // the system keeps 15 characters
    EXPECT_GE(observed.stackSize, MINIMUM_THREAD_STACK_SIZE);
    EXPECT_EQ(observed.id, id);
    EXPECT_NE(id, GetCurrentThreadId());
    CloseHandle(thread);
    CloseHandle(observed.proceed);
}

TEST(ThreadApi, StackSizesAreRaisedToTheMinimumAndKeptAboveIt)
{
    EXPECT_EQ(EffectiveThreadStackSize(0), MINIMUM_THREAD_STACK_SIZE);
    // 0x20000 is still below the minimum and is raised; 0x100000 below is not, and comes back
    // unchanged.
    EXPECT_EQ(EffectiveThreadStackSize(0x20000), MINIMUM_THREAD_STACK_SIZE);
    EXPECT_EQ(EffectiveThreadStackSize(0x100000), 0x100000u);
}

TEST(ThreadApi, PriorityAndIdealProcessorAreKept)
{
    Observed observed;
    observed.proceed = CreateSemaphoreA(1, 1);
    HANDLE thread = BeginThread(0, &Observe, &observed, "Loader", nullptr);
    EXPECT_EQ(GetThreadPriority(thread), 0);
    EXPECT_TRUE(SetThreadPriority(thread, -1));
    EXPECT_EQ(GetThreadPriority(thread), -1);
    // The call answers the previous processor: 0 at first, then the 3 set here.
    EXPECT_EQ(SetThreadIdealProcessor(thread, 3), 0u);
    EXPECT_EQ(SetThreadIdealProcessor(thread, 1), 3u);
    CloseHandle(thread);

    EXPECT_EQ(GetThreadPriority(nullptr), THREAD_PRIORITY_ERROR_RETURN);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseHandle(observed.proceed);
}
