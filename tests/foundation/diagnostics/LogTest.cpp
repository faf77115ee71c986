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

TEST(Log, IndentControlsIndentTheStandardErrorOutput)
{
    EXPECT_EXIT(
        {
            CapturedLog log;
            EnableLogToStandardError(true);
            Log("Material description for material <%s>:\n", "Wood");
            Log(LOG_INDENT_MORE);
            Log("#parameters: %d\n", 1);
            Log(LOG_INDENT_LESS);
            Log(LOG_INDENT_LESS); // never below no indentation
            Log("done\n");
            const bool sinkSawEverything = log.Messages().size() == 6u && log.Messages()[1] == LOG_INDENT_MORE;
            std::exit(sinkSawEverything ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^Material description for material <Wood>:\n  #parameters: 1\ndone\n$");
}

TEST(Log, EveryMessageStartsOnALineOfItsOwnOnStandardError)
{
    EXPECT_EXIT(
        {
            EnableLogToStandardError(true);
            Log("GameApplication: Init start");
            Log("Built On:       %s\n", "vm");
            Log("GameApplication: Initializing CastManager");
            Log("");
            Log(LOG_INDENT_MORE);
            Log("name: %s", "StartupState");
            Log(LOG_INDENT_LESS);
            Log("done\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^GameApplication: Init start\nBuilt On:       vm\nGameApplication: Initializing CastManager\n"
        "  name: StartupState\ndone\n$");
}
