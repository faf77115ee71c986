#include "foundation/core/WorkerThread.h"

#include "foundation/core/Semaphore.h"
#include "foundation/core/Thread.h"

#include <atomic>

// What the worker's thread uses. It lives on its own so that a worker destroyed while its job hangs can
// leave it to the thread.
struct WorkerThread::Loop
{
    Loop(std::int32_t priority, std::uint32_t stackSize, std::int32_t option, String const& name)
        : thread(priority, stackSize, option, name)
    {
    }

    unsigned int Run(ThreadArgument const& argument);

    Thread thread;
    Semaphore work{0};
    Semaphore done{0};
    Semaphore exited{0};
    WorkerJob job;
    void* jobArgument = nullptr;
    // Set before done is released for a job whose thread ended inside it.
    std::atomic<bool> endedInJob{false};
};

unsigned int WorkerThread::Loop::Run(ThreadArgument const& argument)
{
    // However the thread ends, the owner hears of it: a thread that leaves inside a job (without
    // returning) still releases done, marked.
    struct Exit
    {
        ~Exit()
        {
            if (inJob)
            {
                loop.endedInJob.store(true, std::memory_order_release);
                loop.done.Release();
            }
            loop.exited.Release();
        }

        Loop& loop;
        bool inJob = false;
    } end{*this};

    // The worker sleeps on the work semaphore; the destructor clears the running flag and releases it.
    // It does not look at its stop flag every 100 ms instead: a poll sleeps on the port's one clock, and
    // the port's own clocks that stand in for the system's where time must repeat (the replay and the
    // manual clock) answer a sleep at once by moving their time on, so there an idle worker would spin
    // and carry the game's time forward by however many polls the machine's timing allowed.
    for (;;)
    {
        work.Wait();
        if (!argument.thread->IsRunning())
            break;
        end.inJob = true;
        // An empty job is not called (a call of an empty delegate goes through its null binding and
        // brings the process down) and still counts as done: its owner waits for the done signal.
        if (job.IsBound())
            job(jobArgument);
        job = WorkerJob();
        end.inJob = false;
        done.Release();
    }
    // Busy is left as it is: it lives in the owner's WorkerThread, which this thread must never touch.
    // A destructor that gives up on a hung job leaves only this loop to the thread and frees the worker,
    // so a write to busy here could land in freed memory (and would race the owner's reads of it).
    return 0;
}

WorkerThread::WorkerThread(std::int32_t priority, std::uint32_t stackSize, std::int32_t option, String const& name)
    : m_mode(GetThreadingMode())
    , m_what(String::Format("WorkerThread <%s>", name.GetCString()))
{
    // The program's scripted run replays the same frames only when each job has run to its end, on the
    // thread that hands it over, before Start returns (ThreadingMode.h): no loop and no thread then.
    if (m_mode == ThreadingMode::Inline)
        return;
    m_loop = new Loop(priority, stackSize, option, name);
    if (!m_loop->thread.Start(ThreadEntry(m_loop, &Loop::Run), nullptr))
    {
        // Without its thread the worker refuses every job (Start answers false), so that no owner hands
        // it a job and then waits for one that can never run.
        delete m_loop;
        m_loop = nullptr;
    }
}

WorkerThread::~WorkerThread()
{
    if (m_loop == nullptr)
        return;
    m_loop->thread.Stop();
    m_loop->work.Release();
    BoundedWait wait(m_what.GetCString(), &m_waits);
    // Giving up is safe here: a job that hangs keeps its thread and the loop, which stay behind, and the
    // owners wait for their job before (a start-up or a state's load that hangs ends the program).
    if (wait.For(m_loop->exited) && m_loop->thread.Close())
        delete m_loop;
    else
        LeaveToHungThread(m_loop);
    m_loop = nullptr;
}

bool WorkerThread::Start(WorkerJob const& job, void* argument)
{
    // In the scripted run the job runs here, to its end, for the replay's sake (see the constructor).
    if (m_mode == ThreadingMode::Inline)
    {
        const InlineWorkScope work;
        // As on the thread: an empty job is skipped, not called through its null binding.
        if (job.IsBound())
            job(argument);
        return true;
    }
    // Refused without a thread (see the constructor), and while busy, before IsIdle has seen the last
    // job done: the new job would overwrite the job and argument the thread is about to read (one job
    // then never runs, since the work semaphore holds a single release), and the done signal of the
    // running job would be taken as the new one's, so its owner would go on before it ran. A failed
    // worker stays busy and so refuses too.
    if (m_loop == nullptr || m_busy)
        return false;
    m_loop->job = job;
    m_loop->jobArgument = argument;
    m_busy = true;
    m_loop->work.Release();
    return true;
}

bool WorkerThread::IsIdle()
{
    if (m_busy && !m_failed && m_loop->done.TryWait())
        TakeDone();
    return !m_busy;
}

bool WorkerThread::WaitIdle(const char* what)
{
    if (IsIdle())
        return true;
    BoundedWait wait(what, &m_waits);
    if (!m_failed && wait.For(m_loop->done))
        TakeDone();
    if (m_failed)
        wait.GiveUp("the thread ended before its job returned");
    return !m_busy;
}

void WorkerThread::TakeDone()
{
    if (!m_loop->endedInJob.load(std::memory_order_acquire))
    {
        m_busy = false;
        return;
    }
    m_failed = true;
    // The thread is on its last steps: it is joined now, not only when the worker goes (a fatal
    // error may end the program first).
    if (m_loop->thread.Join())
        m_loop->thread.Close();
}
