/*
 * Runs engine threads on pthreads behind kernel-object handles. BeginThread fills a shared
 * ThreadState, starts RunThread and waits until the new thread has reported its id. When the
 * thread ends, a ThreadEnd on its stack stores the exit code and wakes everyone in
 * ThreadObject::Wait. The state is held by both sides through shared pointers, so either may go
 * first. Priority and ideal processor live in the handle object alone.
 */
#include "platform/windows/ThreadApi.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <pthread.h>
#include <unistd.h>

namespace
{
// The operating system keeps 15 characters of a thread's name.
constexpr std::size_t OPERATING_SYSTEM_NAME_LENGTH = 15;

// What the new thread and its handle share; it lives until both are done with it.
struct ThreadState
{
    ThreadStartRoutine startRoutine = nullptr;
    void* argument = nullptr;
    char name[OPERATING_SYSTEM_NAME_LENGTH + 1] = {};

    // Guards the fields below it; the condition variable announces both the start and the end. The
    // fields above are filled before the thread exists, so the thread reads them without the lock.
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    std::uint32_t id = 0;
    bool finished = false;
    std::uint32_t exitCode = STILL_ACTIVE;
};

void CopyOperatingSystemName(char (&target)[OPERATING_SYSTEM_NAME_LENGTH + 1], const char* name)
{
    std::strncpy(target, name != nullptr ? name : "", OPERATING_SYSTEM_NAME_LENGTH);
    // strncpy writes no terminator when the name fills all 15 characters.
    target[OPERATING_SYSTEM_NAME_LENGTH] = '\0';
}

class ThreadObject final : public KernelObject
{
public:
    ThreadObject(std::shared_ptr<ThreadState> state, pthread_t thread)
        : m_state(std::move(state))
        , m_thread(thread)
    {
    }

    ~ThreadObject() override
    {
        // A thread cannot join itself, so it detaches when it destroys its own object. From any
        // other thread, destruction blocks until the thread has ended.
        if (pthread_equal(m_thread, pthread_self()))
            pthread_detach(m_thread);
        else
            pthread_join(m_thread, nullptr);
    }

    // The finished flag stays set, so every waiter succeeds, and so does each later wait; nothing
    // is used up as with a semaphore.
    std::uint32_t Wait(std::uint32_t timeoutMilliseconds) override
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        auto finished = [this] { return m_state->finished; };
        if (timeoutMilliseconds == INFINITE)
            m_state->changed.wait(lock, finished);
        else if (!m_state->changed.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds), finished))
            return WAIT_TIMEOUT;
        return WAIT_OBJECT_0;
    }

    std::uint32_t ExitCode() const
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->exitCode;
    }

    void Rename(const char* name)
    {
        // The system refuses a longer name outright instead of cutting it, so it is cut here
        // first.
        char truncated[OPERATING_SYSTEM_NAME_LENGTH + 1];
        CopyOperatingSystemName(truncated, name);
        pthread_setname_np(m_thread, truncated);
    }

    // Atomic because these are read and written without the state's mutex.
    std::atomic<std::int32_t> priority{0};
    std::atomic<std::uint32_t> idealProcessor{0};

private:
    std::shared_ptr<ThreadState> m_state;
    pthread_t m_thread;
};

// Marks the thread finished when it goes out of scope; a thread that left without returning ends
// with 0.
struct ThreadEnd
{
    ~ThreadEnd()
    {
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            // Code and flag change under one lock, so whoever sees the thread finished also sees
            // its final exit code.
            state.exitCode = exitCode;
            state.finished = true;
        }
        state.changed.notify_all();
    }

    // Stays valid because RunThread declares its shared pointer before the ThreadEnd, and locals
    // are destroyed in reverse order.
    ThreadState& state;
    std::uint32_t exitCode = 0;
};

void* RunThread(void* startBlock)
{
    auto* handedOver = static_cast<std::shared_ptr<ThreadState>*>(startBlock);
    // Takes over the creator's heap block and frees it; from here the thread's own share keeps the
    // state alive.
    std::shared_ptr<ThreadState> state = std::move(*handedOver);
    delete handedOver;

    // Named before the start is reported, so a rename by the creator after BeginThread returns
    // cannot be overwritten by this one.
    pthread_setname_np(pthread_self(), state->name);
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->id = GetCurrentThreadId();
        state->started = true;
    }
    state->changed.notify_all();

    // The handle is signalled however the thread ends: also when it leaves without returning
    // (pthread_exit unwinds the stack), so that nobody waits for it for ever.
    ThreadEnd end{*state};
    end.exitCode = state->startRoutine(state->argument);
    return nullptr;
}

