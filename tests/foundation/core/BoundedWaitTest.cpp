/*
 * Checks the two kinds of wait that share one time limit: BoundedWait gives up when it is reached,
 * UnboundedWait reports and keeps waiting. Each is tried on a Semaphore, on a Windows handle and
 * on a polled condition, with a CapturedLog to show that one wait writes at most one message.
 * ScopedWaitLimit shortens the limit for its block, and a WaitHistory carries the fact of having
 * given up from one BoundedWait to the next.
 */
#include "foundation/core/BoundedWait.h"

#include "foundation/core/Semaphore.h"
#include "foundation/core/UnboundedWait.h"
#include "platform/windows/ManualClock.h"
#include "platform/windows/SemaphoreApi.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeldUntilReport.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <functional>

using ::testing::ElementsAre;

namespace
{
// Short, because the tests sit through it in full; it reappears as the \"5 ms\" of the expected
// messages.
constexpr std::uint32_t kNeverComingLimit = 5;

// One form of wait against something that never comes.
struct NeverComing
{
    const char* form;
    std::function<bool(BoundedWait& wait)> wait;
};

// Nothing releases or signals these two, so a wait on them can end only by giving up. As globals
// they can be used by lambdas without a capture.
Semaphore g_neverReleased{0};
HANDLE g_neverSignalled = CreateSemaphoreA(0, 1);
} // namespace

TEST(BoundedWait, EveryFormGivesUpAtTheLimitAndReportsOnce)
{
    const NeverComing forms[] = {
        {"semaphore", [](BoundedWait& wait) { return wait.For(g_neverReleased); }},
        {"object", [](BoundedWait& wait) { return wait.For(g_neverSignalled); }},
        {"poll", [](BoundedWait& wait) { return wait.Until([] { return false; }); }},
        {"frames", [](BoundedWait& wait) {
             // The caller runs the loop here and only asks whether time is up, so HasExpired has
             // to write the report itself.
             while (!wait.HasExpired())
             {
             }
             return false;
         }},
    };
    ScopedWaitLimit limit(kNeverComingLimit);
    for (const NeverComing& form : forms)
    {
        // A new log for each form, so one form's message cannot stand in for another's.
        CapturedLog log;
        BoundedWait wait("Loader: the level");
        EXPECT_FALSE(form.wait(wait)) << form.form;
        // The second call goes to the same BoundedWait, and the log check below shows that it adds
        // no second message.
        EXPECT_FALSE(form.wait(wait)) << form.form << ": a wait that gave up stays given up";
        EXPECT_TRUE(wait.HasExpired()) << form.form;
        EXPECT_THAT(log.Messages(), ElementsAre("Loader: the level: gave up waiting after 5 ms\n")) << form.form;
    }
}

TEST(BoundedWait, WhatComesInTimeEndsTheWaitWithoutAReport)
{
    CapturedLog log;
    Semaphore released(1);
    BoundedWait wait("Loader: the level");
    EXPECT_TRUE(wait.For(released));
    int polls = 0;
    // The condition holds on the third poll only. A wait that polled again after a success would
    // see 4 and miss it.
    EXPECT_TRUE(wait.Until([&] { return ++polls == 3; }));
    EXPECT_FALSE(wait.HasExpired());

    // The first wait took the semaphore's only count, so the patient one needs a new release.
    released.Release();
    UnboundedWait patient("Loader: the level");
    patient.For(released);
    polls = 0;
    patient.Until([&] { return ++polls == 3; });
    EXPECT_TRUE(log.Messages().empty());
}

