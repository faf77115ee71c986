#pragma once

#include "foundation/core/BoundedWait.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/text/String.h"
#include "platform/windows/KernelObject.h"

#include <atomic>
#include <cstdint>

class Thread;
class UnboundedWait;

// What a thread's entry receives: the thread that runs it and the user argument.
struct ThreadArgument
{
    Thread* thread;
    void* argument;
};

using ThreadEntry = Delegate<unsigned int, ThreadArgument const&, NullType, NullType, NullType, NullType>;

// A named system thread that runs a delegate entry. The entry polls IsRunning as its stop signal; the
// owner clears it with Stop. Every thread sets up its memory context before the entry runs.
//
// In ThreadingMode::Inline (read when the thread object is created) Start runs the entry to its end on
// the calling thread instead; that suits entries that finish on their own.
class Thread : public NonCopyable
{
public:
    static constexpr std::uint32_t DEFAULT_STACK_SIZE = 0x10000;

    explicit Thread(String const& name);
    Thread(std::int32_t priority, std::uint32_t stackSize, std::int32_t option, String const& name);
    // Creates and starts the thread at once.
    Thread(ThreadEntry const& entry, void* argument, std::int32_t priority, std::uint32_t stackSize,
           std::int32_t option, String const& name);
    // Asks a thread that still runs to stop and waits for it however long it takes (reported once past
    // the wait limit, see UnboundedWait.h).
    ~Thread() override;

    // Closes a previous run (waiting for it), then runs entry(this, argument) on a new thread. False,
    // with a log line, when the system could not create the thread, and false when the previous run
    // did not end within the wait limit; the entry then never runs.
    bool Start(ThreadEntry const& entry, void* argument);
    // Runs the entry and argument given last on a new system thread like Start, but leaves the running
    // flag as it is (an entry that polls it sees the owner's setting). A previous run is closed first.
    // False, with a log line, when the system could not create the thread.
    bool Create();
    // Waits for the thread to end. False when there is no thread, or when it has not ended within the
    // wait limit (reported; see BoundedWait.h).
    bool Join();
    // The same under the caller's wait, which names what is waited for.
    bool Join(BoundedWait& wait);
    // Waits for the thread to end however long it takes (at once when there is none), for an owner
    // that frees next what the entry uses.
    void Join(UnboundedWait& wait);
    // Ends the run: a thread whose entry still runs is asked to stop and waited for; then the system
    // thread is released. False when the thread has not ended within the wait limit (reported): it is
    // left running, and it may still use this object, which must then stay alive (see Delete). An owner
    // that frees next what the entry uses joins it first with an UnboundedWait.
    bool Close();
    // Closes the thread and deletes it; a thread that did not end in time keeps its object (the small
    // leak is the price of a thread that hangs). Sets the pointer to null either way.
    static void Delete(Thread*& thread);

    // True from Start until the entry returns or the owner asks the thread to stop.
    bool IsRunning() const { return m_running.load(std::memory_order_acquire); }
    // The stop signal for the entry.
    void Stop() { m_running.store(false, std::memory_order_release); }

    void SetPriority(std::int32_t priority);
    std::int32_t GetPriority();
    void SetIdealProcessor(std::uint32_t processor);

    std::uint32_t GetThreadId() const { return m_threadId.load(std::memory_order_relaxed); }
    void SetStackSize(std::uint32_t stackSize) { m_stackSize = stackSize; }
    std::uint32_t GetStackSize() const { return m_stackSize; }
    // Kept for the creators that pass it; it changes nothing.
    void SetOption(std::int32_t option) { m_option = option; }
    std::int32_t GetOption() const { return m_option; }
    void SetName(String const& name);
    String const& GetName() const { return m_name; }
    // A word kept for the thread's own use; every Start sets it to 0.
    std::int32_t GetReserved() const { return m_reserved; }
    void SetReserved(std::int32_t value) { m_reserved = value; }

private:
    static unsigned int StartRoutine(void* block);
    unsigned int RunEntry();
    bool BeginSystemThread();
    // Clears the running flag of an entry that still runs, with a log line.
    void AskToStop();
    // Waits for the system thread within the wait limit.
    bool WaitForEnd();

    HANDLE m_handle = nullptr;
    // A thread that hung once is not waited for again.
    WaitHistory m_waits;
    std::atomic<std::uint32_t> m_threadId{0};
    // Written by the owner and polled by the entry on another thread: a plain bool there would be a data
    // race, and the compiler could keep the entry's poll from ever seeing the stop.
    std::atomic<bool> m_running{false};
    std::int32_t m_reserved = 0;
    String m_name;
    std::uint32_t m_stackSize = DEFAULT_STACK_SIZE;
    std::int32_t m_option = 0;
    std::int32_t m_priority = 0;
    // What the system start routine receives: the entry, its argument and the thread that runs them.
    struct EntryBlock
    {
        ThreadEntry entry;
        void* argument = nullptr;
        Thread* self = nullptr;
    } m_block;
    const ThreadingMode m_mode;
};
