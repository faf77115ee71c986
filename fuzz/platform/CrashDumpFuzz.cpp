// Feeds arbitrary bytes to the crash-dump reader. A refusal carries a message; a dump it accepts has
// all its registers, a report and stack no longer than the input, and a stack no longer than a dump
// can hold.
#include "platform/crash/CrashDumpFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact-size copy, so that any read past the end is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    CrashDump dump;
    std::string error;
    const bool read = ParseCrashDump(bytes.data(), bytes.size(), dump, error);
    if (!read && error.empty())
        __builtin_trap();
    if (read && (dump.registers.size() != CRASH_DUMP_REGISTER_COUNT || dump.report.size() + dump.stack.size() > size ||
                 dump.stack.size() > CRASH_DUMP_MAXIMUM_STACK))
        __builtin_trap();
    return 0;
}
