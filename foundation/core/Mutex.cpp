/*
 * Ties a system mutex handle to the object's lifetime; each successful Lock needs one Unlock from
 * the same thread.
 */
#include "foundation/core/Mutex.h"

#include "platform/windows/MutexApi.h"

Mutex::Mutex()
    : m_handle(CreateMutexA(false))
{
}

Mutex::~Mutex()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
    m_handle = nullptr;
}

bool Mutex::Lock()
{
    return WaitForSingleObject(m_handle, INFINITE) == WAIT_OBJECT_0;
}

void Mutex::Unlock()
{
    ReleaseMutex(m_handle);
}
