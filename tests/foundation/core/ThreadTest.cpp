/*
 * Runs Thread through starting, joining, restarting, closing and destruction, along with priority,
 * inline mode and entries that never return. A test binds a method of ThreadProbe or HangingJob
 * into a ThreadEntry, lets it run, and compares what the entry saw with what the Thread object
 * reports. The probe's plain fields are written by the entry and read by the test once the run is
 * over, while its atomics and semaphore carry signals between two live threads. Waiting on the
 * semaphore before acting ensures that the entry is really running and not merely created.
 */
#include "foundation/core/Semaphore.h"
#include "foundation/core/Thread.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/ThreadMemoryContext.h"
#include "platform/windows/ThreadApi.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HangingWork.h"

#include <gmock/gmock.h>

#include <atomic>
#include <memory>
#include <pthread.h>
#include <string>
#include <thread>

using ::testing::ElementsAre;

namespace
{
// An entry that records where it ran, then either returns or runs until it is told to stop.
struct ThreadProbe
{
    // The fields written here are not atomic, so a test may read them only after a successful Join
    // or an inline Start.
    unsigned int Record(ThreadArgument const& argument)
    {
        // A thread name takes up to 16 bytes with its terminator; a smaller buffer could make the
        // call fail and leave the name empty.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        osName = name;
        thread = argument.thread;
        // Sampled inside the entry because the flag is down again by the time Join has returned.
        sawRunning = argument.thread->IsRunning();
        userArgument = argument.argument;
        threadId = GetCurrentThreadId();
        memoryInitialised = Memory::IsThreadInitialised();
        heap = Memory::GetCurrentHeap();
        kind = Memory::GetAllocationKind();
        stackBudget = Memory::GetThreadStackBudget();
        return 7;
    }

    unsigned int RunUntilStopped(ThreadArgument const& argument)
    {
        // Counted before the release, so a test that has waited on the semaphore already sees this
        // run in the count.
        ++runs;
        started.Release();
        // Leaves when the running flag goes down. A run begun through Create would leave at once,
        // since Create does not raise that flag.
        while (argument.thread->IsRunning())
            std::this_thread::yield();
        // Comes after the loop, so a raised count proves that the entry left by itself.
        finishedRuns.fetch_add(1);
        return 0;
    }

    // Ignores the stop signal until the test lets it go.
    unsigned int RunUntilLetGo(ThreadArgument const&)
    {
        started.Release();
        while (!letGo.load())
            std::this_thread::yield();
        finishedRuns.fetch_add(1);
        return 0;
    }

    std::string osName;
    Thread* thread = nullptr;
    bool sawRunning = false;
    void* userArgument = nullptr;
    std::uint32_t threadId = 0;
    bool memoryInitialised = false;
    int heap = -1;
    // Starts at -1 so that the expected 0 can only come from Record, not from an untouched probe.
    int kind = -1;
    std::size_t stackBudget = 0;

    std::atomic<int> runs{0};
    std::atomic<int> finishedRuns{0};
    std::atomic<bool> letGo{false};
    // Gains one count per run, so a test that restarts the thread has to wait once for each run.
    Semaphore started{0};
};
} // namespace

TEST(Thread, RunsTheEntryOnANamedThreadWithItsArgument)
{
    ThreadProbe probe;
    int argument = 0;
    // This constructor starts the entry itself, so Join follows without a Start. The name has 18
    // characters: the object keeps them all, the system only the first 15.
    Thread thread(ThreadEntry(&probe, &ThreadProbe::Record), &argument, 0, Thread::DEFAULT_STACK_SIZE, 1,
                  String("AssetLoader Thread"));
    ASSERT_TRUE(thread.Join());

    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(probe.thread, &thread);
    EXPECT_EQ(probe.userArgument, &argument);
    EXPECT_EQ(probe.osName, "AssetLoader Thr"); // the system keeps 15 characters
    EXPECT_STREQ(thread.GetName().GetCString(), "AssetLoader Thread");
    EXPECT_EQ(probe.threadId, thread.GetThreadId());
    EXPECT_NE(probe.threadId, GetCurrentThreadId());
    EXPECT_EQ(thread.GetOption(), 1);
}

