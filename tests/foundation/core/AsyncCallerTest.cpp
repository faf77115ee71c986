/*
 * Runs AsyncCaller with calls whose end the test decides: each gated call blocks on a semaphore
 * until the test releases it, then records its argument and thread name. This makes "still
 * running" a state the tests can hold while they try a second call, a replacement, a stop or a
 * destruction. Where the caller itself blocks, the gate has to be opened from elsewhere, by a
 * helper thread or by the report of a long wait.
 */
#include "foundation/core/AsyncCaller.h"
#include "foundation/core/Semaphore.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HangingWork.h"
#include "tests/support/HeldUntilReport.h"

#include <gmock/gmock.h>

#include <atomic>
#include <memory>
#include <pthread.h>
#include <string>
#include <thread>

using ::testing::ElementsAre;

namespace
{
struct Call
{
    // The counter is raised last, so a test that has seen it go up can read the name and argument
    // without a race.
    void Gated(void* argument)
    {
        gate.Wait();
        // Linux thread names hold 15 characters and a terminator, so "AsyncCaller Thread" reads
        // back as "AsyncCaller Thr".
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        osName = name;
        lastArgument = argument;
        finished.fetch_add(1);
    }

    // Starts closed. Each Release lets one call through, and a Release made before the call starts
    // is kept for it.
    Semaphore gate{0};
    std::string osName;
    void* lastArgument = nullptr;
    std::atomic<int> finished{0};
};

// Spins without a time limit, so the gate must have been released before this is called.
void WaitUntilIdle(AsyncCaller& caller)
{
    while (!caller.IsIdle())
        std::this_thread::yield();
}
} // namespace

TEST(AsyncCaller, OneCallAtATime)
{
    Call call;
    AsyncCaller caller;
    EXPECT_TRUE(caller.IsIdle()) << "never ran";

    int first = 1;
    int second = 2;
    Thread* thread = caller.Call(AsyncCall(&call, &Call::Gated), &first);
    ASSERT_NE(thread, nullptr);
    EXPECT_STREQ(thread->GetName().GetCString(), "AsyncCaller Thread");
    // The refused call never runs: the count of one and the first argument checked below show that
    // it left no trace.
    EXPECT_EQ(caller.Call(AsyncCall(&call, &Call::Gated), &second), nullptr) << "refused while running";
    EXPECT_FALSE(caller.IsIdle());

    call.gate.Release();
    WaitUntilIdle(caller);
    EXPECT_EQ(call.finished.load(), 1);
    EXPECT_EQ(call.lastArgument, &first);
    EXPECT_EQ(call.osName, "AsyncCaller Thr");

    // Opened in advance, so the second call passes the gate without waiting.
    call.gate.Release();
    ASSERT_NE(caller.Call(AsyncCall(&call, &Call::Gated), &second), nullptr);
    WaitUntilIdle(caller);
    EXPECT_EQ(call.finished.load(), 2);
    EXPECT_EQ(call.lastArgument, &second);
}

TEST(AsyncCaller, ReplacingFormWaitsForTheRunningCallAndStartsTheNewOne)
{
    Call call;
    AsyncCaller caller;
    int first = 1;
    int second = 2;
    ASSERT_NE(caller.Call(AsyncCall(&call, &Call::Gated), &first), nullptr);
    // The running call cannot see the stop request; it ends when its gate opens.
    std::thread opener([&call] {
        call.gate.Release();
    });
    // Blocks until the first call has ended, which is why another thread has to open the gate.
    Thread* thread = caller.Call(AsyncCall(&call, &Call::Gated), &second, AsyncCaller::ReplaceRunning{});
    opener.join();
    ASSERT_NE(thread, nullptr);
    // The new call is already started but stands at the closed gate, so the count and the argument
    // are still those of the first call.
    EXPECT_EQ(call.finished.load(), 1) << "the first call ended before the second started";
    EXPECT_EQ(call.lastArgument, &first);
    EXPECT_EQ(thread->GetStackSize(), AsyncCaller::REPLACING_STACK_SIZE);

    call.gate.Release();
    WaitUntilIdle(caller);
    EXPECT_EQ(call.finished.load(), 2);
    EXPECT_EQ(call.lastArgument, &second);
}

