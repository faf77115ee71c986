#pragma once

#include "platform/crash/ExceptionRecord.h"

#include <cstdint>

// The unhandled-exception filter: when a fault reaches it, it composes the crash report (the
// exception, the registers and the call stack) for the log, writes a crash dump file, removes itself
// and lets the process end. Everything here works in static buffers.
//
// Dump files go to the user folder ($XDG_DATA_HOME/Velmora, else ~/.local/share/Velmora), named
// "<project title>_YYYYMMDD_HHMM_NNN.dmp" by DateTime::Now with the first number from 001 to 999 that is
// still free. The log alone names the dump, or says why none could be written.

constexpr std::int32_t CRASH_REPORT_SIZE = 16384;
constexpr std::uint32_t CRASH_REPORT_FRAME_CAPACITY = 16;

// Installs CrashFilter once (the program does it during static initialisation). Returns true.
bool InstallCrashHandler();
void UninstallCrashHandler();

// The installed filter: handles the fault and removes itself unless it answers -1 (continue).
int CrashFilter(ExceptionPointers* pointers);
// Writes the report (for a fault with an exception record) and the dump. Returns 1 (let the process
// end) when terminate is 1, else -1.
int HandleCrash(ExceptionPointers* pointers, int terminate);
// Composes the report of a fault with an exception record into the report buffer and passes it to the
// log. Returns its length without the line feed that closes it.
std::int32_t BuildCrashReport(ExceptionPointers* pointers);
// The report composed last.
const char* GetCrashReport();
// Writes the dump file; the exception information goes in only when pointers are given, and the
// report composed last only when they hold an exception record. True on success.
bool WriteMiniDump(ExceptionPointers* pointers);

// The name of an exception code, "UNKNOWN_EXCEPTION_CODE" for codes not in the table.
const char* GetExceptionName(std::uint32_t code);
