/*
 * Checks the text of crash reports built from hand-filled exception records and contexts, so
 * nothing here really faults. A report test fills ExceptionPointers, calls BuildCrashReport and
 * then fetches the text through GetCrashReport, which takes no argument; the two calls must stay
 * in that order. The expected texts pin down wording, indentation, nesting and length, so a change
 * of format shows up here. The last test looks only at the names given to exception codes.
 */
#include "foundation/diagnostics/CallStack.h"
#include "foundation/diagnostics/CrashHandler.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{
// Splits at line feeds and drops them. A final line feed adds no empty entry: "a\n\n" gives "a"
// and "".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// An access violation at a made-up address with every part of the context.
struct AccessViolation
{
    ExceptionRecord record;
    CrashContext context;
    // Holds the addresses of this object's own members, so a copy would still point into the
    // original.
    ExceptionPointers pointers{&record, &context};

    AccessViolation()
    {
        record.code = EXCEPTION_ACCESS_VIOLATION;
        record.address = reinterpret_cast<const void*>(0x401234);
        record.parameterCount = 2;
        // On Windows an access violation's first parameter is 1 for a write and its second is the
        // address touched: here a write through null.
        record.parameters[0] = 1;
        record.parameters[1] = 0;
        context.contextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER | CONTEXT_SEGMENTS | CONTEXT_FLOATING_POINT |
                               CONTEXT_DEBUG_REGISTERS;
        context.rip = 0x401234;
        context.rax = 0xDEADBEEF;
        // One nonzero byte shows that the index is printed as it is: the report has "Reg#41:
        // 0xab", on the same line as register 1.
        context.registerArea[41] = 0xAB;
    }
};
} // namespace

TEST(CrashReport, AccessViolationWithFullContext)
{
    AccessViolation crash;
    CapturedLog log;
    // The returned length leaves out the closing line feed, so it is one less than the size of the
    // text.
    const std::int32_t length = BuildCrashReport(&crash.pointers);

    const std::string report = GetCrashReport();
    // The report ends in a line feed of its own behind the call stack's last line.
    EXPECT_EQ(length + 1, static_cast<std::int32_t>(report.size()));
    EXPECT_THAT(report, ::testing::EndsWith("CallStack_e: }\n\n"));
    // The whole report reaches the log as a single message, not line by line.
    EXPECT_THAT(log.Messages(), ::testing::ElementsAre(report));
    const std::vector<std::string> lines = Lines(report);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Continuable exception 'EXCEPTION_ACCESS_VIOLATION' (Code=0xc0000005) at address [0x0000000000401234] "
                        "thrown.");
    EXPECT_EQ(lines[1], " 2 exception parameters");
    EXPECT_EQ(lines[2], "   Parameter # 0: 1");
    EXPECT_EQ(lines[3], "   Parameter # 1: 0");
    // Each entry must equal a whole line, indentation included, but the order of the lines is not
    // checked here.
    for (const char* expected :
         {"    ContextFlags=[0x0001001f]", "    CONTEXT_CONTROL:", "    CONTEXT_INTEGER:", "    CONTEXT_SEGMENTS:",
          "    CONTEXT_DEBUG_REGISTERS:", "    CONTEXT_FLOATING_POINT:", "      Rip: [0x0000000000401234]",
          "      Rax: [0x00000000deadbeef]", "      Dr7: [0x0000000000000000]", "      RegisterArea (80 registers):",
          "        Reg# 1: 0x00      Reg#41: 0xab", "Callstack:", "CallStack_s(1): {", "CallStack_e: }"})
        EXPECT_THAT(lines, ::testing::Contains(std::string(expected)));

    // The faulting instruction is not on this thread's stack, so it is the only frame.
    std::uintptr_t frames[4];
    std::int32_t position = 0;
    std::int32_t end = 0;
    ASSERT_EQ(ParseCallStack(frames, 4, report.c_str(), position, end), 1u);
    EXPECT_EQ(frames[0], 0x401234u);
}

