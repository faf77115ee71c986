#pragma once

#include "platform/crash/ExceptionRecord.h"
#include "platform/windows/KernelObject.h"

#include <cstdint>

// Other threads' processor contexts, as far as this layer keeps them: the debug registers (Dr0 to Dr3,
// Dr6, Dr7) of each thread of the process, by thread id. They are stored here and never loaded into
// the processor, so a hardware breakpoint set through them does not fire; suspending only counts.
// A handle opened with OpenThread is closed with CloseHandle; waiting on it fails.

// Access rights of OpenThread.
inline constexpr std::uint32_t THREAD_SUSPEND_RESUME = 0x0002u;
inline constexpr std::uint32_t THREAD_GET_CONTEXT = 0x0008u;
inline constexpr std::uint32_t THREAD_SET_CONTEXT = 0x0010u;

// Result of SuspendThread and ResumeThread on failure.
inline constexpr std::uint32_t SUSPEND_FAILED = 0xFFFFFFFFu;

// A handle to the thread with the id, or null (ERROR_INVALID_PARAMETER) when the process has no such
// thread.
HANDLE OpenThread(std::uint32_t access, bool inheritHandle, std::uint32_t threadId);
// The previous suspend count, or SUSPEND_FAILED (ERROR_ACCESS_DENIED without THREAD_SUSPEND_RESUME).
std::uint32_t SuspendThread(HANDLE thread);
std::uint32_t ResumeThread(HANDLE thread);
// Read and write the parts of the context that context->contextFlags names; only the debug registers
// are kept, other parts read as zero and are not stored. False (ERROR_ACCESS_DENIED) without the
// matching access right, or for a handle that is not from OpenThread.
bool GetThreadContext(HANDLE thread, CrashContext* context);
bool SetThreadContext(HANDLE thread, const CrashContext* context);
