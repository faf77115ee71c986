#include "foundation/core/Semaphore.h"
#include "foundation/core/WorkerThread.h"
#include "platform/windows/ThreadApi.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HangingWork.h"

#include <gmock/gmock.h>

#include <atomic>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Sets its flag when the thread that created it ends (thread-local objects die with their thread).
struct ThreadEndMarker
{
    ~ThreadEndMarker()
    {
        if (ended != nullptr)
            ended->store(true);
    }

    std::atomic<bool>* ended = nullptr;
};

struct Job
{
    void Gated(void* argument)
    {
        started.Release();
        gate.Wait();
        Plain(argument);
    }

    void MarkingTheThreadsEnd(void* argument)
    {
        thread_local ThreadEndMarker marker;
        marker.ended = &threadEnded;
        Plain(argument);
    }

    // As a job does that starts more work, which runs inline as well.
    void StartingInlineWork(void* argument)
    {
        const InlineWorkScope more;
        Plain(argument);
    }

    void Plain(void* argument)
    {
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        osName = name;
        threadId = GetCurrentThreadId();
        lastArgument = argument;
        finished.fetch_add(1);
    }

    Semaphore started{0};
    Semaphore gate{0};
    std::string osName;
    std::uint32_t threadId = 0;
    void* lastArgument = nullptr;
    std::atomic<int> finished{0};
    std::atomic<bool> threadEnded{false};
};

void WaitUntilIdle(WorkerThread& worker)
{
    while (!worker.IsIdle())
        std::this_thread::yield();
}
} // namespace

TEST(WorkerThread, BusyFromStartUntilTheJobHasFinishedThenIdle)
{
    Job job;
    WorkerThread worker(0, 0x10000, 1, String("Startup"));
    EXPECT_TRUE(worker.IsIdle());

    int argument = 0;
    ASSERT_TRUE(worker.Start(WorkerJob(&job, &Job::Gated), &argument));
    EXPECT_FALSE(worker.IsIdle());
    EXPECT_FALSE(worker.IsIdle());

    job.gate.Release();
    WaitUntilIdle(worker);
    EXPECT_TRUE(worker.IsIdle());
    EXPECT_EQ(job.finished.load(), 1);
    EXPECT_EQ(job.lastArgument, &argument);
    EXPECT_EQ(job.osName, "Startup");
    EXPECT_NE(job.threadId, GetCurrentThreadId());
}

TEST(WorkerThread, TakesOneJobAfterAnother)
{
    Job job;
    WorkerThread worker(-1, 0x20000, 0, String("Loader"));
    for (int run = 1; run <= 3; ++run)
    {
        ASSERT_TRUE(worker.Start(WorkerJob(&job, &Job::Plain), nullptr));
        WaitUntilIdle(worker);
        EXPECT_EQ(job.finished.load(), run);
    }
}

TEST(WorkerThread, DestroyedWhileIdleEndsItsThreadWithoutRunningTheJobAgain)
{
    Job job;
    auto* worker = new WorkerThread(0, 0x10000, 0, String("Loader"));
    ASSERT_TRUE(worker->Start(WorkerJob(&job, &Job::MarkingTheThreadsEnd), nullptr));
    WaitUntilIdle(*worker);
    EXPECT_FALSE(job.threadEnded.load()) << "an idle worker keeps its thread";
    delete worker;
    EXPECT_TRUE(job.threadEnded.load()) << "the thread has ended when the destruction returns";
    EXPECT_EQ(job.finished.load(), 1);
}

TEST(WorkerThread, DestroyedWhileAJobRunsWaitsForTheJob)
{
    Job job;
    auto* worker = new WorkerThread(0, 0x10000, 0, String("Loader"));
    ASSERT_TRUE(worker->Start(WorkerJob(&job, &Job::Gated), nullptr));
    job.started.Wait(); // a job that has not started yet is dropped by the destruction
    std::thread opener([&] { job.gate.Release(); });
    delete worker;
    opener.join();
    EXPECT_EQ(job.finished.load(), 1);
}