// The nested exception is printed between the outer header and the outer parameters, four columns
// further in. Neither record sets an address, and the expected headers have no "at address" part.
TEST(CrashReport, RecordVariants)
{
    ExceptionRecord inner;
    inner.code = 0x12345678;
    inner.parameterCount = 1;
    // Stored as 18446744073709551611 in the unsigned field; the report must print it as signed,
    // "-5".
    inner.parameters[0] = static_cast<std::uint64_t>(-5);
    ExceptionRecord outer;
    outer.code = EXCEPTION_INT_DIVIDE_BY_ZERO;
    outer.flags = EXCEPTION_NONCONTINUABLE;
    outer.nested = &inner;
    outer.parameterCount = 1;
    outer.parameters[0] = 7;
    ExceptionPointers pointers{&outer, nullptr};

    BuildCrashReport(&pointers);
    const std::string report = GetCrashReport();
    EXPECT_THAT(report, StartsWith("Non-continuable exception 'EXCEPTION_INT_DIVIDE_BY_ZERO' (Code=0xc0000094) "
                                   "thrown.\n\n\nNested Exception:\n"
                                   "    Continuable exception 'UNKNOWN_EXCEPTION_CODE' (Code=0x12345678) thrown.\n"
                                   "     1 exception parameters\n"
                                   "       Parameter # 0: -5\n\n\n"
                                   " 1 exception parameters\n"
                                   "   Parameter # 0: 7\n\n\n"
                                   "No exception context information.\n"
                                   "No Callstack could be retrieved.\n\n"));
    // Without a context there is no call stack to walk; the report builder's own is not the fault's.
    EXPECT_THAT(report, ::testing::Not(HasSubstr("CallStack_s(")));
}

// The flags lack the control part, so the call stack is that of the thread building the report.
// This test's own class name in it shows that, whereas the full context above yields the single
// frame 0x401234.
TEST(CrashReport, ContextWithoutControlPartStillHasCallStack)
{
    AccessViolation crash;
    crash.context.contextFlags = CONTEXT_INTEGER;
    BuildCrashReport(&crash.pointers);
    const std::string report = GetCrashReport();
    EXPECT_THAT(report, ::testing::Not(HasSubstr("CONTEXT_CONTROL")));
    EXPECT_THAT(report, HasSubstr("CrashReport_ContextWithoutControlPartStillHasCallStack_Test"));
}

TEST(CrashReport, OverlongReportIsCutWithLineFeed)
{
    // Sized once, because the records point at one another and a reallocation would leave those
    // pointers dangling.
    std::vector<ExceptionRecord> chain(200);
    // Stops one short of the end, so the last record links to nothing and ends the chain.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i].nested = &chain[i + 1];
    for (ExceptionRecord& record : chain)
        record.parameterCount = EXCEPTION_MAXIMUM_PARAMETERS;
    ExceptionPointers pointers{chain.data(), nullptr};

    // 16382 characters, then the line feed.
    EXPECT_EQ(BuildCrashReport(&pointers), CRASH_REPORT_SIZE - 2);
    const std::string report = GetCrashReport();
    // One less than CRASH_REPORT_SIZE, which leaves room for a terminating zero.
    EXPECT_EQ(report.size(), static_cast<std::size_t>(CRASH_REPORT_SIZE - 1));
    EXPECT_EQ(report.back(), '\n');
}

TEST(CrashReport, ExceptionNames)
{
    // Codes are mostly literal numbers, which keeps the expectations independent of the header's
    // constants. The last entry shows that having a constant does not give a code a name.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0x80000001u, "EXCEPTION_GUARD_PAGE"},           {0x80000003u, "EXCEPTION_BREAKPOINT"},
        {0xC0000005u, "EXCEPTION_ACCESS_VIOLATION"},     {0xC000001Du, "EXCEPTION_ILLEGAL_INSTRUCTION"},
        {0xC000008Eu, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},   {0xC0000094u, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {0xC00000FDu, "EXCEPTION_STACK_OVERFLOW"},       {0xC0000007u, "UNKNOWN_EXCEPTION_CODE"},
        {EXCEPTION_FATAL_APP_EXIT, "UNKNOWN_EXCEPTION_CODE"}};
    for (const auto& [code, name] : cases)
        EXPECT_STREQ(GetExceptionName(code), name) << std::hex << code;
}
