#pragma once

#include "platform/windows/KernelObject.h"

#include <cstdint>

// Unnamed counting semaphore of the Windows services layer with a maximum count. A wait takes one
// count (WAIT_OBJECT_0) or times out (WAIT_TIMEOUT).

// Null on failure (initial count negative or above the maximum, maximum not positive).
HANDLE CreateSemaphoreA(std::int32_t initialCount, std::int32_t maximumCount);
// Adds releaseCount. A release that would pass the maximum changes nothing and fails with
// ERROR_TOO_MANY_POSTS. previousCount (may be null) receives the count before the release.
bool ReleaseSemaphore(HANDLE semaphore, std::int32_t releaseCount, std::int32_t* previousCount);
