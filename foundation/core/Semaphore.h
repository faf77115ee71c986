#pragma once

#include "platform/windows/KernelObject.h"

#include <cstdint>

// A counting semaphore whose count never exceeds its initial count + 1: created with 0, a second
// release before a wait is lost.
class Semaphore
{
public:
    explicit Semaphore(std::int32_t initial);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Adds one to the count unless it is at its maximum.
    void Release();
    // Takes one from the count, waiting as long as it is 0.
    void Wait();
    // Takes one from the count if that needs no waiting.
    bool TryWait();
    // Destroys the system object; the semaphore is unusable afterwards.
    void Close();

private:
    HANDLE m_handle;
};
