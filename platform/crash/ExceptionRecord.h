#pragma once

#include <cstdint>

// What the crash layer knows about one fault: the exception record and the processor context of the
// faulting thread, laid out after the structured-exception records the crash handler was designed
// around, with x86-64 registers.

constexpr std::uint32_t EXCEPTION_GUARD_PAGE = 0x80000001u;
constexpr std::uint32_t EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002u;
constexpr std::uint32_t EXCEPTION_BREAKPOINT = 0x80000003u;
constexpr std::uint32_t EXCEPTION_SINGLE_STEP = 0x80000004u;
constexpr std::uint32_t EXCEPTION_ACCESS_VIOLATION = 0xC0000005u;
constexpr std::uint32_t EXCEPTION_IN_PAGE_ERROR = 0xC0000006u;
constexpr std::uint32_t EXCEPTION_INVALID_HANDLE = 0xC0000008u;
constexpr std::uint32_t EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001Du;
constexpr std::uint32_t EXCEPTION_NONCONTINUABLE_EXCEPTION = 0xC0000025u;
constexpr std::uint32_t EXCEPTION_INVALID_DISPOSITION = 0xC0000026u;
constexpr std::uint32_t EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008Cu;
constexpr std::uint32_t EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008Du;
constexpr std::uint32_t EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008Eu;
constexpr std::uint32_t EXCEPTION_FLT_INEXACT_RESULT = 0xC000008Fu;
constexpr std::uint32_t EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090u;
constexpr std::uint32_t EXCEPTION_FLT_OVERFLOW = 0xC0000091u;
constexpr std::uint32_t EXCEPTION_FLT_STACK_CHECK = 0xC0000092u;
constexpr std::uint32_t EXCEPTION_FLT_UNDERFLOW = 0xC0000093u;
constexpr std::uint32_t EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094u;
constexpr std::uint32_t EXCEPTION_INT_OVERFLOW = 0xC0000095u;
constexpr std::uint32_t EXCEPTION_PRIV_INSTRUCTION = 0xC0000096u;
constexpr std::uint32_t EXCEPTION_STACK_OVERFLOW = 0xC00000FDu;
// abort(): the C runtime's "fatal application exit" status; it has no name of its own in the table.
constexpr std::uint32_t EXCEPTION_FATAL_APP_EXIT = 0x40000015u;

constexpr std::uint32_t EXCEPTION_NONCONTINUABLE = 0x1u;
constexpr std::uint32_t EXCEPTION_MAXIMUM_PARAMETERS = 15;

struct ExceptionRecord
{
    std::uint32_t code = 0;
    std::uint32_t flags = 0;
    ExceptionRecord* nested = nullptr;
    const void* address = nullptr;
    std::uint32_t parameterCount = 0;
    std::uint64_t parameters[EXCEPTION_MAXIMUM_PARAMETERS] = {};
};

// Parts of the context, as flag bits of CrashContext::contextFlags: the context family bit with one bit
// per part (control 0x10001, integer 0x10002, segments 0x10004, floating point 0x10008, debug registers
// 0x10010), the values the crash report prints and the dump stores.
constexpr std::uint32_t CONTEXT_FAMILY = 0x00010000u;
constexpr std::uint32_t CONTEXT_CONTROL = CONTEXT_FAMILY | 0x01u;
constexpr std::uint32_t CONTEXT_INTEGER = CONTEXT_FAMILY | 0x02u;
constexpr std::uint32_t CONTEXT_SEGMENTS = CONTEXT_FAMILY | 0x04u;
constexpr std::uint32_t CONTEXT_FLOATING_POINT = CONTEXT_FAMILY | 0x08u;
constexpr std::uint32_t CONTEXT_DEBUG_REGISTERS = CONTEXT_FAMILY | 0x10u;

constexpr std::uint32_t FLOATING_POINT_REGISTER_AREA_SIZE = 80; // eight x87 registers of 10 bytes

struct CrashContext
{
    std::uint32_t contextFlags = 0;

    // control
    std::uint64_t rbp = 0, rip = 0, rsp = 0, segSs = 0, segCs = 0, eflags = 0;
    // integer
    std::uint64_t rdi = 0, rsi = 0, rbx = 0, rdx = 0, rcx = 0, rax = 0;
    std::uint64_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
    // segments
    std::uint64_t segGs = 0, segFs = 0, segEs = 0, segDs = 0;
    // debug registers
    std::uint64_t dr0 = 0, dr1 = 0, dr2 = 0, dr3 = 0, dr6 = 0, dr7 = 0;
    // floating point
    std::uint64_t controlWord = 0, statusWord = 0, tagWord = 0, errorOffset = 0, errorSelector = 0;
    std::uint64_t dataOffset = 0, dataSelector = 0, mxCsr = 0;
    std::uint8_t registerArea[FLOATING_POINT_REGISTER_AREA_SIZE] = {};
};

struct ExceptionPointers
{
    ExceptionRecord* record = nullptr;
    CrashContext* context = nullptr;
};
