#pragma once

#include <cstdint>

// Waitable objects of the Windows services layer (mutexes, semaphores, threads) behind one handle type,
// so that one wait and one close serve all of them.

inline constexpr std::uint32_t INFINITE = 0xFFFFFFFFu;

// Results of WaitForSingleObject.
inline constexpr std::uint32_t WAIT_OBJECT_0 = 0x00000000u;
inline constexpr std::uint32_t WAIT_ABANDONED = 0x00000080u;
inline constexpr std::uint32_t WAIT_TIMEOUT = 0x00000102u;
inline constexpr std::uint32_t WAIT_FAILED = 0xFFFFFFFFu;

// System error codes reported through GetLastError.
inline constexpr std::uint32_t ERROR_SUCCESS = 0;
inline constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
inline constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr std::uint32_t ERROR_TOO_MANY_POSTS = 298;
inline constexpr std::uint32_t ERROR_NOT_OWNER = 288;

class KernelObject
{
public:
    KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;
    virtual ~KernelObject() = default;

    // Waits until the object is signalled (and takes it where taking applies) or the time-out in
    // milliseconds has passed; INFINITE waits for ever, 0 only tests.
    virtual std::uint32_t Wait(std::uint32_t timeoutMilliseconds) = 0;
};

using HANDLE = KernelObject*;

std::uint32_t WaitForSingleObject(HANDLE handle, std::uint32_t timeoutMilliseconds);
// Destroys the object behind the handle. Closing a thread's handle waits for the thread to end, because
// this layer never abandons a running thread.
bool CloseHandle(HANDLE handle);

// The calling thread's error code of the last failing call of this layer.
std::uint32_t GetLastError();
void SetLastError(std::uint32_t error);
