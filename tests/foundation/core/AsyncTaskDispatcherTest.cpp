/*
 * Drives AsyncTaskDispatcher through queueing, removal, reuse, inline running and waits for tasks
 * that are slow or whose thread has ended. A RecordingTask releases `started` on entry, stops at
 * `gate` if it is gated, then writes its id to a RunLog, so a test can hold the worker inside one
 * task while it arranges the queue behind it. Tests poll IsDone before they read the log. Tasks
 * and logs are declared before the dispatcher, so they outlive it and the worker never touches a
 * destroyed one.
 */
#include "foundation/core/AsyncTaskDispatcher.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/core/Semaphore.h"
#include "platform/windows/ThreadApi.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HangingWork.h"
#include "tests/support/HeldUntilReport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Records the order in which tasks ran and where.
struct RunLog
{
    void Add(int id)
    {
        // Linux limits a thread name to 15 characters plus the terminator, so 16 bytes hold any
        // name. The zero fill leaves an empty string if the call fails.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(id);
        osNames.push_back(name);
        threadIds.push_back(GetCurrentThreadId());
    }

    // Returns a copy made under the lock, so the caller can compare it while tasks still add
    // entries.
    std::vector<int> Order()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return order;
    }

    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::string> osNames;
    std::vector<std::uint32_t> threadIds;
};

class RecordingTask : public AsyncTask
{
public:
    RecordingTask(RunLog& log, int id, bool gated = false)
        : m_log(log)
        , m_id(id)
        , m_gated(gated)
    {
    }

    void Run() override
    {
        // Released before the gate, so a test that waits for `started` knows that Run has begun
        // and, with a gated task, cannot end until the test opens the gate.
        started.Release();
        if (m_gated)
            gate.Wait();
        m_log.Add(m_id);
    }

    Semaphore started{0};
    Semaphore gate{0};

private:
    RunLog& m_log;
    int m_id;
    bool m_gated;
};

// Spins without a time limit: a task that never becomes done hangs the test instead of failing it.
void WaitUntilDone(AsyncTask& task)
{
    while (!task.IsDone())
        std::this_thread::yield();
}
} // namespace

TEST(AsyncTaskDispatcher, RunsQueuedTasksInOrderOnOneNamedThread)
{
    RunLog log;
    RecordingTask first(log, 1), second(log, 2), third(log, 3);
    AsyncTaskDispatcher dispatcher(-1);
    dispatcher.Enqueue(&first);
    dispatcher.Enqueue(&second);
    dispatcher.Enqueue(&third);
    // All three are awaited because osNames and threadIds are read below without the log's mutex,
    // so no task may still be adding to them.
    WaitUntilDone(third);
    WaitUntilDone(second);
    WaitUntilDone(first);

    EXPECT_EQ(log.Order(), (std::vector<int>{1, 2, 3}));
    // The expected name has 15 characters, the longest Linux keeps.
    EXPECT_EQ(log.osNames, (std::vector<std::string>(3, "AsyncTaskDispat")));
    EXPECT_EQ(log.threadIds[0], log.threadIds[1]);
    EXPECT_EQ(log.threadIds[1], log.threadIds[2]);
    EXPECT_NE(log.threadIds[0], GetCurrentThreadId());
    EXPECT_FALSE(third.IsRunning());
}

