#include "foundation/core/AsyncTask.h"

#include "foundation/core/AsyncTaskDispatcher.h"
#include "foundation/core/BoundedWait.h"

// Done is stored with release and read with acquire, so what the task wrote in Run is visible to the
// owner that sees it done.

bool AsyncTask::IsDone() const
{
    return m_state.load(std::memory_order_acquire) == State::Done;
}

bool AsyncTask::IsRunning() const
{
    return m_state.load(std::memory_order_acquire) == State::Running;
}

bool AsyncTask::Wait()
{
    if (!IsRunning())
        return true;
    // A dispatcher whose thread hung on one task is not waited for again on the next.
    AsyncTaskDispatcher* dispatcher = m_dispatcher.load(std::memory_order_acquire);
    BoundedWait wait("AsyncTask: a running task", dispatcher != nullptr ? &dispatcher->m_waits : nullptr);
    return wait.Until([this] { return !IsRunning(); });
}

bool AsyncTask::Reset()
{
    if (!Wait())
        return false;
    m_state.store(State::Idle, std::memory_order_release);
    // The dispatcher takes the task out under its own lock.
    AsyncTaskDispatcher* dispatcher = m_dispatcher.load(std::memory_order_acquire);
    return dispatcher == nullptr || dispatcher->Remove(this, true);
}

void AsyncTask::MarkQueued(AsyncTaskDispatcher* dispatcher)
{
    m_dispatcher.store(dispatcher, std::memory_order_release);
    m_state.store(State::Queued, std::memory_order_release);
}

void AsyncTask::MarkTaken()
{
    m_state.store(State::Running, std::memory_order_release);
}

void AsyncTask::MarkDone()
{
    m_state.store(State::Done, std::memory_order_release);
}
