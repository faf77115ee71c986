#include "foundation/core/Semaphore.h"

#include "platform/windows/SemaphoreApi.h"

Semaphore::Semaphore(std::int32_t initial)
    : m_handle(CreateSemaphoreA(initial, initial + 1))
{
}

Semaphore::~Semaphore()
{
    Close();
}

void Semaphore::Release()
{
    ReleaseSemaphore(m_handle, 1, nullptr);
}

void Semaphore::Wait()
{
    WaitForSingleObject(m_handle, INFINITE);
}

bool Semaphore::TryWait()
{
    return WaitForSingleObject(m_handle, 0) == WAIT_OBJECT_0;
}

void Semaphore::Close()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
    m_handle = nullptr;
}
