#include "foundation/diagnostics/CrashHandler.h"

#include "foundation/core/DateTime.h"
#include "foundation/diagnostics/CallStack.h"
#include "foundation/diagnostics/Environment.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/FormatString.h"
#include "platform/crash/CrashDumpFile.h"
#include "platform/crash/UnhandledExceptionFilter.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// The three switches of the handler; all on.
constexpr bool kTerminate = true;
constexpr bool kWriteReport = true;
constexpr bool kWriteDump = true;

constexpr std::int32_t kMaximumDumpCounter = 999;
constexpr std::size_t kDumpNameSize = 256;
constexpr std::size_t kDumpPathSize = 1024;

bool g_installed = false;

char g_report[CRASH_REPORT_SIZE];
std::int32_t g_reportLength = 0;
std::uintptr_t g_frames[CRASH_REPORT_FRAME_CAPACITY];
std::uint32_t g_frameCount = 0;

constexpr char kSpaces[] = "                                                                ";
constexpr std::int32_t kIndentLimit = sizeof(kSpaces) - 1;

// Four spaces per level, at most 64.
const char* Indent(std::int32_t level)
{
    const std::int32_t width = level * 4 < kIndentLimit ? level * 4 : kIndentLimit;
    return kSpaces + (kIndentLimit - width);
}

void Append(const char* format, ...)
{
    const std::int32_t remaining = CRASH_REPORT_SIZE - g_reportLength;
    if (remaining <= 1)
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::int32_t written = FormatStringV(g_report + g_reportLength, remaining, format, arguments);
    va_end(arguments);
    if (written > 0)
        g_reportLength += written < remaining - 1 ? written : remaining - 1;
}

using Register = std::pair<const char*, std::uint64_t>;

// Registers of 32 bits or less (the segment selectors, the flags, the x87 words and selectors, MxCsr):
// 8 digits.
void AppendRegisters(std::initializer_list<Register> registers)
{
    for (const auto& [name, value] : registers)
        Append("%s%s%s: [0x%08x]\n", Indent(1), "  ", name, static_cast<std::uint32_t>(value));
}

// This 64-bit processor's address and integer registers, the debug registers and the x87 offsets are 64
// bits wide: printed as two 32-bit halves, 16 digits in all, since their low half alone would name
// another address.
void AppendWideRegisters(std::initializer_list<Register> registers)
{
    for (const auto& [name, value] : registers)
        Append("%s%s%s: [0x%08x%08x]\n", Indent(1), "  ", name, static_cast<std::uint32_t>(value >> 32),
               static_cast<std::uint32_t>(value));
}

void AppendExceptionRecord(const ExceptionRecord& record, std::int32_t level)
{
    const char* continuable = record.flags != 0 ? "Non-continuable" : "Continuable";
    if (record.address != nullptr)
        Append("%s%s exception '%s' (Code=0x%x) at address [%p] thrown.\n", Indent(level), continuable,
               GetExceptionName(record.code), record.code, record.address);
    else
        Append("%s%s exception '%s' (Code=0x%x) thrown.\n", Indent(level), continuable, GetExceptionName(record.code),
               record.code);
    if (record.nested != nullptr)
    {
        Append("\n\n%sNested Exception:\n", Indent(level));
        AppendExceptionRecord(*record.nested, level + 1);
    }
    // The count is printed as the record gives it, but the record holds no more than
    // EXCEPTION_MAXIMUM_PARAMETERS values: a larger count (a damaged record) must not read past them.
    const std::uint32_t count =
        record.parameterCount < EXCEPTION_MAXIMUM_PARAMETERS ? record.parameterCount : EXCEPTION_MAXIMUM_PARAMETERS;
    Append("%s%2u exception parameters\n", Indent(level), record.parameterCount);
    // Each parameter is a 64-bit word here (an access violation's second one is the faulting address):
    // printed whole, since its low 32 bits alone would name another address.
    for (std::uint32_t i = 0; i < count; ++i)
        Append("%s   Parameter #%2u: %lld\n", Indent(level), i, static_cast<long long>(record.parameters[i]));
    Append("\n\n");
}

bool HasPart(const CrashContext& context, std::uint32_t part)
{
    return (context.contextFlags & part) == part;
}