TEST(Thread, StartsWithItsOwnMemoryContextOnTheDefaultHeap)
{
    ThreadProbe probe;
    // Requests 64 KB, a quarter of the 256 KB checked below, to show that a small request is
    // raised.
    Thread thread(ThreadEntry(&probe, &ThreadProbe::Record), nullptr, 0, 64 * 1024, 0, String("Loader"));
    ASSERT_TRUE(thread.Join());

    EXPECT_TRUE(probe.memoryInitialised);
    EXPECT_EQ(probe.heap, Memory::DefaultHeapId);
    EXPECT_EQ(probe.kind, 0);
    EXPECT_GE(probe.stackBudget, 256u * 1024u); // every engine thread gets at least 256 KB
}

TEST(Thread, JoinWithoutAThreadFails)
{
    Thread thread(String("Startup"));
    // A Thread built from a name alone has nothing to wait for, and Join reports that as false.
    EXPECT_FALSE(thread.Join());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, ClosingARunningThreadStopsItAndWaitsInsteadOfKillingIt)
{
    ThreadProbe probe;
    CapturedLog log;
    {
        // Nothing calls Stop in this scope: the destructor has to lower the running flag, or the
        // entry would loop on.
        Thread thread(String("Loader"));
        ASSERT_TRUE(thread.Start(ThreadEntry(&probe, &ThreadProbe::RunUntilStopped), nullptr));
        probe.started.Wait();
    }
    EXPECT_EQ(probe.finishedRuns.load(), 1) << "the entry left on its own before the thread object went";
    EXPECT_THAT(log.Messages(),
                ElementsAre("Thread <Loader> was still alive upon call to Thread::Close. Waiting for it to stop!"));
}

