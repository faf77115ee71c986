#pragma once

#include <cstdint>

// Return addresses of the calling thread, innermost first, read by the compiler's unwinder (which
// also walks through signal frames, so a fault handler sees the faulting code). Frame 0 lies in the
// function that called WalkStack. Allocates nothing.
std::uint32_t WalkStack(std::uintptr_t* addresses, std::uint32_t capacity);
