#pragma once

#include <cstdint>

// Physical memory figures of the Windows services layer, in bytes.
struct MEMORYSTATUSEX
{
    std::uint64_t totalPhys;
    std::uint64_t availPhys;
};

bool GlobalMemoryStatusEx(MEMORYSTATUSEX* status);
