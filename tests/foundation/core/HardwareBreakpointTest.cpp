/*
 * Places hardware breakpoints on the calling thread, then reads that thread's debug registers back
 * through its context to see exactly which bits changed. Both tests work on the thread that runs
 * them, so the first one clears its two slots again: the second ends by expecting dr7 to be 0, and
 * a slot left set would fail it.
 */
#include "foundation/core/HardwareBreakpoint.h"
#include "platform/windows/ThreadApi.h"
#include "platform/windows/ThreadContextApi.h"

#include <gtest/gtest.h>

namespace
{
CrashContext ReadDebugRegisters(std::uint32_t threadId)
{
    CrashContext context;
    // GetThreadContext fills in only the register groups named here, so the flag has to be set
    // before the call.
    context.contextFlags = CONTEXT_DEBUG_REGISTERS;
    HANDLE thread = OpenThread(THREAD_GET_CONTEXT, false, threadId);
    EXPECT_NE(thread, nullptr);
    if (thread != nullptr)
    {
        EXPECT_TRUE(GetThreadContext(thread, &context));
        CloseHandle(thread);
    }
    return context;
}
} // namespace

TEST(HardwareBreakpoint, SetsAndClearsOneSlotOfTheThreadsDebugRegisters)
{
    const std::uint32_t self = GetCurrentThreadId();
    // An execute breakpoint must have length 1 on x86.
    ASSERT_TRUE(SetHardwareBreakpoint(self, 0, 0x1000, 1, BreakpointCondition::Execute));
    ASSERT_TRUE(SetHardwareBreakpoint(self, 2, 0x2468, 4, BreakpointCondition::Write));
    CrashContext context = ReadDebugRegisters(self);
    EXPECT_EQ(context.dr0, 0x1000u);
    EXPECT_EQ(context.dr2, 0x2468u);
    // Slot 0: enable bit 0, condition and length 0. Slot 2: enable bit 4, condition 1 at bit 24, length 3
    // at bit 26.
    EXPECT_EQ(context.dr7, 0x1u | 0x10u | (1u << 24) | (3u << 26));

    ASSERT_TRUE(ClearHardwareBreakpoint(self, 2));
    context = ReadDebugRegisters(self);
    EXPECT_EQ(context.dr2, 0u);
    EXPECT_EQ(context.dr7, 0x1u) << "the other slot stays set";
    ASSERT_TRUE(ClearHardwareBreakpoint(self, 0));
    EXPECT_EQ(ReadDebugRegisters(self).dr7, 0u);
}

TEST(HardwareBreakpoint, RefusesBadSlotsLengthsAndThreads)
{
    const std::uint32_t self = GetCurrentThreadId();
    EXPECT_FALSE(SetHardwareBreakpoint(self, 4, 0x1000, 4, BreakpointCondition::Write));
    EXPECT_FALSE(SetHardwareBreakpoint(self, -1, 0x1000, 4, BreakpointCondition::Write));
    // The length field of dr7 has no encoding for 3 bytes.
    EXPECT_FALSE(SetHardwareBreakpoint(self, 1, 0x1000, 3, BreakpointCondition::Write));
    EXPECT_FALSE(ClearHardwareBreakpoint(self, 4));
    EXPECT_FALSE(SetHardwareBreakpoint(0, 1, 0x1000, 4, BreakpointCondition::ReadWrite)) << "no such thread";
    // The refused calls must leave the registers of this thread untouched.
    EXPECT_EQ(ReadDebugRegisters(self).dr7, 0u);
}
