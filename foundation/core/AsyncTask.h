#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/NonCopyable.h"

class AsyncTaskDispatcher;

// A piece of work that an AsyncTaskDispatcher runs on its thread. The owner queues it, does other
// work, and later polls IsDone or takes it back with AsyncTaskDispatcher::Remove (task, true).
class AsyncTask : public NonCopyable
{
public:
    AsyncTask() = default;

    // The work itself, run on the dispatcher's thread.
    virtual void Run() = 0;

    bool IsDone();
    bool IsRunning();
    // Returns once a running task has finished; returns at once when the task is not running (also
    // when it is still queued).
    void Wait();
    // Waits for the task, clears its flags and takes it out of its dispatcher's queue.
    void Reset();

private:
    friend class AsyncTaskDispatcher;

    // The dispatcher's steps, each under the task's lock. MarkTaken runs under the dispatcher's lock in
    // the same step that takes the task from the queue, so a task is always queued, running or neither.
    void MarkQueued(AsyncTaskDispatcher* dispatcher);
    void MarkTaken();
    void MarkDone();

    CriticalSection m_lock;
    bool m_running = false;
    bool m_done = false;
    AsyncTaskDispatcher* m_dispatcher = nullptr;
};
