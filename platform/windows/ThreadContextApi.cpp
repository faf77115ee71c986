/*
 * Keeps a record of debug registers and a suspend count for each thread id and serves the thread
 * context calls from it. The calls work on these records alone: no thread is stopped and no
 * processor register is touched. OpenThread checks that the id belongs to this process and returns
 * a handle with its access rights. Each later call takes the mutex, finds the record through
 * RegistersOf, which checks handle and right, and then reads or changes it.
 */
#include "platform/windows/ThreadContextApi.h"

#include "platform/windows/FileErrors.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace
{
struct DebugRegisters
{
    std::uint64_t dr0 = 0, dr1 = 0, dr2 = 0, dr3 = 0, dr6 = 0, dr7 = 0;
    std::uint32_t suspendCount = 0;
};

// Copies the six debug registers between the stored record and a context.
template <typename From, typename To>
void CopyDebugRegisters(const From& from, To& to)
{
    to.dr0 = from.dr0;
    to.dr1 = from.dr1;
    to.dr2 = from.dr2;
    to.dr3 = from.dr3;
    to.dr6 = from.dr6;
    to.dr7 = from.dr7;
}

// Guards the map and the records in it. Callers must hold it from RegistersOf until they are done
// with the returned pointer.
std::mutex g_threadContextApiMutex;
// Keyed by thread id, so all handles to one thread share a record, and closing a handle does not
// reset it.
std::map<std::uint32_t, DebugRegisters> g_threads;

bool IsThreadOfProcess(std::uint32_t threadId)
{
    char path[64];
    // Linux lists each live thread of the process as a folder here, so an id of another process is
    // not found.
    std::snprintf(path, sizeof(path), "/proc/self/task/%u", threadId);
    struct stat status;
    return threadId != 0 && stat(path, &status) == 0;
}

class OpenedThread final : public KernelObject
{
public:
    OpenedThread(std::uint32_t access, std::uint32_t threadId) : m_access(access), m_threadId(threadId) {}

    // Fails at once whatever the timeout: this handle cannot tell when its thread ends. The handle
    // from BeginThread can.
    std::uint32_t Wait(std::uint32_t) override
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }

    // The thread's record, or null (with the error set) without the access right.
    DebugRegisters* Registers(std::uint32_t neededAccess) const
    {
        if ((m_access & neededAccess) == 0)
        {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        // The first access creates the record, with all registers and the count at zero. Map
        // entries do not move, so adding other threads leaves the pointer valid.
        return &g_threads[m_threadId];
    }

private:
    std::uint32_t m_access;
    std::uint32_t m_threadId;
};

OpenedThread* FromHandle(HANDLE handle)
{
    auto* thread = dynamic_cast<OpenedThread*>(handle);
    if (thread == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return thread;
}

DebugRegisters* RegistersOf(HANDLE handle, std::uint32_t neededAccess)
{
    OpenedThread* thread = FromHandle(handle);
    return thread != nullptr ? thread->Registers(neededAccess) : nullptr;
}
} // namespace

HANDLE OpenThread(std::uint32_t access, bool, std::uint32_t threadId)
{
    if (!IsThreadOfProcess(threadId))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return new OpenedThread(access, threadId);
}

std::uint32_t SuspendThread(HANDLE thread)
{
    std::lock_guard<std::mutex> lock(g_threadContextApiMutex);
    DebugRegisters* registers = RegistersOf(thread, THREAD_SUSPEND_RESUME);
    // Returns the count before the call: 0 for the first suspend, 1 for the second.
    return registers != nullptr ? registers->suspendCount++ : SUSPEND_FAILED;
}

std::uint32_t ResumeThread(HANDLE thread)
{
    std::lock_guard<std::mutex> lock(g_threadContextApiMutex);
    DebugRegisters* registers = RegistersOf(thread, THREAD_SUSPEND_RESUME);
    if (registers == nullptr)
        return SUSPEND_FAILED;
    const std::uint32_t previous = registers->suspendCount;
    // Stops at zero, as the unsigned count would otherwise wrap round. After two suspends, three
    // resumes return 2, 1 and 0.
    if (previous > 0)
        --registers->suspendCount;
    return previous;
}

bool GetThreadContext(HANDLE thread, CrashContext* context)
{
    std::lock_guard<std::mutex> lock(g_threadContextApiMutex);
    const DebugRegisters* registers = RegistersOf(thread, THREAD_GET_CONTEXT);
    if (registers == nullptr || context == nullptr)
        return false;
    // The flags are the caller's request, so they are saved across the reset. Parts that were not
    // asked for come back with default values.
    const std::uint32_t flags = context->contextFlags;
    *context = CrashContext{};
    context->contextFlags = flags;
    // Compares with the whole constant, because it combines several bits and one shared bit alone
    // is no request for these registers.
    if ((flags & CONTEXT_DEBUG_REGISTERS) == CONTEXT_DEBUG_REGISTERS)
        CopyDebugRegisters(*registers, *context);
    return true;
}

bool SetThreadContext(HANDLE thread, const CrashContext* context)
{
    std::lock_guard<std::mutex> lock(g_threadContextApiMutex);
    DebugRegisters* registers = RegistersOf(thread, THREAD_SET_CONTEXT);
    if (registers == nullptr || context == nullptr)
        return false;
    // Without the flag the call still succeeds and the record stays as it was.
    if ((context->contextFlags & CONTEXT_DEBUG_REGISTERS) == CONTEXT_DEBUG_REGISTERS)
        CopyDebugRegisters(*context, *registers);
    return true;
}
