#pragma once

#include "platform/crash/ExceptionRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The crash dump file: this engine's own small format, written by the crash handler in place of a
// system minidump. All numbers are little-endian.
//
//   offset  size  field
//   0       8     magic "VELDUMP1"
//   8       4     process id
//   12      4     thread id
//   16      4     exception code (0 when the dump carries no exception information)
//   20      4     exception flags
//   24      8     exception address
//   32      4     context flags (0 without a context)
//   36      4     register count R
//   40      8*R   registers: Rip Rsp Rbp Rax Rbx Rcx Rdx Rsi Rdi R8 ... R15 EFlags
//   ...     4     report length N, then N bytes of the crash report text (no terminator)
//   ...     8     stack address: where the saved stack bytes start (the faulting thread's Rsp)
//   ...     4     stack length S, then S bytes of that stack, as far as it was readable (at most 64 KB)

constexpr std::uint32_t CRASH_DUMP_REGISTER_COUNT = 18;
constexpr std::uint32_t CRASH_DUMP_MAXIMUM_STACK = 64 * 1024;

// Writes a dump into an open file. Pointers may be null; the report may be empty. Allocates nothing
// and uses only calls that are safe inside a signal handler. False when a write failed.
bool WriteCrashDumpFile(int file, std::uint32_t processId, std::uint32_t threadId, const ExceptionPointers* pointers,
                        const char* report, std::uint32_t reportLength);

struct CrashDump
{
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
    std::uint32_t exceptionCode = 0;
    std::uint32_t exceptionFlags = 0;
    std::uint64_t exceptionAddress = 0;
    std::uint32_t contextFlags = 0;
    std::vector<std::uint64_t> registers;
    std::string report;
    std::uint64_t stackAddress = 0;
    std::vector<std::uint8_t> stack;
};

// Reads a dump from its bytes. Damaged or cut-off bytes fail with a message in error.
bool ParseCrashDump(const std::uint8_t* data, std::size_t size, CrashDump& dump, std::string& error);
// Reads a dump file. A damaged or cut-off file fails with a message in error.
bool ReadCrashDumpFile(const char* path, CrashDump& dump, std::string& error);
