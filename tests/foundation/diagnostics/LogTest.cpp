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

TEST(Log, DataProblemsReachStandardErrorAsOneLineEvenWithLoggingOff)
{
    // Each case in a fresh process: one forked from here would carry the lines earlier tests wrote.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Logging off: the sink gets the message as it is, standard error one folded line per problem,
    // and ordinary messages stay away from it.
    EXPECT_EXIT(
        {
            CapturedLog log;
            EnableLogToStandardError(false);
            Log("Engine: Starting %s\n", "input");
            LogDataProblem("Error: Xml parsing error:\nwhat: '%s', line: %d, column: %d(\nwhere: '%s')\n",
                           "expected >", 3, 11, "");
            LogDataProblem("  Couldn't load text sheet '%s'!", "[PP]/Common/Text/german.csv");
            const bool sinkUnchanged =
                log.Messages().size() == 3u && log.Messages()[1] == "Error: Xml parsing error:\nwhat: 'expected >', "
                                                                    "line: 3, column: 11(\nwhere: '')\n";
            std::exit(sinkUnchanged ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "^velmora: Error: Xml parsing error: what: 'expected >', line: 3, column: 11\\( where: ''\\)\n"
        "velmora: Couldn't load text sheet '\\[PP\\]/Common/Text/german.csv'!\n$");
    // A flood of problems stops after fifty lines with one that tells where the rest is.
    EXPECT_EXIT(
        {
            EnableLogToStandardError(false);
            for (int problem = 0; problem < 80; ++problem)
                LogDataProblem("problem %d", problem);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "velmora: problem 49\nvelmora: More problems with the data follow; --log shows them all\\.\n$");
    // A problem met again and again is written once, and the lines it would have taken stay for the
    // problems after it: the cap counts distinct lines only.
    EXPECT_EXIT(
        {
            EnableLogToStandardError(false);
            for (int save = 0; save < 101; ++save)
                LogDataProblem("Save game '%s' was not saved: %s\n", "ZMK3.SAV", "disk full");
            LogDataProblem("CsvTable: '%s' is damaged\n", "Questions.csv");
            for (int problem = 0; problem < 50; ++problem)
            {
                LogDataProblem("problem %d", problem);
                LogDataProblem("Save game '%s' was not saved: %s", "ZMK3.SAV", "disk  full");
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^velmora: Save game 'ZMK3.SAV' was not saved: disk full\n"
        "velmora: CsvTable: 'Questions.csv' is damaged\n"
        "velmora: problem 0\n(velmora: problem [0-9]+\n){46}velmora: problem 47\n"
        "velmora: More problems with the data follow; --log shows them all\\.\n$");
    // Logging on: the log's line, once.
    EXPECT_EXIT(
        {
            EnableLogToStandardError(true);
            LogDataProblem("SoundFile '%s' not found!\n", "click");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^SoundFile 'click' not found!\n$");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(Log, ADataProblemQuotingRawBytesReachesStandardErrorEscaped)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A settings file of random bytes is quoted by the parser's message: control characters (a bell, an
    // escape sequence) and bytes that are no UTF-8 are escaped; well-formed UTF-8 stays as it is.
    EXPECT_EXIT(
        {
            EnableLogToStandardError(false);
            LogDataProblem("where: '%s'", "\x07\x1b[2J\xda\xff\x80 f\xc3\xbcr \xef\xbf\xbd \xe2\x82 \xf0\x9f\x98\x80\x7f");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^velmora: where: '\\\\x07\\\\x1b\\[2J\\\\xda\\\\xff\\\\x80 f\xc3\xbcr \xef\xbf\xbd \\\\xe2\\\\x82 \xf0\x9f\x98\x80\\\\x7f'\n$");
    // Logging on: the log's lines keep their line ends and tabs; the rest is escaped the same way.
    EXPECT_EXIT(
        {
            EnableLogToStandardError(true);
            Log("line:\t'%s'\n", "\x1b[2J\xda f\xc3\xbcr\r");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^line:\t'\\\\x1b\\[2J\\\\xda f\xc3\xbcr\\\\x0d'\n$");
    GTEST_FLAG_SET(death_test_style, style);
}
