/*
 * Narrows the system's 64-bit figures by a plain cast, so 6 GB of memory comes out as 2 GB.
 */
#include "data/files/PhysicalMemoryStatus.h"

#include "platform/windows/MemoryStatusApi.h"

bool GetPhysicalMemoryStatus(std::uint32_t* total, std::uint32_t* available)
{
    MEMORYSTATUSEX status{};
    const bool known = GlobalMemoryStatusEx(&status);
    *total = known ? static_cast<std::uint32_t>(status.totalPhys) : 0;
    *available = known ? static_cast<std::uint32_t>(status.availPhys) : 0;
    return known;
}
