#include "foundation/core/WorkerThread.h"

WorkerThread::WorkerThread(std::int32_t priority, std::uint32_t stackSize, std::int32_t option, String const& name)
    : m_mode(GetThreadingMode())
{
    if (m_mode == ThreadingMode::Inline)
        return;
    m_thread = new Thread(priority, stackSize, option, name);
    if (m_thread != nullptr && !m_thread->Start(ThreadEntry(this, &WorkerThread::Run), nullptr))
    {
        delete m_thread;
        m_thread = nullptr;
    }
}

WorkerThread::~WorkerThread()
{
    if (m_thread != nullptr)
    {
        m_thread->Stop();
        m_workSemaphore.Release();
        m_exitedSemaphore.Wait();
        m_thread->Join();
        delete m_thread;
        m_thread = nullptr;
    }
    m_job = WorkerJob();
}

bool WorkerThread::Start(WorkerJob const& job, void* argument)
{
    const bool inlineRun = m_mode == ThreadingMode::Inline;
    if (m_thread == nullptr && !inlineRun)
        return false;
    m_job = job;
    m_jobArgument = argument;
    m_busy = true;
    if (inlineRun)
    {
        RunJob();
        m_doneSemaphore.Release();
    }
    else
    {
        m_workSemaphore.Release();
    }
    return true;
}

bool WorkerThread::IsIdle()
{
    if (m_busy && m_doneSemaphore.TryWait())
        m_busy = false;
    return !m_busy;
}

unsigned int WorkerThread::Run(ThreadArgument const& argument)
{
    // The worker sleeps on the work semaphore; the destructor clears the running flag and releases it.
    for (;;)
    {
        m_workSemaphore.Wait();
        if (!argument.thread->IsRunning())
            break;
        RunJob();
        m_doneSemaphore.Release();
    }
    m_exitedSemaphore.Release();
    return 0;
}

void WorkerThread::RunJob()
{
    if (m_job.IsBound())
        m_job(m_jobArgument);
    m_job = WorkerJob();
}
