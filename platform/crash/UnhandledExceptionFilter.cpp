#include "platform/crash/UnhandledExceptionFilter.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <ucontext.h>
#include <unistd.h>

namespace
{
constexpr int kHandledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT};
// The filter formats its report and the log's message in buffers of several kilobytes on the stack.
constexpr std::size_t kAlternateStackSize = 512 * 1024;
constexpr long kWaitStepNanoseconds = 10 * 1000 * 1000;

std::atomic<UnhandledExceptionFilter> g_filter{nullptr};
std::atomic<bool> g_handling{false};
std::atomic<unsigned> g_reportTimeLimit{10};
alignas(16) unsigned char g_alternateStack[kAlternateStackSize];

std::uint32_t CodeFromSignal(int signalNumber, int signalCode)
{
    switch (signalNumber)
    {
    case SIGSEGV: return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS: return signalCode == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
        return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? EXCEPTION_PRIV_INSTRUCTION
                                                                     : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
        switch (signalCode)
        {
        case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        default: return EXCEPTION_FLT_INVALID_OPERATION;
        }
    case SIGTRAP: return signalCode == TRAP_TRACE ? EXCEPTION_SINGLE_STEP : EXCEPTION_BREAKPOINT;
    default: return EXCEPTION_FATAL_APP_EXIT;
    }
}

bool FaultRepeatsOnReturn(int signalNumber, int signalCode)
{
    const bool instructionFault =
        signalNumber == SIGSEGV || signalNumber == SIGBUS || signalNumber == SIGILL || signalNumber == SIGFPE;
    return instructionFault && signalCode > 0;
}

// Fills a record and context from a signal and the context the kernel passed to its handler.
void ExceptionFromSignal(int signalNumber, const siginfo_t* info, const ucontext_t* user, ExceptionRecord& record,
                         CrashContext& context)
{
    const greg_t* registers = user->uc_mcontext.gregs;

    record = ExceptionRecord{};
    record.code = CodeFromSignal(signalNumber, info->si_code);
    record.address = reinterpret_cast<const void*>(registers[REG_RIP]);
    if (signalNumber == SIGSEGV || signalNumber == SIGBUS)
    {
        // As for access violations: 0 read or 1 write, then the address that was accessed.
        constexpr greg_t kPageFaultWrite = 0x2;
        record.parameterCount = 2;
        record.parameters[0] = (registers[REG_ERR] & kPageFaultWrite) != 0 ? 1 : 0;
        record.parameters[1] = reinterpret_cast<std::uintptr_t>(info->si_addr);
    }

    context = CrashContext{};
    context.contextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER | CONTEXT_SEGMENTS;
    context.rbp = static_cast<std::uint64_t>(registers[REG_RBP]);
    context.rip = static_cast<std::uint64_t>(registers[REG_RIP]);
    context.rsp = static_cast<std::uint64_t>(registers[REG_RSP]);
    context.eflags = static_cast<std::uint64_t>(registers[REG_EFL]);
    // REG_CSGSFS packs cs, gs and fs into 16-bit fields; the stack segment follows them.
    const auto segments = static_cast<std::uint64_t>(registers[REG_CSGSFS]);
    context.segCs = segments & 0xFFFF;
    context.segGs = (segments >> 16) & 0xFFFF;
    context.segFs = (segments >> 32) & 0xFFFF;
    context.segSs = (segments >> 48) & 0xFFFF;
    context.rdi = static_cast<std::uint64_t>(registers[REG_RDI]);
    context.rsi = static_cast<std::uint64_t>(registers[REG_RSI]);
    context.rbx = static_cast<std::uint64_t>(registers[REG_RBX]);
    context.rdx = static_cast<std::uint64_t>(registers[REG_RDX]);
    context.rcx = static_cast<std::uint64_t>(registers[REG_RCX]);
    context.rax = static_cast<std::uint64_t>(registers[REG_RAX]);
    context.r8 = static_cast<std::uint64_t>(registers[REG_R8]);
    context.r9 = static_cast<std::uint64_t>(registers[REG_R9]);
    context.r10 = static_cast<std::uint64_t>(registers[REG_R10]);
    context.r11 = static_cast<std::uint64_t>(registers[REG_R11]);
    context.r12 = static_cast<std::uint64_t>(registers[REG_R12]);
    context.r13 = static_cast<std::uint64_t>(registers[REG_R13]);
    context.r14 = static_cast<std::uint64_t>(registers[REG_R14]);
    context.r15 = static_cast<std::uint64_t>(registers[REG_R15]);

    if (const _libc_fpstate* fp = user->uc_mcontext.fpregs)
    {
        context.contextFlags |= CONTEXT_FLOATING_POINT;
        context.controlWord = fp->cwd;
        context.statusWord = fp->swd;
        context.tagWord = fp->ftw;
        context.errorOffset = fp->rip;
        context.errorSelector = fp->fop;
        context.dataOffset = fp->rdp;
        context.mxCsr = fp->mxcsr;
        for (int i = 0; i < 8; ++i)
            std::memcpy(context.registerArea + i * 10, &fp->_st[i], 10);
    }
}

