#pragma once

#include "platform/windows/KernelObject.h"

// Unnamed mutex of the Windows services layer, waited for with WaitForSingleObject. The owning thread
// may take it again and releases it as often. When its owner ends while holding it, the next waiter
// gets it with WAIT_ABANDONED.

// Creates a mutex; with initiallyOwned the calling thread owns it at once. Null on failure.
HANDLE CreateMutexA(bool initiallyOwned);
// False (ERROR_NOT_OWNER) when the calling thread does not own the mutex.
bool ReleaseMutex(HANDLE mutex);
