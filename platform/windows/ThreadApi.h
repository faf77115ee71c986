#pragma once

#include "platform/windows/KernelObject.h"

#include <cstddef>
#include <cstdint>

// Threads of the Windows services layer. A thread handle is signalled once the thread has ended.
// There is no way to terminate a thread from outside: owners ask their threads to stop and wait.

using ThreadStartRoutine = unsigned int (*)(void* argument);

// Every thread gets at least this much stack, whatever its creator asks for: code on engine threads
// keeps kilobyte-sized buffers on the stack, and 64-bit frames are larger than the sizes were made for.
inline constexpr std::size_t MINIMUM_THREAD_STACK_SIZE = 256 * 1024;

// Exit code of a thread that still runs.
inline constexpr std::uint32_t STILL_ACTIVE = 259;
// Result of GetThreadPriority for an invalid handle.
inline constexpr std::int32_t THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// The stack size a thread created with the requested size really gets (0 asks for the minimum).
std::size_t EffectiveThreadStackSize(std::size_t requestedSize);

// Creates a thread that runs startRoutine(argument) at once. The name is visible to the operating
// system, cut to the 15 characters it keeps. threadId (may be null) receives the new thread's id.
// Returns null on failure, with the reason in GetLastError.
HANDLE BeginThread(std::size_t stackSize, ThreadStartRoutine startRoutine, void* argument, const char* name,
                   std::uint32_t* threadId);

// Renames a thread for the operating system (cut to 15 characters).
bool SetThreadDescription(HANDLE thread, const char* name);

// The thread's exit code, or STILL_ACTIVE while it runs.
bool GetExitCodeThread(HANDLE thread, std::uint32_t* exitCode);

// Priorities and the ideal processor are scheduling hints; this layer keeps the values it is given.
bool SetThreadPriority(HANDLE thread, std::int32_t priority);
std::int32_t GetThreadPriority(HANDLE thread);
// Returns the previous ideal processor, or 0xFFFFFFFF for an invalid handle.
std::uint32_t SetThreadIdealProcessor(HANDLE thread, std::uint32_t processor);

std::uint32_t GetCurrentThreadId();
std::uint32_t GetCurrentProcessId();
