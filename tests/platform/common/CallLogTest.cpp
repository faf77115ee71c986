#include "platform/common/CallLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAre;

TEST(CallLogTest, FullLogKeepsTheLatestCallsInCallOrder)
{
    CallLog log(3);
    for (int call = 0; call < 7; ++call)
        log.Record(call % 2 == 0 ? "Even" : "Odd", "%d", call);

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
    EXPECT_LT(calls[1].size(), longArgument.size());
}
