/*
 * Fills the figures from sysinfo, which counts in units of mem_unit bytes; on failure the caller's
 * structure stays unchanged.
 */
#include "platform/windows/MemoryStatusApi.h"

#include <sys/sysinfo.h>

bool GlobalMemoryStatusEx(MEMORYSTATUSEX* status)
{
    struct sysinfo info;
    if (sysinfo(&info) != 0)
        return false;
    status->totalPhys = static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
    status->availPhys = static_cast<std::uint64_t>(info.freeram) * info.mem_unit;
    return true;
}
