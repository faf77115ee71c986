#pragma once

#include <cstddef>

// The allocator's per-thread set-up as every thread started through `Thread` runs it: first thing on
// the new thread, and last thing before it ends.
void SetUpThreadMemory(std::size_t stackSize);
void TearDownThreadMemory();
