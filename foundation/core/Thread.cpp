#include "foundation/core/Thread.h"

#include "foundation/core/BoundedWait.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/ThreadMemoryContext.h"
#include "platform/windows/ThreadApi.h"

Thread::Thread(String const& name)
    : Thread(0, DEFAULT_STACK_SIZE, 0, name)
{
}

Thread::Thread(std::int32_t priority, std::uint32_t stackSize, std::int32_t option, String const& name)
    : m_name(name)
    , m_stackSize(stackSize)
    , m_option(option)
    , m_priority(priority)
    , m_mode(GetThreadingMode())
{
}

Thread::Thread(ThreadEntry const& entry, void* argument, std::int32_t priority, std::uint32_t stackSize,
               std::int32_t option, String const& name)
    : Thread(priority, stackSize, option, name)
{
    Start(entry, argument);
}

Thread::~Thread()
{
    if (m_handle == nullptr)
        return;
    AskToStop();
    // Giving up here would free what the entry still uses (this object: its running flag, its entry and
    // argument), so unlike Close, whose owner keeps the object of a thread that did not end, this wait
    // lasts as long as the entry runs.
    const String what = String::Format("Thread <%s>", m_name.GetCString());
    UnboundedWait wait(what.GetCString());
    Join(wait);
    CloseHandle(m_handle);
}

bool Thread::Start(ThreadEntry const& entry, void* argument)
{
    if (!Close())
        return false;
    m_block.entry = entry;
    m_block.argument = argument;
    m_reserved = 0;
    m_running.store(true, std::memory_order_release);
    return BeginSystemThread();
}

bool Thread::Create()
{
    // The object holds one system thread: a second one started over a previous run that still goes
    // would take its handle, and that run could never be waited for or released again.
    if (!Close())
        return false;
    return BeginSystemThread();
}

bool Thread::BeginSystemThread()
{
    // Set for Create too, which may run the block before any Start: the start routine reads the thread's
    // stack size through it.
    m_block.self = this;
    // The program's scripted run (the headless port's input-script player) replays the same frames only
    // when the entry has run to its end before Start returns, whatever the scheduler does (ThreadingMode.h).
    if (m_mode == ThreadingMode::Inline)
    {
        m_threadId.store(GetCurrentThreadId(), std::memory_order_relaxed);
        const InlineWorkScope work;
        RunEntry();
        return true;
    }

    std::uint32_t threadId = 0;
    m_handle = BeginThread(m_stackSize, &Thread::StartRoutine, &m_block, m_name.GetCString(), &threadId);
    m_threadId.store(threadId, std::memory_order_relaxed);
    if (m_handle == nullptr)
    {
        // A run that never starts is refused here, visibly, rather than left looking as if it ran: an
        // owner that waited for its entry, or for a job handed to it, would wait for ever.
        m_running.store(false, std::memory_order_release);
        Log("Couldn't start thread <%s>. system errorcode: %d\n", m_name.GetCString(),
            static_cast<int>(GetLastError()));
        return false;
    }
    if (IsRunning())
        SetThreadPriority(m_handle, m_priority);
    return true;
}

unsigned int Thread::StartRoutine(void* block)
{
    Thread* self = static_cast<EntryBlock*>(block)->self;
    // Every engine thread carries its own memory context from its first to its last allocation, also
    // when it leaves without returning.
    struct MemoryContext
    {
        MemoryContext() { Memory::ThreadStartup(); }
        ~MemoryContext() { Memory::ThreadShutdown(); }
    } context;
    // The budget is the stack the thread really has: the thread layer gives every thread at least
    // MINIMUM_THREAD_STACK_SIZE (ThreadApi.h says why), so a smaller size asked for, or 0 for the
    // executable's reserve, is not what the thread runs on.
    Memory::SetThreadStackSize(EffectiveThreadStackSize(self->m_stackSize));
    return self->RunEntry();
}

unsigned int Thread::RunEntry()
{
    // The entry no longer runs once it has returned or its thread has left it without returning.
    struct RunningFlag
    {
        ~RunningFlag() { running.store(false, std::memory_order_release); }
        std::atomic<bool>& running;
    } flag{m_running};
    // Create and Start take any entry, an empty one too: calling an empty delegate calls through its
    // null binding and brings the whole process down, so a thread without an entry ends at once with 0.
    return m_block.entry.IsBound() ? m_block.entry(ThreadArgument{m_block.self, m_block.argument}) : 0;
}

bool Thread::Join()
{
    // A wait on the handle of a thread that exists cannot fail on this system (the thread layer's wait
    // only ends signalled or timed out), so there is no failed wait to report here: the missing handle
    // is the one failure.
    if (m_handle == nullptr)
        return false;
    return WaitForEnd();
}

bool Thread::Join(BoundedWait& wait)
{
    return m_handle != nullptr && wait.For(m_handle);
}

void Thread::Join(UnboundedWait& wait)
{
    if (m_handle != nullptr)
        wait.For(m_handle);
}

void Thread::AskToStop()
{
    if (!IsRunning())
        return;
    // A thread cannot be ended safely from outside (it may hold locks): ask it to stop and wait.
    Log("Thread <%s> was still alive upon call to Thread::Close. Waiting for it to stop!", m_name.GetCString());
    Stop();
}

bool Thread::Close()
{
    if (m_handle == nullptr)
        return true;
    AskToStop();
    if (!WaitForEnd())
    {
        // Closing the handle would wait for the thread again: it is left to the thread.
        LeaveToHungThread(m_handle);
        m_handle = nullptr;
        return false;
    }
    CloseHandle(m_handle);
    m_handle = nullptr;
    return true;
}

bool Thread::WaitForEnd()
{
    const String what = String::Format("Thread <%s>", m_name.GetCString());
    BoundedWait wait(what.GetCString(), &m_waits);
    return wait.For(m_handle);
}

void Thread::Delete(Thread*& thread)
{
    if (thread != nullptr && thread->Close())
        delete thread;
    else if (thread != nullptr)
        LeaveToHungThread(thread);
    thread = nullptr;
}

void Thread::SetPriority(std::int32_t priority)
{
    m_priority = priority;
    if (IsRunning() && m_handle != nullptr)
        SetThreadPriority(m_handle, priority);
}

std::int32_t Thread::GetPriority()
{
    if (IsRunning() && m_handle != nullptr)
        m_priority = GetThreadPriority(m_handle);
    return m_priority;
}

void Thread::SetIdealProcessor(std::uint32_t processor)
{
    if (m_handle != nullptr)
        SetThreadIdealProcessor(m_handle, processor);
}

void Thread::SetName(String const& name)
{
    m_name = name;
    if (m_handle != nullptr)
        SetThreadDescription(m_handle, m_name.GetCString());
}
