#pragma once

// How the classes that run work on threads (`Thread`, `WorkerThread`, `AsyncTaskDispatcher`) run it: the
// project's rule for threads (PORTING.md) keeps worker threads real in the program and lets them run
// their work inline when a test asks, so that flows are deterministic.
// Ordinary play runs threaded. A run that plays an input script (ScriptedRun.h) runs inline: each piece
// of work runs to its end, in the order handed over, on the thread that hands it over, so that the
// frames of a replay do not depend on when another thread got to its work and every replay of one
// script gives the same frames. The minigame runner (MiniGameRun.h) replays for the same reason.
// Objects read the mode when they are created.
enum class ThreadingMode
{
    Threaded,
    Inline,
};

ThreadingMode GetThreadingMode();
// Returns the previous mode.
ThreadingMode SetThreadingMode(ThreadingMode mode);

// Told as inline work begins and as it ends (work started inside other inline work counts with the
// outermost), with the context it was set with: work the program does on its other threads, so that a
// driver that times the frames of an inline flow can leave it out. Set while no work runs; null: none.
using InlineWorkObserver = void (*)(void* context, bool begins);
void SetInlineWorkObserver(InlineWorkObserver observer, void* context);

// Where a piece of work runs inline instead of on its thread: reports it to the observer for its
// lifetime. Only on the thread that runs the work.
class InlineWorkScope
{
public:
    InlineWorkScope();
    ~InlineWorkScope();
    InlineWorkScope(const InlineWorkScope&) = delete;
    InlineWorkScope& operator=(const InlineWorkScope&) = delete;
};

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