void AppendContext(const CrashContext* context)
{
    if (context == nullptr)
    {
        Append("%sNo exception context information.\n", Indent(0));
        return;
    }
    Append("%sException context information:\n", Indent(0));
    Append("%sContextFlags=[0x%08x]\n\n", Indent(1), context->contextFlags);
    if (HasPart(*context, CONTEXT_CONTROL))
    {
        Append("%sCONTEXT_CONTROL:\n", Indent(1));
        // Named after this 64-bit processor's registers (Rbp, Rip, Rsp), which the context holds, rather
        // than the 32-bit Ebp, Eip, Esp: a value 16 digits wide under a 32-bit name would mislead.
        AppendWideRegisters({{"Rbp", context->rbp}, {"Rip", context->rip}, {"Rsp", context->rsp}});
        AppendRegisters({{"SegSs", context->segSs},
                         {"SegCs (MUST BE SANITIZED)", context->segCs},
                         {"EFlags (MUST BE SANITIZED)", context->eflags}});
        g_frameCount = CaptureCallStack(context->rip, context->rbp, g_frames, CRASH_REPORT_FRAME_CAPACITY, 0);
    }
    else
        g_frameCount = CaptureCurrentCallStack(g_frames, CRASH_REPORT_FRAME_CAPACITY);
    if (HasPart(*context, CONTEXT_INTEGER))
    {
        Append("%sCONTEXT_INTEGER:\n", Indent(1));
        // This 64-bit processor's integer registers: Rdi to Rax in place of the 32-bit Edi to Eax, and
        // the eight registers R8 to R15 a 32-bit processor does not have, since a fault's arguments and
        // temporaries live there too.
        AppendWideRegisters({{"Rdi", context->rdi}, {"Rsi", context->rsi}, {"Rbx", context->rbx},
                             {"Rdx", context->rdx}, {"Rcx", context->rcx}, {"Rax", context->rax},
                             {"R8", context->r8},   {"R9", context->r9},   {"R10", context->r10},
                             {"R11", context->r11}, {"R12", context->r12}, {"R13", context->r13},
                             {"R14", context->r14}, {"R15", context->r15}});
    }
    if (HasPart(*context, CONTEXT_SEGMENTS))
    {
        Append("%sCONTEXT_SEGMENTS:\n", Indent(1));
        AppendRegisters({{"SegGs", context->segGs},
                         {"SegFs", context->segFs},
                         {"SegEs", context->segEs},
                         {"SegDs", context->segDs}});
    }
    if (HasPart(*context, CONTEXT_DEBUG_REGISTERS))
    {
        Append("%sCONTEXT_DEBUG_REGISTERS:\n", Indent(1));
        AppendWideRegisters({{"Dr0", context->dr0},
                             {"Dr1", context->dr1},
                             {"Dr2", context->dr2},
                             {"Dr3", context->dr3},
                             {"Dr6", context->dr6},
                             {"Dr7", context->dr7}});
    }
    if (HasPart(*context, CONTEXT_FLOATING_POINT))
    {
        Append("%sCONTEXT_FLOATING_POINT:\n", Indent(1));
        AppendRegisters({{"ControlWord", context->controlWord},
                         {"StatusWord", context->statusWord},
                         {"TagWord", context->tagWord}});
        AppendWideRegisters({{"ErrorOffset", context->errorOffset}});
        AppendRegisters({{"ErrorSelector", context->errorSelector}});
        AppendWideRegisters({{"DataOffset", context->dataOffset}});
        AppendRegisters({{"DataSelector", context->dataSelector}});
        // A 64-bit processor's context has no Cr0NpxState (that word was the 32-bit kernel's view of
        // the coprocessor); in its place stands the SSE control and status word, which the x86-64
        // floating-point state holds and which tells the rounding mode and the exceptions raised.
        AppendRegisters({{"MxCsr", context->mxCsr}});
        constexpr std::uint32_t kHalf = FLOATING_POINT_REGISTER_AREA_SIZE / 2;
        Append("%s  RegisterArea (%u registers):\n", Indent(1), FLOATING_POINT_REGISTER_AREA_SIZE);
        for (std::uint32_t i = 0; i < kHalf; ++i)
        {
            Append("%s    Reg#%2u: 0x%02x", Indent(1), i, context->registerArea[i]);
            Append("      Reg#%2u: 0x%02x\n", i + kHalf, context->registerArea[i + kHalf]);
        }
    }
    Append("\n\n");
}

