#pragma once

// How the classes that run work on threads (`Thread`, `WorkerThread`, `AsyncTaskDispatcher`) run it.
// The program always runs threaded. Tests that drive a whole flow may switch to inline running, in
// which each piece of work runs to its end on the thread that hands it over, so the flow is
// deterministic. Objects read the mode when they are created.
enum class ThreadingMode
{
    Threaded,
    Inline,
};

ThreadingMode GetThreadingMode();
// Returns the previous mode.
ThreadingMode SetThreadingMode(ThreadingMode mode);

// Switches the mode for its lifetime.
class ScopedThreadingMode
{
public:
    explicit ScopedThreadingMode(ThreadingMode mode)
        : m_previous(SetThreadingMode(mode))
    {
    }
    ~ScopedThreadingMode() { SetThreadingMode(m_previous); }
    ScopedThreadingMode(const ScopedThreadingMode&) = delete;
    ScopedThreadingMode& operator=(const ScopedThreadingMode&) = delete;

private:
    ThreadingMode m_previous;
};