TEST(AsyncTaskDispatcher, RemovedQueuedTaskNeverRuns)
{
    RunLog log;
    RecordingTask blocker(log, 1, true), queued(log, 2), after(log, 3);
    {
        AsyncTaskDispatcher dispatcher(-1);
        dispatcher.Enqueue(&blocker);
        // From here the worker stands in the blocker, so the tasks enqueued next stay queued until
        // the gate opens.
        blocker.started.Wait();
        dispatcher.Enqueue(&queued);
        dispatcher.Enqueue(&after);
        // A Wait that held out for the task to run would hang here, since the gate is opened
        // further down by this same thread.
        queued.Wait(); // queued but not started: returns at once

        dispatcher.Remove(&queued, true);
        blocker.gate.Release();
        // `after` was queued behind the removed task, so once it is done the worker has passed the
        // point where `queued` would have run.
        WaitUntilDone(after);
    }
    EXPECT_EQ(log.Order(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(queued.IsDone());
    EXPECT_FALSE(queued.IsRunning());
}

TEST(AsyncTaskDispatcher, RemoveWithWaitReturnsOnceARunningTaskIsDone)
{
    RunLog log;
    RecordingTask running(log, 1, true);
    AsyncTaskDispatcher dispatcher(-1);
    dispatcher.Enqueue(&running);
    running.started.Wait();
    EXPECT_TRUE(running.IsRunning());

    // Remove blocks this thread, so another one has to open the gate. Whether it opens before or
    // during Remove, the task must be done on return.
    std::thread opener([&] { running.gate.Release(); });
    dispatcher.Remove(&running, true);
    opener.join();
    EXPECT_TRUE(running.IsDone());
    EXPECT_EQ(log.Order(), (std::vector<int>{1}));

    dispatcher.Remove(&running, true); // finished: returns at once
    EXPECT_TRUE(running.IsDone());
}

TEST(AsyncTaskDispatcher, ADoneTaskQueuedAgainIsNotDoneUntilItRunsAgain)
{
    // Owners that reuse a task poll IsDone to know the worker is through with it.
    RunLog log;
    RecordingTask blocker(log, 1, true), reused(log, 2);
    AsyncTaskDispatcher dispatcher(-1);
    dispatcher.Enqueue(&reused);
    WaitUntilDone(reused);
    dispatcher.Enqueue(&blocker);
    blocker.started.Wait();

    // The worker is held in the blocker, so the state between queueing and running can be
    // observed: the done flag of the first run has to be gone already.
    dispatcher.Enqueue(&reused);
    EXPECT_FALSE(reused.IsDone());
    EXPECT_FALSE(reused.IsRunning());
    blocker.gate.Release();
    WaitUntilDone(reused);
    EXPECT_EQ(log.Order(), (std::vector<int>{2, 1, 2}));
}

TEST(AsyncTask, ResetWaitsAndClearsTheFlags)
{
    RunLog log;
    RecordingTask task(log, 1);
    AsyncTaskDispatcher dispatcher(-1);
    dispatcher.Enqueue(&task);
    WaitUntilDone(task);
    task.Reset();
    EXPECT_FALSE(task.IsDone());
    EXPECT_FALSE(task.IsRunning());

    dispatcher.Enqueue(&task);
    WaitUntilDone(task);
    EXPECT_EQ(log.Order(), (std::vector<int>{1, 1}));
}

TEST(AsyncTaskDispatcher, InlineModeRunsTasksInEnqueue)
{
    ScopedThreadingMode inlineRuns(ThreadingMode::Inline);
    RunLog log;
    RecordingTask first(log, 1), second(log, 2);
    AsyncTaskDispatcher dispatcher(-1);
    dispatcher.Enqueue(&first);
    // Checked without a wait: in this mode the task has run on the calling thread by the time
    // Enqueue returns.
    EXPECT_TRUE(first.IsDone());
    dispatcher.Enqueue(&second);
    EXPECT_EQ(log.Order(), (std::vector<int>{1, 2}));
    EXPECT_EQ(log.threadIds[0], GetCurrentThreadId());
}

namespace
{
// Ends its thread without returning.
class LeavingTask : public AsyncTask
{
public:
    void Run() override { job.Run(nullptr); }

    HangingJob job{true};
};
} // namespace

// Taking a task back waits for it however long it runs (the owner frees what it works on next): a
// long task is reported once at the limit and waited for.
TEST(AsyncTaskDispatcher, TakingBackALongTaskReportsItOnceAndWaitsForIt)
{
    CapturedLog log;
    RunLog runs;
    RecordingTask running(runs, 1, true);
    AsyncTaskDispatcher dispatcher(7);
    dispatcher.Enqueue(&running);
    running.started.Wait();
    {
        ScopedWaitLimit limit(5);
        const HeldUntilReport held(log, "AsyncTask: a running task", [] {}, [&] { running.gate.Release(); });
        // The task is still held at its gate, so this call outlasts the 5 ms limit and has to go
        // on waiting after its report.
        dispatcher.Remove(&running, true);
        EXPECT_TRUE(running.IsDone()) << "returned before the task";
    }
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"AsyncTask: a running task: still waiting after 5 ms\n"}));
}

// A task whose thread ends inside it runs no more: taking it back, resetting it and destroying the
// dispatcher do not wait for it.
TEST(AsyncTaskDispatcher, ATaskWhoseThreadEndedInsideItIsNotWaitedFor)
{
    CapturedLog log;
    LeavingTask task;
    {
        AsyncTaskDispatcher dispatcher(7);
        dispatcher.Enqueue(&task);
        // Makes sure that Remove meets a task that has started, not one that is still queued.
        task.job.WaitUntilStarted();
        dispatcher.Remove(&task, true);
        task.Reset();
        EXPECT_FALSE(task.IsRunning());
    }
    // The inner block has destroyed the dispatcher by now, so the empty log covers its destructor
    // as well as Remove and Reset.
    EXPECT_TRUE(log.Messages().empty());
}
