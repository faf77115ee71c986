#include "foundation/core/AsyncTask.h"

#include "foundation/core/AsyncTaskDispatcher.h"
#include "foundation/core/UnboundedWait.h"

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

void AsyncTask::Wait()
{
    if (!IsRunning())
        return;
    AsyncTaskDispatcher* dispatcher = m_dispatcher.load(std::memory_order_acquire);
    UnboundedWait wait("AsyncTask: a running task");
    // A task whose thread has ended inside it runs no more, though it never got done.
    wait.Until([&] { return !IsRunning() || (dispatcher != nullptr && dispatcher->HasThreadLeft()); });
}

void AsyncTask::Reset()
{
    Wait();
    m_state.store(State::Idle, std::memory_order_release);
    // The dispatcher takes the task out under its own lock.
    if (AsyncTaskDispatcher* dispatcher = m_dispatcher.load(std::memory_order_acquire))
        dispatcher->Remove(this, true);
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
