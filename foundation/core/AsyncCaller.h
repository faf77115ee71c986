#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/core/Thread.h"
#include "foundation/text/String.h"

using AsyncCall = Delegate<void, void*, NullType, NullType, NullType, NullType>;

// Runs one call at a time on a fresh named thread; the owner polls IsIdle (normally once per frame).
// Used from one owner thread; only the call runs elsewhere.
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
    // Signals the thread to stop, waits for the call to return and releases the thread.
    void Stop();

private:
    Thread* StartCall(AsyncCall const& call, void* argument, std::uint32_t stackSize);
    unsigned int Run(ThreadArgument const& argument);

    String m_name;
    Thread* m_thread = nullptr;
    AsyncCall m_call;
    void* m_argument = nullptr;
};
