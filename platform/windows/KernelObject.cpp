/*
 * Forwards waits and closes to the object behind a handle through its virtual methods, and keeps
 * the last error per thread, so a failure in one thread does not disturb another's code.
 */
#include "platform/windows/KernelObject.h"

namespace
{
thread_local std::uint32_t t_lastError = ERROR_SUCCESS;
}

std::uint32_t WaitForSingleObject(HANDLE handle, std::uint32_t timeoutMilliseconds)
{
    if (handle == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return handle->Wait(timeoutMilliseconds);
}

bool CloseHandle(HANDLE handle)
{
    if (handle == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    delete handle;
    return true;
}

std::uint32_t GetLastError()
{
    return t_lastError;
}

void SetLastError(std::uint32_t error)
{
    t_lastError = error;
}
