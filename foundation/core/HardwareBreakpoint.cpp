/*
 * Edits the debug registers of a thread to arm or disarm one breakpoint slot. Both public
 * functions check their arguments before touching the thread, then hand EditDebugRegisters a
 * callback that runs WriteSlot on the context while the thread is suspended. The result is true
 * only when the changed context was written back.
 */
#include "foundation/core/HardwareBreakpoint.h"

#include "platform/windows/ThreadContextApi.h"

namespace
{
constexpr std::uint32_t kAccess = THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_SET_CONTEXT;
// Dr7: bit 2n enables slot n locally; four bits from 16 + 4n hold its condition (low two) and length.
constexpr std::uint32_t kConditionShift = 16;
constexpr std::uint32_t kLengthShift = 18;
constexpr std::uint32_t kBitsPerSlot = 4;
constexpr std::uint64_t kTwoBits = 3;

bool IsSlot(std::int32_t slot)
{
    return slot >= 0 && slot < HARDWARE_BREAKPOINT_SLOTS;
}

// The length field of Dr7: 1 byte 0, 2 bytes 1, 8 bytes 2, 4 bytes 3; -1 for other lengths.
std::int32_t LengthCode(std::int32_t length)
{
    switch (length)
    {
    case 1:
        return 0;
    case 2:
        return 1;
    case 8:
        return 2;
    case 4:
        return 3;
    default:
        return -1;
    }
}

std::uint64_t& AddressRegister(CrashContext& context, std::int32_t slot)
{
    // The slot is not checked here: the public functions have already rejected one outside 0 to 3.
    std::uint64_t* registers[HARDWARE_BREAKPOINT_SLOTS] = {&context.dr0, &context.dr1, &context.dr2, &context.dr3};
    return *registers[slot];
}

void WriteSlot(CrashContext& context, std::int32_t slot, std::uintptr_t address, std::uint64_t condition,
               std::uint64_t lengthCode, bool enabled)
{
    const auto index = static_cast<std::uint32_t>(slot);
    // Slot 1 with Write and 4 bytes has shifts 20 and 22 and enable bit 2, so it adds 0x100000 +
    // 0xC00000 + 0x4 = 0xD00004 to Dr7.
    const std::uint32_t conditionShift = kConditionShift + kBitsPerSlot * index;
    const std::uint32_t lengthShift = kLengthShift + kBitsPerSlot * index;
    const std::uint64_t enableBit = std::uint64_t{1} << (2 * index);
    // The slot's old bits must go first: or-ing Execute, which is 0, over an earlier Write would
    // leave Write in force. Bits of the other slots stay as they were.
    std::uint64_t dr7 = context.dr7 & ~((kTwoBits << conditionShift) | (kTwoBits << lengthShift) | enableBit);
    if (enabled)
        dr7 |= (condition << conditionShift) | (lengthCode << lengthShift) | enableBit;
    context.dr7 = dr7;
    AddressRegister(context, slot) = address;
}

// Opens and suspends the thread, lets edit change its debug registers, writes them back and resumes it.
template <typename Edit>
bool EditDebugRegisters(std::uint32_t threadId, Edit edit)
{
    HANDLE thread = OpenThread(kAccess, false, threadId);
    if (thread == nullptr)
        return false;
    bool written = false;
    // The thread must not be the calling one, which would stop here and never reach its own
    // ResumeThread.
    if (SuspendThread(thread) != SUSPEND_FAILED)
    {
        CrashContext context;
        // Set before the read, since the flags select what is transferred; the write back then
        // leaves the general registers alone.
        context.contextFlags = CONTEXT_DEBUG_REGISTERS;
        if (GetThreadContext(thread, &context))
        {
            edit(context);
            written = SetThreadContext(thread, &context);
        }
        // Runs even when the context could not be read or written, or the thread would stay
        // suspended.
        ResumeThread(thread);
    }
    CloseHandle(thread);
    return written;
}
} // namespace

bool SetHardwareBreakpoint(std::uint32_t threadId, std::int32_t slot, std::uintptr_t address, std::int32_t length,
                           BreakpointCondition condition)
{
    const std::int32_t lengthCode = LengthCode(length);
    if (!IsSlot(slot) || lengthCode < 0)
        return false;
    return EditDebugRegisters(threadId, [&](CrashContext& context) {
        WriteSlot(context, slot, address, static_cast<std::uint64_t>(condition), static_cast<std::uint64_t>(lengthCode),
                  true);
    });
}

bool ClearHardwareBreakpoint(std::uint32_t threadId, std::int32_t slot)
{
    if (!IsSlot(slot))
        return false;
    return EditDebugRegisters(threadId, [&](CrashContext& context) { WriteSlot(context, slot, 0, 0, 0, false); });
}
