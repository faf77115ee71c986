/*
 * Checks what the Environment singleton reports about the program: its library entries, its
 * arguments and the summary it logs. Arguments go in through the fixture's SetArguments, which
 * puts the program name "velmora" in front of the given list. The singleton is shared by the
 * tests, so each one sets the arguments it depends on.
 */
#include "foundation/diagnostics/Environment.h"
#include "tests/foundation/diagnostics/ArgumentsFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>


using ::testing::ElementsAre;
using ::testing::MatchesRegex;

using EnvironmentTest = ArgumentsFixture;

TEST_F(EnvironmentTest, LibraryInformationAfterStartUp)
{
    // The foundation's own entries; the engine adds its three in programs that hold it.
    const std::string buildTime = "[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}";
    // Copied into standard strings, which MatchesRegex can work on.
    std::vector<std::string> entries;
    for (const String& entry : Singleton<Environment>::GetInstance()->GetLibraryInfo())
        entries.emplace_back(entry.GetCString());
    // The order counts as well as the content. Only the time is matched by pattern, since it
    // changes with the build; its day may be padded with a blank, as in "Dec  4".
    EXPECT_THAT(entries,
                ElementsAre("D7Oruz/Configuration/Master", "D7Oruz/Version/1.0.0",
                            MatchesRegex("D7Oruz/Time/" + buildTime), "D7Oruz/Defines/Q7_ASSERT/0",
                            "D7Oruz/Defines/Q7_LOGGING/0", "D7Oruz/Defines/Q7_PROFILING/0"));
}

TEST_F(EnvironmentTest, ArgumentsKeepTheProgramNameFirstAndOptionsLeaveItOut)
{
    SetArguments({"--autotest", "-x"});
    std::vector<std::string> arguments;
    for (const String& argument : Singleton<Environment>::GetInstance()->GetArguments())
        arguments.emplace_back(argument.GetCString());
    EXPECT_THAT(arguments, ElementsAre("velmora", "--autotest", "-x"));
    std::vector<std::string> options;
    for (const String& option : Singleton<Environment>::GetInstance()->GetOptions())
        options.emplace_back(option.GetCString());
    EXPECT_THAT(options, ElementsAre("--autotest", "-x"));
    // With no arguments at all there is not even a program name to leave out, and the options must
    // still come back empty.
    Singleton<Environment>::GetInstance()->SetArguments(0, nullptr);
    EXPECT_TRUE(Singleton<Environment>::GetInstance()->GetOptions().empty());
}

TEST_F(EnvironmentTest, HasArgumentIsExactAndCaseSensitive)
{
    SetArguments({"--autotest", "-x"});
    EXPECT_TRUE(Singleton<Environment>::GetInstance()->HasArgument("--autotest"));
    EXPECT_TRUE(Singleton<Environment>::GetInstance()->HasArgument("-x"));
    EXPECT_FALSE(Singleton<Environment>::GetInstance()->HasArgument("--AUTOTEST"));
    // A mere prefix of "--autotest" must not count as a match.
    EXPECT_FALSE(Singleton<Environment>::GetInstance()->HasArgument("--auto"));
}

TEST_F(EnvironmentTest, LogInfoListsEverything)
{
    Environment& environment = *Singleton<Environment>::GetInstance();
    // Kept so that the shared singleton gets its title back at the end.
    const String title = environment.GetProjectTitle();
    environment.SetProjectTitle("Velmora");
    environment.SetBuildTime("Dec 14 2026 05:00:00");
    environment.SetBuildMachine("builder");
    SetArguments({"--autotest"});

    CapturedLog log;
    environment.LogInfo();
    std::vector<std::string> messages = log.Messages();
    // Nine lines besides the libraries: the rule, four facts, two headings and two arguments. The
    // check comes first because the next one reads ten messages, the tenth being the first library
    // entry.
    ASSERT_EQ(messages.size(), 9u + environment.GetLibraryInfo().size());
    EXPECT_THAT(std::vector<std::string>(messages.begin(), messages.begin() + 10),
                ElementsAre("----------------------------------------\n", "Project title: Velmora\n",
                            "Platform: Linux\n", "Build time: Dec 14 2026 05:00:00\n", "Build machine: builder\n",
                            "Parameters:\n", "  velmora\n", "  --autotest\n", "Libraries:\n", "  D7Oruz/Configuration/Master\n"));
    environment.SetProjectTitle(title);
}

TEST_F(EnvironmentTest, LogSwitchSendsTheLogToStandardError)
{
    // Runs in a child process, so the changed log switch does not reach the other tests. The
    // anchored pattern demands that "before" is missing and that "after" is the only output.
    EXPECT_EXIT(
        {
            EnableLogToStandardError(false);
            Log("before\n");
            SetArguments({"--log"});
            Log("after\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^after\n$");
}
