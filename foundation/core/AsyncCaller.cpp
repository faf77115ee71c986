#include "foundation/core/AsyncCaller.h"

#include "foundation/core/BoundedWait.h"
#include "foundation/core/UnboundedWait.h"

AsyncCaller::AsyncCaller()
    : AsyncCaller(String("AsyncCaller Thread"))
{
}

AsyncCaller::AsyncCaller(String const& name)
    : m_name(name)
{
}

AsyncCaller::~AsyncCaller()
{
    Stop();
}

Thread* AsyncCaller::Call(AsyncCall const& call, void* argument)
{
    if (m_thread != nullptr && m_thread->IsRunning())
        return nullptr;
    return StartCall(call, argument, STACK_SIZE);
}

Thread* AsyncCaller::Call(AsyncCall const& call, void* argument, ReplaceRunning)
{
    // A thread cannot be ended from outside safely: the running call is asked to stop and waited for,
    // since it still uses the call and argument about to be replaced.
    Stop();
    return StartCall(call, argument, REPLACING_STACK_SIZE);
}

Thread* AsyncCaller::StartCall(AsyncCall const& call, void* argument, std::uint32_t stackSize)
{
    ReleaseThread();
    m_call = call;
    m_argument = argument;
    m_thread = new Thread(0, stackSize, 0, m_name);
    if (m_thread != nullptr && !m_thread->Start(ThreadEntry(this, &AsyncCaller::Run), nullptr))
    {
        // A call whose thread could not be created is refused (null) rather than handed back as started:
        // the thread's running flag is already clear, so the owner's next IsIdle would answer true and be
        // taken to mean that the call has completed, although it never ran.
        delete m_thread;
        m_thread = nullptr;
    }
    return m_thread;
}

bool AsyncCaller::IsIdle()
{
    if (m_thread != nullptr && m_thread->IsRunning())
        return false;
    ReleaseThread();
    return true;
}

bool AsyncCaller::WaitIdle(BoundedWait& wait)
{
    if (m_thread != nullptr && m_thread->IsRunning() && !m_thread->Join(wait))
        return false;
    return IsIdle();
}

void AsyncCaller::Stop()
{
    if (m_thread == nullptr)
        return;
    m_thread->Stop();
    // The call runs on its owner's objects and on what it was given, which go once the caller has
    // stopped: a call that takes long is reported once and waited for, never left running.
    const String what = String::Format("AsyncCaller <%s>: the running call", m_name.GetCString());
    UnboundedWait wait(what.GetCString());
    m_thread->Join(wait);
    ReleaseThread();
}

void AsyncCaller::ReleaseThread()
{
    if (m_thread == nullptr)
        return;
    const bool ended = m_thread->Close();
    m_lastCallReturned = ended && m_thread->GetReserved() == CALL_RETURNED;
    // Giving up is safe here: only a thread that has left its call is closed, and one that has not
    // ended in time keeps its thread object (see Thread::Delete).
    if (ended)
        delete m_thread;
    else
        LeaveToHungThread(m_thread);
    m_thread = nullptr;
}

unsigned int AsyncCaller::Run(ThreadArgument const& argument)
{
    // An empty delegate has no function to call: calling it would go through null on this thread. The
    // call is then one that does nothing, and the caller reads as finished.
    if (m_call.IsBound())
        m_call(m_argument);
    // Only the thread object, which outlives a call that hangs, is touched after the call.
    argument.thread->SetReserved(CALL_RETURNED);
    return 0;
}