// A wait for what the waiting side frees next: each form reports once at the limit, keeps waiting, and
// returns only once what it waits for has come.
TEST(UnboundedWait, EveryFormReportsOnceAtTheLimitAndKeepsWaiting)
{
    Semaphore semaphore(0);
    const HANDLE object = CreateSemaphoreA(0, 1);
    std::atomic<bool> done{false};
    struct Form
    {
        const char* form;
        std::function<void()> come;
        std::function<void(UnboundedWait& wait)> wait;
    };
    const Form forms[] = {
        {"semaphore", [&] { semaphore.Release(); }, [&](UnboundedWait& wait) { wait.For(semaphore); }},
        {"object", [&] { ReleaseSemaphore(object, 1, nullptr); }, [&](UnboundedWait& wait) { wait.For(object); }},
        {"poll", [&] { done.store(true); }, [&](UnboundedWait& wait) { wait.Until([&] { return done.load(); }); }},
    };
    ScopedWaitLimit limit(kNeverComingLimit);
    for (const Form& form : forms)
    {
        CapturedLog log;
        std::atomic<bool> came{false};
        {
            const HeldUntilReport held(log, "Loader: the level", [] {}, [&] {
                // Set before the release, so a wait that ends because of the release finds `came`
                // already true. In the other order a correct wait could fail the check.
                came.store(true);
                form.come();
            });
            UnboundedWait wait("Loader: the level");
            form.wait(wait);
            EXPECT_TRUE(came.load()) << form.form << ": returned before it came";
        }
        EXPECT_THAT(log.Messages(), ElementsAre("Loader: the level: still waiting after 5 ms\n")) << form.form;
    }
    CloseHandle(object);
}

TEST(BoundedWait, GivingUpForAReasonReportsTheReasonOnce)
{
    CapturedLog log;
    BoundedWait wait("Loader: the level");
    wait.GiveUp("its thread ended");
    wait.GiveUp("its thread ended");
    // The wait is already given up, so it returns false at once, and the limit's own message does
    // not follow the reason in the log.
    EXPECT_FALSE(wait.Until([] { return false; }));
    EXPECT_THAT(log.Messages(), ElementsAre("Loader: the level: its thread ended\n"));
}

// The limit is real time: a test's hand-driven clock neither ends a wait early nor keeps it going.
TEST(BoundedWait, TheServicesClockDoesNotCount)
{
    ManualClock clock;
    BoundedWait wait("Loader: the level");
    // One day, 86,400,000 ms, which still fits a 32-bit int.
    clock.AdvanceMilliseconds(24 * 3600 * 1000);
    EXPECT_FALSE(wait.HasExpired());
    EXPECT_EQ(wait.GetLimitMilliseconds(), BoundedWait::DEFAULT_LIMIT_MILLISECONDS);
}

// Once a wait of an object has given up, the object's next waits only look: a thread that hung once is
// neither waited for nor reported again, until a wait finds what it waits for.
TEST(BoundedWait, ASharedHistoryWaitsForAHungThingOnlyOnce)
{
    CapturedLog log;
    WaitHistory history;
    Semaphore semaphore(0);
    {
        // The short limit ends with this block. The later waits get the default limit, so a real
        // wait would show in the time measured below.
        ScopedWaitLimit limit(kNeverComingLimit);
        BoundedWait first("VertexBuffer: a lock", &history);
        EXPECT_FALSE(first.For(semaphore));
    }
    EXPECT_TRUE(history.HasGivenUp());

    const auto start = std::chrono::steady_clock::now();
    BoundedWait again("VertexBuffer: a lock", &history);
    EXPECT_FALSE(again.For(semaphore));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "looked, did not wait";
    // The second wait failed without a report, so the single message is the first one's.
    EXPECT_EQ(log.Messages().size(), 1u);

    semaphore.Release();
    BoundedWait back("VertexBuffer: a lock", &history);
    // Even a wait that only looks takes a count that is there, and that success clears the
    // history.
    EXPECT_TRUE(back.For(semaphore));
    EXPECT_FALSE(history.HasGivenUp()) << "what came back is waited for again";
}

TEST(Semaphore, ATimedOutWaitTakesNothingAndLeavesNoWaiterBehind)
{
    Semaphore semaphore(0);
    EXPECT_FALSE(semaphore.Wait(0, 1));
    semaphore.Release();
    EXPECT_TRUE(semaphore.TryWait()) << "the release went to the count, not to the waiter that left";
    // One release gave exactly one count, and the TryWait above has used it.
    EXPECT_FALSE(semaphore.TryWait());
    semaphore.Release();
    EXPECT_TRUE(semaphore.Wait(0, 1));
}
