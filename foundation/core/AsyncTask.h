#pragma once

#include "foundation/core/NonCopyable.h"

#include <atomic>
#include <cstdint>

class AsyncTaskDispatcher;

// A piece of work that an AsyncTaskDispatcher runs on its thread. The owner queues it, does other
// work, and later polls IsDone or takes it back with AsyncTaskDispatcher::Remove (task, true). A done
// task may be queued again; queuing clears its done flag, so that IsDone never answers for the previous
// run of a task that has not run again yet.
//
// The task's state is one atomic value: the dispatcher's last touch of a task is the store that marks
// it done, so the owner may free or reuse the task as soon as IsDone returns true. Both threads write a
// task, so each task starts its own (64-byte) cache line: the dispatcher marking one done does not take the line
// from the owner filling in the next.
class alignas(64) AsyncTask : public NonCopyable
{
public:
    AsyncTask() = default;

    // The work itself, run on the dispatcher's thread.
    virtual void Run() = 0;

    bool IsDone() const;
    bool IsRunning() const;
    // Returns once a running task has finished, however long it takes (reported once past the wait
    // limit, see UnboundedWait.h): the task works on what its owner frees or reuses next. Returns at
    // once when the task is not running (also when it is still queued), and once the dispatcher's
    // thread has ended inside it.
    void Wait();
    // Waits for the task, clears its flags and takes it out of its dispatcher's queue.
    void Reset();

private:
    friend class AsyncTaskDispatcher;

    enum class State : std::uint8_t
    {
        Idle,
        Queued,
        Running,
        Done
    };

    // The dispatcher's steps. MarkTaken runs under the dispatcher's lock in the same step that takes
    // the task from the queue, so a task is always queued, running or neither.
    void MarkQueued(AsyncTaskDispatcher* dispatcher);
    void MarkTaken();
    void MarkDone();

    std::atomic<State> m_state{State::Idle};
    std::atomic<AsyncTaskDispatcher*> m_dispatcher{nullptr};
};
