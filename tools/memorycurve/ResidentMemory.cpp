/*
 * Reads the process's resident size and its peak from the proc file system and restarts that peak.
 */
#include "tools/memorycurve/ResidentMemory.h"

#include <fstream>
#include <string>

namespace
{
constexpr std::uint64_t kBytesPerKilobyte = 1024;
// Written to clear_refs, it sets the peak resident size to the current one.
constexpr const char* kResetPeak = "5";
} // namespace

ResidentMemory ReadResidentMemory()
{
    ResidentMemory memory;
    std::ifstream status("/proc/self/status");
    std::string key;
    std::uint64_t kilobytes = 0;
    while (status >> key)
    {
        // The file is scanned word by word; a key counts only if a number follows, and a failed
        // extraction also ends the loop.
        if (key == "VmRSS:" && status >> kilobytes)
            memory.currentBytes = kilobytes * kBytesPerKilobyte;
        else if (key == "VmHWM:" && status >> kilobytes)
            memory.peakBytes = kilobytes * kBytesPerKilobyte;
    }
    return memory;
}

bool ResetResidentPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << kResetPeak;
    // The stream buffers the write, so a refusal by the kernel shows in its state only after the
    // flush.
    clear.flush();
    return static_cast<bool>(clear);
}