TEST(WorkerThread, InlineModeRunsTheJobInStart)
{
    ScopedThreadingMode inlineRuns(ThreadingMode::Inline);
    Job job;
    WorkerThread worker(0, 0x10000, 1, String("Startup"));
    ASSERT_TRUE(worker.Start(WorkerJob(&job, &Job::Plain), nullptr));
    EXPECT_EQ(job.finished.load(), 1);
    EXPECT_EQ(job.threadId, GetCurrentThreadId());
    EXPECT_TRUE(worker.IsIdle());
}

// A driver that times frames is told of the work that runs inline instead of on its thread, once for the
// outermost piece; work on a thread is not reported.
TEST(WorkerThread, AnInlineJobIsReportedAsInlineWorkOnceWhateverItStartsInline)
{
    std::vector<bool> reports;
    SetInlineWorkObserver([](void* context, bool begins) { static_cast<std::vector<bool>*>(context)->push_back(begins); },
                          &reports);
    Job job;
    {
        WorkerThread threaded(0, 0x10000, 1, String("Startup"));
        ASSERT_TRUE(threaded.Start(WorkerJob(&job, &Job::Plain), nullptr));
        WaitUntilIdle(threaded);
    }
    EXPECT_TRUE(reports.empty());
    {
        ScopedThreadingMode inlineRuns(ThreadingMode::Inline);
        WorkerThread worker(0, 0x10000, 1, String("Startup"));
        ASSERT_TRUE(worker.Start(WorkerJob(&job, &Job::StartingInlineWork), nullptr));
    }
    SetInlineWorkObserver(nullptr, nullptr);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(job.finished.load(), 2);
}

// A job that never returns, and one whose thread ends without returning: no wait of the worker lasts
// for ever, and each gives up with one report.
TEST(WorkerThread, AJobThatNeverComesBackIsWaitedForWithinTheLimitAndReportedOnce)
{
    struct Case
    {
        bool leaves;
        // A thread that has ended is known at once: its wait needs no short limit.
        std::uint32_t limitMilliseconds;
        const char* report;
    };
    const Case cases[] = {
        {false, 5, "Loader: the level: gave up waiting after 5 ms\n"},
        {true, 10000, "Loader: the level: the thread ended before its job returned\n"},
    };
    for (const Case& test : cases)
    {
        CapturedLog log;
        ScopedWaitLimit limit(test.limitMilliseconds);
        HangingJob job(test.leaves);
        auto* worker = new WorkerThread(0, 0x10000, 0, String("Loader"));
        ASSERT_TRUE(worker->Start(WorkerJob(&job, &HangingJob::Run), nullptr));
        job.WaitUntilStarted();

        EXPECT_FALSE(worker->WaitIdle("Loader: the level")) << test.report;
        EXPECT_FALSE(worker->IsIdle());
        EXPECT_EQ(worker->HasFailed(), test.leaves);
        EXPECT_FALSE(worker->Start(WorkerJob(&job, &HangingJob::Run), nullptr)) << "no second job";
        delete worker; // returns: the thread that hangs is left behind, and not waited for again
        EXPECT_THAT(log.Messages(), ElementsAre(test.report));
    }
}

TEST(WorkerThread, DestroyedWhileItsJobHangsReturnsAtTheLimit)
{
    CapturedLog log;
    ScopedWaitLimit limit(5);
    HangingJob job(false);
    auto* worker = new WorkerThread(0, 0x10000, 0, String("Loader"));
    ASSERT_TRUE(worker->Start(WorkerJob(&job, &HangingJob::Run), nullptr));
    job.WaitUntilStarted();
    delete worker;
    EXPECT_THAT(log.Messages(), ElementsAre("WorkerThread <Loader>: gave up waiting after 5 ms\n"));
}
