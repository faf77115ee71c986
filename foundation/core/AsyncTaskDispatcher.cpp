#include "foundation/core/AsyncTaskDispatcher.h"

#include "platform/cpu/SpinPause.h"

#include <algorithm>

AsyncTaskDispatcher::AsyncTaskDispatcher(std::int32_t number)
    : m_number(number)
    , m_mode(GetThreadingMode())
{
}

AsyncTaskDispatcher::~AsyncTaskDispatcher()
{
    LockQueue();
    m_queue.clear();
    if (m_thread != nullptr)
        m_thread->Stop();
    m_lock.Unlock();

    // With the lock released: the loop may be waiting for it.
    m_wake.Release();
    // Giving up is safe here: a task that hangs keeps the thread, and after the task the loop touches
    // only the thread object, which Delete then leaves to it.
    Thread::Delete(m_thread);
}

void AsyncTaskDispatcher::Enqueue(AsyncTask* task)
{
    // Inline (see ThreadingMode.h): each task has run, in the order queued, before Enqueue returns.
    if (m_mode == ThreadingMode::Inline)
    {
        const InlineWorkScope work;
        task->MarkQueued(this);
        task->MarkTaken();
        task->Run();
        task->MarkDone();
        return;
    }

    LockQueue();
    task->MarkQueued(this);
    m_queue.push_back(task);
    if (m_thread == nullptr)
    {
        m_thread = new Thread(0, STACK_SIZE, 1, String::Format("AsyncTaskDispatcher<%d>", m_number));
        if (m_thread != nullptr && !m_thread->Start(ThreadEntry(this, &AsyncTaskDispatcher::Run), nullptr))
        {
            // The task stays queued, where Remove takes it back without waiting for it, and the next
            // Enqueue tries again: a thread object that never runs would hold the tasks for good.
            delete m_thread;
            m_thread = nullptr;
        }
    }
    m_wake.Release();
    m_lock.Unlock();
}

void AsyncTaskDispatcher::Remove(AsyncTask* task, bool wait)
{
    LockQueue();
    const auto found = std::find(m_queue.begin(), m_queue.end(), task);
    const bool wasQueued = found != m_queue.end();
    if (wasQueued)
        m_queue.erase(found);
    m_lock.Unlock();

    if (!wasQueued && wait)
        task->Wait();
}

bool AsyncTaskDispatcher::HasThreadLeft()
{
    LockQueue();
    const bool left = m_thread != nullptr && !m_thread->IsRunning();
    m_lock.Unlock();
    return left;
}

void AsyncTaskDispatcher::LockQueue()
{
    for (std::int32_t attempt = 0; attempt < QUEUE_LOCK_TRIES; ++attempt)
    {
        if (m_lock.TryLock())
            return;
        PauseProcessor();
    }
    m_lock.Lock();
}

unsigned int AsyncTaskDispatcher::Run(ThreadArgument const& argument)
{
    while (argument.thread->IsRunning())
    {
        AsyncTask* task = nullptr;
        LockQueue();
        if (!m_queue.empty())
        {
            task = m_queue.front();
            m_queue.pop_front();
            task->MarkTaken();
        }
        m_lock.Unlock();

        if (task != nullptr)
        {
            task->Run();
            task->MarkDone(); // the owner may free the task from here on
        }
        else
        {
            m_wake.Wait(IDLE_SPIN_MICROSECONDS);
        }
    }
    return 0;
}
