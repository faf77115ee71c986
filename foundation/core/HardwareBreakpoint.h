#pragma once

#include <cstdint>

// A debugging aid: sets or clears a hardware breakpoint in one of the four debug registers of another
// thread of the process, found by its id. The thread is opened, suspended, its debug registers edited
// and resumed. Nothing in the engine calls it; it is there for hunting a write to a given address from
// a debugger or a temporary line of code.
//
//   SetHardwareBreakpoint(loaderThreadId, 0, address, 4, BreakpointCondition::Write);

enum class BreakpointCondition : std::uint32_t
{
    Execute = 0,
    Write = 1,
    ReadWrite = 3,
};

inline constexpr std::int32_t HARDWARE_BREAKPOINT_SLOTS = 4;

// Puts the address into debug register slot (0 to 3) and enables it, locally, for accesses of the
// given length (1, 2, 4 or 8 bytes) and condition. False for another slot or length, or when the
// thread cannot be opened or its context not be read or written.
bool SetHardwareBreakpoint(std::uint32_t threadId, std::int32_t slot, std::uintptr_t address, std::int32_t length,
                           BreakpointCondition condition);
// Disables the slot and clears its address. False as above.
bool ClearHardwareBreakpoint(std::uint32_t threadId, std::int32_t slot);
