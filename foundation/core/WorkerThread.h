#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/core/Semaphore.h"
#include "foundation/core/Thread.h"
#include "foundation/core/ThreadingMode.h"

#include <cstdint>

using WorkerJob = Delegate<void, void*, NullType, NullType, NullType, NullType>;

// A long-lived thread that runs one job at a time:
//
//   WorkerThread startup(0, 0x10000, 1, "Startup");
//   startup.Start(job, argument);
//   while (!startup.IsIdle()) { /* keep the screen alive */ }
//
// In ThreadingMode::Inline (read when the worker is created) there is no thread and Start runs the job
// on the calling thread.
class WorkerThread
{
public:
    WorkerThread(std::int32_t priority, std::uint32_t stackSize, std::int32_t option, String const& name);
    // Stops the loop: at once when idle, after the job when one runs.
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Hands over a job. The caller must have seen IsIdle return true first (one job at a time). False,
    // and the job is not taken, when the worker has no thread (its creation failed).
    bool Start(WorkerJob const& job, void* argument);
    // False from Start until the job has finished, then true.
    bool IsIdle();

private:
    unsigned int Run(ThreadArgument const& argument);
    void RunJob();

    const ThreadingMode m_mode;
    Thread* m_thread = nullptr;
    Semaphore m_workSemaphore{0};
    Semaphore m_doneSemaphore{0};
    Semaphore m_exitedSemaphore{0};
    WorkerJob m_job;
    void* m_jobArgument = nullptr;
    bool m_busy = false;
};
