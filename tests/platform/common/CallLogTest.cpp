/*
 * Checks a bounded log of calls by comparing the text it hands back. Each test records calls by
 * name, with or without printf-style arguments, and reads them back oldest first as the name
 * followed by the arguments in parentheses. The cases fill the log past its capacity, switch it
 * off and on, overrun the length of a single entry and compare its formatting with snprintf.
 */
#include "platform/common/CallLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using ::testing::ElementsAre;

TEST(CallLogTest, FullLogKeepsTheLatestCallsInCallOrder)
{
    CallLog log(3);
    for (int call = 0; call < 7; ++call)
        log.Record(call % 2 == 0 ? "Even" : "Odd", "%d", call);

    // Calls 0 to 3 have made way for 4, 5 and 6. The count below covers only what is still held:
    // 1, although three odd calls were made.
    EXPECT_THAT(log.GetCalls(), ElementsAre("Even(4)", "Odd(5)", "Even(6)"));
    EXPECT_THAT(log.GetCalls("Even"), ElementsAre("Even(4)", "Even(6)"));
    EXPECT_EQ(log.Count("Odd"), 1u);

    log.Clear();
    log.Record("After");
    EXPECT_THAT(log.GetCalls(), ElementsAre("After()"));
}

TEST(CallLogTest, DisabledLogRecordsNothingAndKeepsWhatItHeld)
{
    CallLog log;
    log.Record("Before");
    log.SetEnabled(false);
    log.Record("While", "%d", 1);
    log.Record("While");
    log.SetEnabled(true);
    log.Record("After");

    EXPECT_THAT(log.GetCalls(), ElementsAre("Before()", "After()"));
}

TEST(CallLogTest, OverlongArgumentsAreCutAndTheCallClosed)
{
    CallLog log;
    log.Record("Plain");
    const std::string longArgument(5000, 'x');
    log.Record("Long", "%s", longArgument.c_str());

    const std::vector<std::string> calls = log.GetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Plain()");
    EXPECT_TRUE(calls[1].starts_with("Long(xxx"));
    EXPECT_TRUE(calls[1].ends_with("x)"));
    // No exact limit is fixed here, only that the text stays shorter than the 5000 characters
    // passed in.
    EXPECT_LT(calls[1].size(), longArgument.size());
}

// The log formats the common conversions itself and hands the rest to snprintf: either way a call's text
// is what printf makes of its arguments.
TEST(CallLogTest, ArgumentsReadAsPrintfWritesThem)
{
    CallLog log;
    std::vector<std::string> expected;
    char text[256];
    const auto check = [&](const char* format, auto... arguments) {
        log.Record("F", format, arguments...);
        std::snprintf(text, sizeof(text), format, arguments...);
        expected.push_back("F(" + std::string(text) + ")");
    };
    check("%u, %d, %d, %i", 4294967295u, -2147483647 - 1, 0, 17);
    check("0x%08X 0x%X %x %08x", 0xA5u, 0u, 0xBEEFu, 0xFFFFFFFFu);
    check("%05d|%5d|%05u|%3u|%1d", -42, -42, 7u, 12345u, 99);
    check("%s, %s and 100%%", "texture", "");
    check("%g, %g, %.3f, %e", 0.5, 1e-7, 3.14159, -2.5);
    // The stars take their width or precision from the arguments: 9 is padded to width 4, and
    // "abcdef" is cut to "ab".
    check("%-6d|%+d|% d|%#x|%.3d|%*d|%.*s", 5, 5, 5, 255u, 7, 4, 9, 2, "abcdef");
    check("%ld %llu %zu %hhd %c %5s", -3L, 18446744073709551615ull, std::size_t{42}, 300, 'q', "ab");
    check("%p", static_cast<void*>(nullptr));

    EXPECT_EQ(log.GetCalls(), expected);
}