// The folder for dump files: the user folder, created on demand; the current folder when neither
// XDG_DATA_HOME nor HOME is set. Empty, or ending in a slash. The project's decision for this platform
// (PORTING.md, paths) puts the files the program writes, its settings, save file and crash reports, in
// the user folder, $XDG_DATA_HOME/Velmora, else ~/.local/share/Velmora, rather than in the folder it runs
// in: on Linux the folder a game is started from is often the system's installed copy, which the player
// may not write, so a dump written there would be lost. The success line therefore names the whole path
// (see WriteMiniDump): the name alone would send the reader of the log to the folder the game runs in.
void GetDumpFolder(char (&folder)[kDumpPathSize])
{
    folder[0] = '\0';
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome != nullptr && dataHome[0] != '\0')
        FormatString(folder, sizeof(folder), "%s/", dataHome);
    else if (home != nullptr && home[0] != '\0')
        FormatString(folder, sizeof(folder), "%s/.local/share/", home);
    else
        return;
    std::strncat(folder, "Velmora/", sizeof(folder) - std::strlen(folder) - 1);
    // Create every component; those that exist already fail harmlessly.
    for (char* slash = std::strchr(folder + 1, '/'); slash != nullptr; slash = std::strchr(slash + 1, '/'))
    {
        *slash = '\0';
        mkdir(folder, 0755);
        *slash = '/';
    }
}
} // namespace

bool InstallCrashHandler()
{
    if (!g_installed)
    {
        // Symbols are prepared now rather than by the first capture, since that capture comes inside a
        // signal handler: the first walk and lookup bind the unwinder and the loader's symbol lookup
        // through the dynamic loader, work a signal handler must not do (the fault may have stopped the
        // loader halfway), while every later walk and lookup only reads what the first one bound.
        InitSymbols();
        SetUnhandledExceptionFilter(CrashFilter);
        g_installed = true;
    }
    return true;
}

void UninstallCrashHandler()
{
    if (g_installed)
        SetUnhandledExceptionFilter(nullptr);
    g_installed = false;
}

int CrashFilter(ExceptionPointers* pointers)
{
    const int result = HandleCrash(pointers, kTerminate ? 1 : 0);
    if (result != -1)
        UninstallCrashHandler();
    return result;
}

int HandleCrash(ExceptionPointers* pointers, int terminate)
{
    UseSignalSafeLookups(true);
    if (kWriteReport && pointers != nullptr && pointers->record != nullptr)
        BuildCrashReport(pointers);
    if (kWriteDump)
        WriteMiniDump(pointers);
    UseSignalSafeLookups(false);
    return terminate == 1 ? 1 : -1;
}

std::int32_t BuildCrashReport(ExceptionPointers* pointers)
{
    g_report[0] = '\0';
    g_reportLength = 0;
    std::memset(g_frames, 0, sizeof(g_frames));
    g_frameCount = 0;

    AppendExceptionRecord(*pointers->record, 0);
    AppendContext(pointers->context);

    if (g_frameCount > 0)
    {
        Append("Callstack:\n");
        g_reportLength += FormatCallStack(g_frames, g_frameCount, g_report + g_reportLength,
                                          CRASH_REPORT_SIZE - g_reportLength);
    }
    else
        Append("No Callstack could be retrieved.\n");

    // A report that does not fit is cut; every report ends in a line feed.
    if (g_reportLength >= CRASH_REPORT_SIZE - 1)
        g_reportLength = CRASH_REPORT_SIZE - 2;
    g_report[g_reportLength] = '\n';
    g_report[g_reportLength + 1] = '\0';
    Log("%s", g_report);
    return g_reportLength;
}

const char* GetCrashReport()
{
    return g_report;
}