TEST(Thread, RestartEndsThePreviousRunFirst)
{
    ThreadProbe probe;
    CapturedLog log;
    Thread thread(String("SaveData Thread"));
    ASSERT_TRUE(thread.Start(ThreadEntry(&probe, &ThreadProbe::RunUntilStopped), nullptr));
    probe.started.Wait();

    // Started again without a Stop. The first run must be over when this returns, which is why the
    // count is checked before any further wait.
    ASSERT_TRUE(thread.Start(ThreadEntry(&probe, &ThreadProbe::RunUntilStopped), nullptr));
    EXPECT_EQ(probe.finishedRuns.load(), 1);
    // Takes the second run's release; without it the second run might not have been counted yet.
    probe.started.Wait();
    EXPECT_EQ(probe.runs.load(), 2);
    EXPECT_TRUE(thread.IsRunning());

    thread.Stop();
    EXPECT_TRUE(thread.Join());
    EXPECT_EQ(probe.finishedRuns.load(), 2);
    // The single message comes from the restart; Stop followed by Join logs nothing.
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(Thread, CreateRunsTheLastEntryAgainWithoutSettingTheRunningFlag)
{
    ThreadProbe probe;
    int argument = 0;
    Thread thread(ThreadEntry(&probe, &ThreadProbe::Record), &argument, 0, Thread::DEFAULT_STACK_SIZE, 0, String("Startup"));
    ASSERT_TRUE(thread.Join());
    EXPECT_TRUE(probe.sawRunning);

    thread.SetReserved(5);
    // Cleared so that the check below proves Create passed the stored argument to the entry a
    // second time.
    probe.userArgument = nullptr;
    ASSERT_TRUE(thread.Create());
    ASSERT_TRUE(thread.Join());
    EXPECT_FALSE(probe.sawRunning);
    EXPECT_EQ(probe.userArgument, &argument);
    EXPECT_TRUE(probe.memoryInitialised);
    EXPECT_EQ(thread.GetReserved(), 5) << "only Start clears the reserved word";

    ASSERT_TRUE(thread.Start(ThreadEntry(&probe, &ThreadProbe::Record), &argument));
    ASSERT_TRUE(thread.Join());
    EXPECT_EQ(thread.GetReserved(), 0);
}

TEST(Thread, PriorityIsAppliedWhileRunningAndKeptAfterwards)
{
    ThreadProbe probe;
    Thread thread(-1, 0x20000, 0, String("Loader"));
    EXPECT_EQ(thread.GetPriority(), -1);
    ASSERT_TRUE(thread.Start(ThreadEntry(&probe, &ThreadProbe::RunUntilStopped), nullptr));
    probe.started.Wait();
    EXPECT_EQ(thread.GetPriority(), -1);
    thread.SetPriority(2);
    EXPECT_EQ(thread.GetPriority(), 2);

    // Must precede Join, because the entry loops until the flag goes down.
    thread.Stop();
    thread.Join();
    EXPECT_EQ(thread.GetPriority(), 2) << "an ended thread reports the last stored value";
}

TEST(Thread, InlineModeRunsTheEntryOnTheCallingThread)
{
    ScopedThreadingMode inlineRuns(ThreadingMode::Inline);
    ThreadProbe probe;
    Thread thread(String("IntroLogo Loader"));
    ASSERT_TRUE(thread.Start(ThreadEntry(&probe, &ThreadProbe::Record), nullptr));
    // No Join is needed: the entry has finished on this very thread when Start returns.
    EXPECT_EQ(probe.threadId, GetCurrentThreadId());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, JoinAndCloseGiveUpOnAnEntryThatHangsAndTheThreadIsLeftBehind)
{
    CapturedLog log;
    ScopedWaitLimit limit(5);
    HangingJob entry(false);
    auto* thread = new Thread(String("Loader"));
    ASSERT_TRUE(thread->Start(ThreadEntry(&entry, &HangingJob::Enter), nullptr));
    entry.WaitUntilStarted();
    // The entry does not end, so Join returns false after the 5 ms limit and logs the first of the
    // two messages.
    EXPECT_FALSE(thread->Join());
    Thread::Delete(thread); // not waited for again
    EXPECT_EQ(thread, nullptr);
    EXPECT_THAT(log.Messages(),
                ElementsAre("Thread <Loader>: gave up waiting after 5 ms\n",
                            "Thread <Loader> was still alive upon call to Thread::Close. Waiting for it to stop!"));
}

// The entry runs on its thread object: destroying the object waits for an entry that takes long, past the
// wait limit, rather than free the object under it.
TEST(Thread, DestroyingTheThreadWaitsForItsEntryHoweverLongItTakes)
{
    CapturedLog log;
    ScopedWaitLimit limit(5);
    ThreadProbe probe;
    auto thread = std::make_unique<Thread>(String("Loader"));
    ASSERT_TRUE(thread->Start(ThreadEntry(&probe, &ThreadProbe::RunUntilLetGo), nullptr));
    probe.started.Wait();

    std::atomic<bool> destroyed{false};
    // The reset blocks until the entry ends, so it runs on a second thread and leaves this one
    // free to let the entry go.
    std::thread owner([&] {
        thread.reset();
        destroyed.store(true);
    });
    // Also watches the destroyed flag: if the object went too early no message might come, and the
    // loop would spin for ever instead of failing below.
    while (!destroyed.load() && !log.Contains("Thread <Loader>: still waiting after 5 ms\n"))
        std::this_thread::yield();
    EXPECT_FALSE(destroyed.load()) << "the object went while its entry still ran";
    // Has to come before owner.join(), which would otherwise wait for an entry that nobody
    // releases.
    probe.letGo.store(true);
    owner.join();
    EXPECT_EQ(probe.finishedRuns.load(), 1);
    EXPECT_THAT(log.Messages(),
                ElementsAre("Thread <Loader> was still alive upon call to Thread::Close. Waiting for it to stop!",
                            "Thread <Loader>: still waiting after 5 ms\n"));
}

TEST(Thread, AnEntryThatEndsItsThreadWithoutReturningEndsTheRun)
{
    ScopedWaitLimit limit(10000);
    HangingJob entry(true);
    Thread thread(String("Loader"));
    ASSERT_TRUE(thread.Start(ThreadEntry(&entry, &HangingJob::Enter), nullptr));
    // Succeeds because the thread's end is noticed; running into the 10 s limit would give false.
    EXPECT_TRUE(thread.Join());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(thread.Close());
}