// Handlers set before ours are not kept: removing the filter leaves the signals' default actions.
void RestoreDefaultActions()
{
    struct sigaction defaultAction{};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    for (const int signalNumber : kHandledSignals)
        sigaction(signalNumber, &defaultAction, nullptr);
}

// Takes the right to report, waiting while another thread reports its fault (the process usually
// ends when that is done). False when the other report still runs after the time limit.
bool TakeTurnToReport()
{
    const timespec step{0, kWaitStepNanoseconds};
    const long steps = static_cast<long>(g_reportTimeLimit.load()) * (1000000000L / kWaitStepNanoseconds);
    for (long waited = 0;; ++waited)
    {
        bool expected = false;
        if (g_handling.compare_exchange_strong(expected, true))
            return true;
        if (waited >= steps)
            return false;
        nanosleep(&step, nullptr);
    }
}

// Ends the process by SIGALRM unless the filter answers in time: its default action ends the process
// wherever the filter is stuck.
void StartReportTimer()
{
    struct sigaction defaultAction{};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(SIGALRM, &defaultAction, nullptr);
    alarm(g_reportTimeLimit.load());
}

// Removes the filter and lets the signal's default action end the process. A fault the kernel raised
// for an instruction happens again when the handler returns; any other signal is sent again (it is
// blocked while this handler runs and arrives as soon as the handler returns).
void EndBySignal(int signalNumber, const siginfo_t* info)
{
    SetUnhandledExceptionFilter(nullptr);
    if (!FaultRepeatsOnReturn(signalNumber, info->si_code))
        raise(signalNumber);
}

void OnSignal(int signalNumber, siginfo_t* info, void* userContext)
{
    if (!TakeTurnToReport())
    {
        static constexpr char kMessage[] = "Another thread's crash report did not finish; the process ends.\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof(kMessage) - 1);
        EndBySignal(signalNumber, info);
        return;
    }

    static ExceptionRecord record;
    static CrashContext context;
    ExceptionFromSignal(signalNumber, info, static_cast<const ucontext_t*>(userContext), record, context);
    ExceptionPointers pointers{&record, &context};

    const UnhandledExceptionFilter filter = g_filter.load();
    StartReportTimer();
    const int answer = filter != nullptr ? filter(&pointers) : EXCEPTION_EXECUTE_HANDLER;
    alarm(0);
    if (answer == EXCEPTION_CONTINUE_EXECUTION)
    {
        g_handling.store(false);
        return;
    }
    EndBySignal(signalNumber, info);
}

void InstallSignalHandlers()
{
    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof(g_alternateStack);
    sigaltstack(&alternate, nullptr);

    struct sigaction action{};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kHandledSignals)
        sigaction(signalNumber, &action, nullptr);
}
} // namespace

UnhandledExceptionFilter SetUnhandledExceptionFilter(UnhandledExceptionFilter filter)
{
    const UnhandledExceptionFilter previous = g_filter.exchange(filter);
    if (filter != nullptr && previous == nullptr)
    {
        tzset(); // the handler reads the local time; time-zone data must be loaded before a crash
        InstallSignalHandlers();
    }
    else if (filter == nullptr && previous != nullptr)
        RestoreDefaultActions();
    return previous;
}

unsigned SetCrashReportTimeLimit(unsigned seconds)
{
    return g_reportTimeLimit.exchange(seconds);
}
