#pragma once

#include "foundation/core/AsyncTask.h"
#include "foundation/core/CriticalSection.h"
#include "foundation/core/Semaphore.h"
#include "foundation/core/Thread.h"
#include "foundation/core/ThreadingMode.h"

#include <cstdint>
#include <deque>

// Runs queued tasks in order on one thread, started with the first queued task and named
// "AsyncTaskDispatcher<number>". Tasks are not owned.
//
// In ThreadingMode::Inline (read when the dispatcher is created; why, see ThreadingMode.h) Enqueue runs the
// task at once on the calling thread, with no queue and no thread, so each task's result is there in the
// order the tasks were queued. The task is done when Enqueue returns, so Remove finds nothing to take back.
class AsyncTaskDispatcher
{
public:
    static constexpr std::uint32_t STACK_SIZE = 0x10000;
    // How long the thread spins on an empty queue before it sleeps: tasks queued one after another a
    // few microseconds apart (a frame's deformations) then find it awake, and queuing them needs no
    // wake-up in the kernel.
    static constexpr std::int32_t IDLE_SPIN_MICROSECONDS = 100;
    // How often a thread tries the queue's lock, pausing in between, before it sleeps on it. The lock is
    // held for a few instructions at a time, yet a thread queuing a task every few microseconds meets
    // the worker there now and then; sleeping in the kernel would then cost both threads a system call
    // and a wake-up, far more than the wait.
    static constexpr std::int32_t QUEUE_LOCK_TRIES = 256;

    explicit AsyncTaskDispatcher(std::int32_t number);
    // Drops the tasks still queued (they do not run) and waits for a running one. A task that does
    // not end within the wait limit (see BoundedWait.h) is left running on the thread, which after it
    // touches only its own thread object (kept); owners take their tasks back (Remove) before.
    ~AsyncTaskDispatcher();
    AsyncTaskDispatcher(const AsyncTaskDispatcher&) = delete;
    AsyncTaskDispatcher& operator=(const AsyncTaskDispatcher&) = delete;

    void Enqueue(AsyncTask* task);
    // Takes a queued task out without running it. A task that is not queued is waited for when wait is
    // set (AsyncTask::Wait), so that afterwards it is neither queued nor running.
    void Remove(AsyncTask* task, bool wait);

private:
    friend class AsyncTask;

    // True once the thread has left (its entry returned or it ended inside a task) without being told
    // to stop.
    bool HasThreadLeft();
    unsigned int Run(ThreadArgument const& argument);
    void LockQueue();

    std::deque<AsyncTask*> m_queue;
    Thread* m_thread = nullptr;
    CriticalSection m_lock;
    Semaphore m_wake{0};
    const std::int32_t m_number;
    const ThreadingMode m_mode;
};