bool WriteMiniDump(ExceptionPointers* pointers)
{
    char folder[kDumpPathSize];
    GetDumpFolder(folder);
    const DateTime now = DateTime::Now();
    const Environment* environment = Singleton<Environment>::GetInstance();
    const char* prefix = environment != nullptr ? environment->GetProjectTitle().GetCString() : "";

    char name[kDumpNameSize];
    char path[kDumpPathSize];
    int file = -1;
    for (std::int32_t counter = 1; counter <= kMaximumDumpCounter && file < 0; ++counter)
    {
        FormatString(name, sizeof(name), "%s_%04d%02d%02d_%02d%02d_%03d.dmp", prefix, now.year, now.month, now.day,
                      now.hour, now.minute, counter);
        FormatString(path, sizeof(path), "%s%s", folder, name);
        file = open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    if (file < 0)
    {
        Log("WriteMiniDump failed! CreateFile Error: %u \n", static_cast<unsigned>(errno));
        return false;
    }

    // The report goes into the dump as well as to the log: the program logs nothing unless asked, and a
    // dump of our own format keeps no list of the loaded modules from which a debugger could name the
    // frames afterwards (every start loads them at other addresses), so the report's named call stack is
    // the one account of the fault that outlives the process. A report is composed only for a fault
    // with an exception record; the dump of any other carries none rather than an earlier fault's.
    const bool withReport = pointers != nullptr && pointers->record != nullptr;
    const bool written =
        WriteCrashDumpFile(file, static_cast<std::uint32_t>(getpid()), static_cast<std::uint32_t>(syscall(SYS_gettid)),
                           pointers, withReport ? g_report : "",
                           withReport ? static_cast<std::uint32_t>(g_reportLength) : 0);
    // The whole path, not the name alone: the dump lies in the user folder (see GetDumpFolder).
    if (written)
        Log("WriteMiniDump succeeded! (File: %s)\n", path);
    else
        Log("WriteMiniDump failed. Error: %u\n", static_cast<unsigned>(errno));
    close(file);
    return written;
}

const char* GetExceptionName(std::uint32_t code)
{
    switch (code)
    {
    case EXCEPTION_GUARD_PAGE: return "EXCEPTION_GUARD_PAGE";
    case EXCEPTION_DATATYPE_MISALIGNMENT: return "EXCEPTION_DATATYPE_MISALIGNMENT";
    case EXCEPTION_BREAKPOINT: return "EXCEPTION_BREAKPOINT";
    case EXCEPTION_SINGLE_STEP: return "EXCEPTION_SINGLE_STEP";
    case EXCEPTION_ACCESS_VIOLATION: return "EXCEPTION_ACCESS_VIOLATION";
    case EXCEPTION_IN_PAGE_ERROR: return "EXCEPTION_IN_PAGE_ERROR";
    case EXCEPTION_INVALID_HANDLE: return "EXCEPTION_INVALID_HANDLE";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "EXCEPTION_ILLEGAL_INSTRUCTION";
    case EXCEPTION_NONCONTINUABLE_EXCEPTION: return "EXCEPTION_NONCONTINUABLE_EXCEPTION";
    case EXCEPTION_INVALID_DISPOSITION: return "EXCEPTION_INVALID_DISPOSITION";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
    case EXCEPTION_FLT_DENORMAL_OPERAND: return "EXCEPTION_FLT_DENORMAL_OPERAND";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
    case EXCEPTION_FLT_INEXACT_RESULT: return "EXCEPTION_FLT_INEXACT_RESULT";
    case EXCEPTION_FLT_INVALID_OPERATION: return "EXCEPTION_FLT_INVALID_OPERATION";
    case EXCEPTION_FLT_OVERFLOW: return "EXCEPTION_FLT_OVERFLOW";
    case EXCEPTION_FLT_STACK_CHECK: return "EXCEPTION_FLT_STACK_CHECK";
    case EXCEPTION_FLT_UNDERFLOW: return "EXCEPTION_FLT_UNDERFLOW";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "EXCEPTION_INT_DIVIDE_BY_ZERO";
    case EXCEPTION_INT_OVERFLOW: return "EXCEPTION_INT_OVERFLOW";
    case EXCEPTION_PRIV_INSTRUCTION: return "EXCEPTION_PRIV_INSTRUCTION";
    case EXCEPTION_STACK_OVERFLOW: return "EXCEPTION_STACK_OVERFLOW";
    default: return "UNKNOWN_EXCEPTION_CODE";
    }
}
