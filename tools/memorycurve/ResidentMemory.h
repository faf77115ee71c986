#pragma once

#include <cstdint>

// The calling process's memory as the system counts it (Linux, /proc/self): the bytes of its pages in
// physical memory now, and the most it has had there since it started or since the peak was last reset.
struct ResidentMemory
{
    std::uint64_t currentBytes = 0;
    std::uint64_t peakBytes = 0;
};

// Both zero when the system does not tell.
ResidentMemory ReadResidentMemory();
// Starts the peak anew at what the process holds now; false when the system does not allow it (the peak
// then goes on from the process's start).
bool ResetResidentPeak();
