#pragma once

#include "foundation/core/BoundedWait.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/text/String.h"

#include <cstdint>

using WorkerJob = Delegate<void, void*, NullType, NullType, NullType, NullType>;

// A long-lived thread that runs one job at a time:
//
//   WorkerThread loader(-1, 0x20000, 0, "Loader");
//   loader.Start(job, argument);
//   if (!loader.WaitIdle("GameStateStack: the loader")) /* the job hangs */;
//
// No wait for a job lasts for ever (see BoundedWait.h). A job whose thread ends without returning
// (pthread_exit) leaves the worker failed: it stays busy, takes no further job, and WaitIdle reports
// it at once. A worker destroyed while its job hangs leaves the thread, and what the thread uses,
// behind; the owner has waited for its job before it frees what the job uses.
//
// In ThreadingMode::Inline (read when the worker is created) there is no thread and Start runs the job
// on the calling thread.
class WorkerThread
{
public:
    WorkerThread(std::int32_t priority, std::uint32_t stackSize, std::int32_t option, String const& name);
    // Stops the loop: at once when idle, after the job when one runs (within the wait limit).
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Hands over a job. False, and the job is not taken, while a job runs, when the worker has failed
    // or when it has no thread (its creation failed). A caller should have seen IsIdle true first; one
    // that has not is refused rather than trusted, since taking the job would overwrite the job and
    // argument the thread is still reading, and the running job would finish as the new one's.
    bool Start(WorkerJob const& job, void* argument);
    // False from Start until the job has finished, then true.
    bool IsIdle();
    // Waits until the job has finished: true then; false, reported under the text given, when it has
    // not finished within the wait limit or its thread has ended without returning.
    [[nodiscard]] bool WaitIdle(const char* what);
    // True once the thread has ended inside a job.
    bool HasFailed() const { return m_failed; }

private:
    struct Loop;

    void TakeDone();

    const ThreadingMode m_mode;
    const String m_what;
    Loop* m_loop = nullptr;
    WaitHistory m_waits;
    bool m_busy = false;
    bool m_failed = false;
};
