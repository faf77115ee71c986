#pragma once

#include "platform/crash/ExceptionRecord.h"

// The process-wide handler for faults nobody handles. On Linux the filter runs from signal handlers
// for SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP and SIGABRT, on an alternate stack so that a stack
// overflow can still be reported.
//
// The filter answers EXCEPTION_EXECUTE_HANDLER to let the process end: the signal's default action is
// restored and the signal delivered again, so the process dies of it. Handlers set before the filter
// are not kept and never called. EXCEPTION_CONTINUE_EXECUTION returns to the faulting code.
//
// Only one fault is handled at a time: a second thread that faults while the first is being
// reported waits until that report is done. The report, its call stack and the dump's name live in
// static buffers (a fault handler allocates nothing), so two reports at once would write into each
// other's text and the dump would carry neither. Neither waits for ever: a filter that has not answered
// within the report time limit (frozen on a lock the faulting code held, say) is ended by SIGALRM,
// which ends the process, and a second thread that still finds a report running past the limit ends
// the process with its own signal.
constexpr int EXCEPTION_EXECUTE_HANDLER = 1;
constexpr int EXCEPTION_CONTINUE_EXECUTION = -1;

using UnhandledExceptionFilter = int (*)(ExceptionPointers* pointers);

// Installs the filter (null removes the signal handlers, leaving the default actions) and returns the
// filter set before.
UnhandledExceptionFilter SetUnhandledExceptionFilter(UnhandledExceptionFilter filter);

// The time a filter has to answer, in seconds (10 unless set; tests shorten it). Returns the previous.
unsigned SetCrashReportTimeLimit(unsigned seconds);

