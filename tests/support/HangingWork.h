#pragma once

#include "foundation/core/Thread.h"

#include <atomic>

// Work that never comes back, for the tests of the waits that must not last for ever. A job either
// hangs (its thread blocks for good; the process ends it) or leaves its thread without returning (the
// stack unwinds as for pthread_exit). Neither touches the job object after it has marked itself
// started, so a test may let the object go while the thread still hangs.
//
//   HangingJob job(false);
//   worker.Start(WorkerJob(&job, &HangingJob::Run), nullptr);
//   job.WaitUntilStarted();
class HangingJob
{
public:
    // Whether the job leaves its thread (else it hangs).
    explicit HangingJob(bool leaves) : m_leaves(leaves) {}

    // The job form (WorkerJob, AsyncCall; a task's Run calls it too) and the thread-entry form.
    [[noreturn]] void Run(void* argument);
    unsigned int Enter(ThreadArgument const& argument);
    bool Started() const { return m_started.load(std::memory_order_acquire); }
    void WaitUntilStarted() const;

private:
    const bool m_leaves;
    std::atomic<bool> m_started{false};
};

// Blocks the calling thread for good.
[[noreturn]] void HangForGood();
// Ends the calling thread without returning.
[[noreturn]] void LeaveThread();
