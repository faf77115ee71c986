#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/core/Thread.h"
#include "foundation/text/String.h"

using AsyncCall = Delegate<void, void*, NullType, NullType, NullType, NullType>;

// Runs one call at a time on a fresh named thread; the owner polls IsIdle (normally once per frame).
// Used from one owner thread; only the call runs elsewhere. Stopping the caller waits for a running
// call however long it takes (reported once past the wait limit, see UnboundedWait.h): the call uses
// its owner's objects, which the owner frees once the caller has stopped. A call whose thread ends
// without returning (pthread_exit) leaves the caller idle, and LastCallReturned tells so.
class AsyncCaller
{
public:
    static constexpr std::uint32_t STACK_SIZE = 0x20000;
    // The stack of a thread started by the replacing form of Call.
    static constexpr std::uint32_t REPLACING_STACK_SIZE = 0x10000;

    // Selects the form of Call that replaces a call still running.
    struct ReplaceRunning
    {
    };

    AsyncCaller();
    explicit AsyncCaller(String const& name);
    // Waits for a call that still runs.
    ~AsyncCaller();
    AsyncCaller(const AsyncCaller&) = delete;
    AsyncCaller& operator=(const AsyncCaller&) = delete;

    // Starts call(argument) on a new thread and returns it. Null, and nothing changes, while the previous
    // call still runs (or when the thread could not be created).
    Thread* Call(AsyncCall const& call, void* argument);
    // Starts call(argument) on a new thread (with REPLACING_STACK_SIZE) without asking: a call that still
    // runs is told to stop and waited for first. Null when the thread could not be created.
    Thread* Call(AsyncCall const& call, void* argument, ReplaceRunning);
    // True when no call runs; releases the thread of a finished call.
    bool IsIdle();
    // Waits under the caller's wait until the running call has ended, then releases its thread as IsIdle
    // does: true then (at once when no call runs), false when the call has not ended in time.
    [[nodiscard]] bool WaitIdle(BoundedWait& wait);
    // Signals the thread to stop, waits for the call to return (without a limit) and releases the
    // thread.
    void Stop();
    // After IsIdle or Stop: whether the last call returned; false when its thread ended inside it or
    // it still runs.
    bool LastCallReturned() const { return m_lastCallReturned; }

private:
    // The thread's reserved word once the call has returned.
    static constexpr std::int32_t CALL_RETURNED = 1;

    Thread* StartCall(AsyncCall const& call, void* argument, std::uint32_t stackSize);
    void ReleaseThread();
    unsigned int Run(ThreadArgument const& argument);

    String m_name;
    Thread* m_thread = nullptr;
    AsyncCall m_call;
    void* m_argument = nullptr;
    bool m_lastCallReturned = true;
};