TEST(AsyncCaller, ThreadsCarryTheCallersName)
{
    Call call;
    call.gate.Release();
    AsyncCaller caller(String("MiniGame Async Caller"));
    Thread* thread = caller.Call(AsyncCall(&call, &Call::Gated), nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_STREQ(thread->GetName().GetCString(), "MiniGame Async Caller");
    EXPECT_EQ(thread->GetStackSize(), AsyncCaller::STACK_SIZE);
    WaitUntilIdle(caller);
    EXPECT_EQ(call.osName, "MiniGame Async ");
}

TEST(AsyncCaller, DestroyingTheCallerWaitsForARunningCall)
{
    Call call;
    auto* caller = new AsyncCaller();
    ASSERT_NE(caller->Call(AsyncCall(&call, &Call::Gated), nullptr), nullptr);
    std::thread opener([&] { call.gate.Release(); });
    // The destructor waits for the gated call, so without the opener thread this line would never
    // return.
    delete caller;
    opener.join();
    EXPECT_EQ(call.finished.load(), 1);
}

TEST(AsyncCaller, StopWaitsForTheCallAndLeavesTheCallerIdle)
{
    Call call;
    AsyncCaller caller;
    ASSERT_NE(caller.Call(AsyncCall(&call, &Call::Gated), nullptr), nullptr);
    std::thread opener([&] { call.gate.Release(); });
    // Either order works: if the gate opens first, Stop finds the call finished or finishing;
    // otherwise it waits for it.
    caller.Stop();
    opener.join();
    EXPECT_EQ(call.finished.load(), 1);
    EXPECT_TRUE(caller.IsIdle());
}

TEST(AsyncCaller, InlineModeCompletesTheCallInCall)
{
    ScopedThreadingMode inlineRuns(ThreadingMode::Inline);
    Call call;
    // Inline mode runs the call on this very thread, so a gate still closed at that point would
    // block the test forever.
    call.gate.Release();
    AsyncCaller caller;
    EXPECT_NE(caller.Call(AsyncCall(&call, &Call::Gated), nullptr), nullptr);
    EXPECT_EQ(call.finished.load(), 1);
    EXPECT_TRUE(caller.IsIdle());
}

// The call uses its owner's objects, which go once the caller has stopped: a long call is reported
// once at the limit and waited for, by Stop and by the destructor alike.
TEST(AsyncCaller, StoppingWaitsForALongCallAndReportsItOnce)
{
    // A limit of 5 ms makes the wait count as long almost at once; the number appears again in the
    // expected message.
    ScopedWaitLimit limit(5);
    for (const bool byDestructor : {false, true})
    {
        CapturedLog log;
        Call call;
        auto caller = std::make_unique<AsyncCaller>(String("Outfit Loader"));
        ASSERT_NE(caller->Call(AsyncCall(&call, &Call::Gated), nullptr), nullptr);
        {
            // Matches a give-up of the thread too, so that a stop that does not wait fails fast.
            const HeldUntilReport held(log, "<Outfit Loader>", [] {}, [&] { call.gate.Release(); });
            if (byDestructor)
                caller.reset();
            else
                caller->Stop();
            EXPECT_EQ(call.finished.load(), 1) << "returned before the call";
        }
        // After the destructor's round the pointer is null, so only the round with Stop can ask
        // the caller for its state.
        if (!byDestructor)
        {
            EXPECT_TRUE(caller->IsIdle());
            EXPECT_TRUE(caller->LastCallReturned());
        }
        // ElementsAre accepts exactly this one message, so a repeated report would fail the test.
        EXPECT_THAT(log.Messages(),
                    ElementsAre("AsyncCaller <Outfit Loader>: the running call: still waiting after 5 ms\n"))
            << (byDestructor ? "destructor" : "Stop");
    }
}

TEST(AsyncCaller, ACallWhoseThreadEndsWithoutReturningLeavesTheCallerIdleAndSaysSo)
{
    ScopedWaitLimit limit(10000);
    HangingJob job(true);
    AsyncCaller caller;
    ASSERT_NE(caller.Call(AsyncCall(&job, &HangingJob::Run), nullptr), nullptr);
    BoundedWait idle("AsyncCallerTest: the caller");
    ASSERT_TRUE(idle.Until([&] { return caller.IsIdle(); }));
    // Being idle only says that the thread is gone; this flag tells a call that returned from one
    // whose thread ended midway.
    EXPECT_FALSE(caller.LastCallReturned());

    // An ordinary call afterwards shows that the caller can be used again and that the flag
    // describes the latest call.
    Call call;
    call.gate.Release();
    ASSERT_NE(caller.Call(AsyncCall(&call, &Call::Gated), nullptr), nullptr);
    BoundedWait second("AsyncCallerTest: the second call");
    ASSERT_TRUE(second.Until([&] { return caller.IsIdle(); }));
    EXPECT_TRUE(caller.LastCallReturned());
}
