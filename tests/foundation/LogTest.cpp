/*
 * Nests two captured logs to check that a formatted message goes to the innermost one, and that
 * the outer one receives messages again once the inner is gone.
 */
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

TEST(Log, SinkReceivesFormattedMessagesAndIsRestored)
{
    {
        CapturedLog outer;
        {
            CapturedLog inner;
            Log("InputController::SetEnabled: Mapper '%s' could not be found!\n", "game");
            EXPECT_THAT(inner.Messages(), ElementsAre("InputController::SetEnabled: Mapper 'game' could not be found!\n"));
        }
        Log("count %d\n", 3);
        EXPECT_THAT(outer.Messages(), ElementsAre("count 3\n"));
    }
    Log("nobody listens\n"); // no sink: must not crash
}
