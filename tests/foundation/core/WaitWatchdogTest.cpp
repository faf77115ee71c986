/*
 * Moves a ManualClock by hand and checks when WaitWatchdog logs.
 */
#include "foundation/core/WaitWatchdog.h"

#include "platform/windows/ManualClock.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

TEST(WaitWatchdog, ALongWaitIsLoggedEveryFewSecondsWhileItLasts)
{
    ManualClock clock;
    CapturedLog log;
    WaitWatchdog watchdog("Loader");
    // The totals are 4999, 5000, 9999, 10000 and 22000 ms: one millisecond short logs nothing, and
    // the 12 s jump logs once.
    for (const std::int64_t milliseconds : {4999, 1, 4999, 1, 12000})
    {
        clock.AdvanceMilliseconds(milliseconds);
        watchdog.Check();
    }
    EXPECT_EQ(watchdog.GetSeconds(), 22u);
    EXPECT_THAT(log.Messages(), ElementsAre("Loader: still waiting after 5 s\n", "Loader: still waiting after 10 s\n",
                                            "Loader: still waiting after 22 s\n"));
}
