#include "foundation/core/AsyncTask.h"

#include "foundation/core/AsyncTaskDispatcher.h"
#include "foundation/core/WaitWatchdog.h"
#include "platform/windows/Clock.h"

bool AsyncTask::IsDone()
{
    m_lock.Lock();
    const bool done = m_done;
    m_lock.Unlock();
    return done;
}

bool AsyncTask::IsRunning()
{
    m_lock.Lock();
    const bool running = m_running;
    m_lock.Unlock();
    return running;
}

void AsyncTask::Wait()
{
    if (!IsRunning())
        return;
    WaitWatchdog watchdog("AsyncTask: a running task");
    while (!IsDone())
    {
        Sleep(1);
        watchdog.Check();
    }
}

void AsyncTask::Reset()
{
    Wait();
    m_lock.Lock();
    m_running = false;
    m_done = false;
    AsyncTaskDispatcher* dispatcher = m_dispatcher;
    m_lock.Unlock();
    // Outside the task's lock: the dispatcher takes its own lock first and then the task's.
    if (dispatcher != nullptr)
        dispatcher->Remove(this, true);
}

void AsyncTask::MarkQueued(AsyncTaskDispatcher* dispatcher)
{
    m_lock.Lock();
    m_dispatcher = dispatcher;
    m_lock.Unlock();
}

void AsyncTask::MarkTaken()
{
    m_lock.Lock();
    m_done = false;
    m_running = true;
    m_lock.Unlock();
}

void AsyncTask::MarkDone()
{
    m_lock.Lock();
    m_done = true;
    m_running = false;
    m_lock.Unlock();
}