// Null for a null handle and for other kinds of kernel object. The error is set here, so callers
// only need to return their failure value.
ThreadObject* AsThread(HANDLE handle)
{
    auto* thread = dynamic_cast<ThreadObject*>(handle);
    if (thread == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return thread;
}
} // namespace

std::size_t EffectiveThreadStackSize(std::size_t requestedSize)
{
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size = requestedSize < MINIMUM_THREAD_STACK_SIZE ? MINIMUM_THREAD_STACK_SIZE : requestedSize;
    // Rounds up to whole pages, as some systems refuse other sizes. With 4096-byte pages, 300000
    // becomes 303104, and 100000 is first raised to 262144.
    return (size + pageSize - 1) / pageSize * pageSize;
}

HANDLE BeginThread(std::size_t stackSize, ThreadStartRoutine startRoutine, void* argument, const char* name,
                   std::uint32_t* threadId)
{
    auto state = std::make_shared<ThreadState>();
    state->startRoutine = startRoutine;
    state->argument = argument;
    CopyOperatingSystemName(state->name, name);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int result = pthread_attr_setstacksize(&attributes, EffectiveThreadStackSize(stackSize));
    // pthread_create passes a bare pointer, so the new thread's share of the state travels in a
    // heap block. It belongs to RunThread once the thread is created.
    auto* handedOver = new (std::nothrow) std::shared_ptr<ThreadState>(state);
    pthread_t thread{};
    if (result == 0)
        result = handedOver != nullptr ? pthread_create(&thread, &attributes, &RunThread, handedOver) : ENOMEM;
    pthread_attr_destroy(&attributes);

    ThreadObject* object = nullptr;
    if (result == 0)
    {
        object = new (std::nothrow) ThreadObject(state, thread);
        if (object == nullptr)
            pthread_detach(thread); // the thread still runs to its end; only the handle is missing
    }
    else
    {
        // No thread was created, so the block was not taken over and is freed here; deleting null
        // does nothing.
        delete handedOver;
    }
    if (object == nullptr)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }

    std::unique_lock<std::mutex> lock(state->mutex);
    // The id is known only to the new thread, so it must be waited for before it is read. The
    // predicate also covers a thread that reported before this wait began.
    state->changed.wait(lock, [&] { return state->started; });
    if (threadId != nullptr)
        *threadId = state->id;
    return object;
}

bool SetThreadDescription(HANDLE thread, const char* name)
{
    ThreadObject* object = AsThread(thread);
    if (object == nullptr)
        return false;
    object->Rename(name);
    return true;
}

bool GetExitCodeThread(HANDLE thread, std::uint32_t* exitCode)
{
    ThreadObject* object = AsThread(thread);
    if (object == nullptr)
        return false;
    *exitCode = object->ExitCode();
    return true;
}

bool SetThreadPriority(HANDLE thread, std::int32_t priority)
{
    ThreadObject* object = AsThread(thread);
    if (object == nullptr)
        return false;
    object->priority = priority;
    return true;
}

std::int32_t GetThreadPriority(HANDLE thread)
{
    ThreadObject* object = AsThread(thread);
    return object != nullptr ? object->priority.load() : THREAD_PRIORITY_ERROR_RETURN;
}

std::uint32_t SetThreadIdealProcessor(HANDLE thread, std::uint32_t processor)
{
    ThreadObject* object = AsThread(thread);
    // Stores the new value and fetches the old one in a single step, so two callers at once cannot
    // both get the same predecessor.
    return object != nullptr ? object->idealProcessor.exchange(processor) : 0xFFFFFFFFu;
}

std::uint32_t GetCurrentThreadId()
{
    // The kernel's thread id, not the pthread_t; it is the number under which /proc/self/task
    // lists the thread, as OpenThread expects.
    return static_cast<std::uint32_t>(gettid());
}

std::uint32_t GetCurrentProcessId()
{
    return static_cast<std::uint32_t>(getpid());
}
