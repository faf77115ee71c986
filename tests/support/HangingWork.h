#pragma once

#include "foundation/core/Thread.h"

#include <atomic>
#include <pthread.h>

// Work that never comes back, for the tests of the waits that must not last for ever. A job either
// hangs or leaves its thread without returning (the stack unwinds as for pthread_exit). A job that
// hangs does so until the job object goes: then its thread leaves too, and the object waits for that
// thread's end, so that no thread outlives the test. Neither form ever returns into the code that
// called it, so the owner that gave up on it may be gone by then.
//
//   HangingJob job(false);
//   worker.Start(WorkerJob(&job, &HangingJob::Run), nullptr);
//   job.WaitUntilStarted();
class HangingJob
{
public:
    // Whether the job leaves its thread at once (else it hangs).
    explicit HangingJob(bool leaves) : m_leaves(leaves) {}
    ~HangingJob();
    HangingJob(const HangingJob&) = delete;
    HangingJob& operator=(const HangingJob&) = delete;

    // The job form (WorkerJob, AsyncCall; a task's Run calls it too) and the thread-entry form.
    [[noreturn]] void Run(void* argument);
    unsigned int Enter(ThreadArgument const& argument);
    bool Started() const { return m_started.load(std::memory_order_acquire); }
    void WaitUntilStarted() const;

private:
    const bool m_leaves;
    pthread_t m_thread{};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_letGo{false};
};

// Ends the calling thread without returning.
[[noreturn]] void LeaveThread();
