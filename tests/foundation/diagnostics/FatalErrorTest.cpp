/*
 * Checks how ReportFatalError formats a message, hands it to the installed callback and then ends
 * the process. Reports run inside EXPECT_EXIT, in a child process, so a callback set there does
 * not reach the tests that follow. The parent sees only the exit code and the standard error text.
 */
#include "foundation/diagnostics/FatalError.h"
#include "tests/foundation/diagnostics/ArgumentsFixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstring>
#include <string>

using ::testing::ExitedWithCode;

namespace
{
void PrintLength(const char* text)
{
    // Reading the last character needs a text that is not empty.
    std::fprintf(stderr, "length %zu, last %c\n", std::strlen(text), text[std::strlen(text) - 1]);
    std::exit(7);
}

void ReturningCallback(const char*) {}
} // namespace

using FatalError = ArgumentsFixture;

TEST_F(FatalError, AutotestEndsWithoutBox)
{
    SetArguments({"--autotest"});
    EXPECT_EXIT(ReportFatalError("no device %d", 3), ExitedWithCode(226), "^Fatal Error: no device 3\n$");
}

TEST_F(FatalError, AutotestInOtherCaseStillShowsTheBox)
{
    // Neither argument equals --autotest exactly: one differs in case, the other has a suffix.
    SetArguments({"--AUTOTEST", "--autotest2"});
    EXPECT_EXIT(ReportFatalError("no device"), ExitedWithCode(226), "MessageBox \\[Fatal Error, type 0x10\\]: no device\n");
}

TEST_F(FatalError, MessageIsCutToTheBuffer)
{
    // 8191 characters and the terminating zero make 8192 bytes.
    const std::string longText(10000, 'x');
    EXPECT_EXIT(
        {
            SetFatalErrorCallback(PrintLength);
            ReportFatalError("%s", longText.c_str());
        },
        ExitedWithCode(7), "length 8191, last x");
}

TEST_F(FatalError, EndsTheProcessWhenTheCallbackReturnsOrIsMissing)
{
    EXPECT_EXIT(
        {
            SetFatalErrorCallback(ReturningCallback);
            ReportFatalError("returned");
        },
        ExitedWithCode(226), "Fatal Error: returned");
    EXPECT_EXIT(
        {
            SetFatalErrorCallback(nullptr);
            ReportFatalError("nobody");
        },
        ExitedWithCode(226), "Fatal Error: nobody");
}

TEST_F(FatalError, SetCallbackReturnsThePreviousOne)
{
    const FatalErrorCallback initial = SetFatalErrorCallback(ReturningCallback);
    EXPECT_EQ(initial, &ShowFatalErrorBox);
    // This runs in the test process itself, so the second call also puts the initial callback
    // back.
    EXPECT_EQ(SetFatalErrorCallback(initial), &ReturningCallback);
}
