/*
 * Starts the program with an option it refuses and checks that the build machine and time have
 * reached the Environment by then. The stamp field and the Environment are shared by the whole
 * process, so the fixture saves both beforehand and puts them back after the test.
 */
#include "app/BuildStamp.h"
#include "app/CommandLineCheck.h"
#include "exe/pc/ProgramMain.h"
#include "foundation/diagnostics/Environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The build machine field as the stamping tool overwrites it in the finished program.
extern char g_buildStampMachine[BuildStamp::FIELD_LENGTH + 1];

namespace
{
// The program's start with a stamped build machine; the field and the environment are restored after.
class ProgramMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memcpy(m_field, g_buildStampMachine, sizeof(m_field));
        // Blanks pad the name because the copy takes FIELD_LENGTH bytes; the terminator behind the
        // field stays. The test expects the name without its padding.
        std::memcpy(g_buildStampMachine, "buildhost-7                     ", BuildStamp::FIELD_LENGTH);
    }

    void TearDown() override
    {
        std::memcpy(g_buildStampMachine, m_field, sizeof(m_field));
        m_environment.SetBuildMachine(m_machine);
        m_environment.SetBuildTime(m_time);
        m_environment.SetProjectTitle(m_title);
        std::vector<const char*> arguments;
        for (const String& argument : m_arguments)
            arguments.push_back(argument.GetCString());
        // The pointers lead into the strings of m_arguments, which live until the fixture is
        // destroyed.
        m_environment.SetArguments(static_cast<int>(arguments.size()), arguments.data());
    }

    Environment& m_environment = *Singleton<Environment>::GetInstance();
    char m_field[BuildStamp::FIELD_LENGTH + 1] = {};
    // These initialisers run before SetUp and read through m_environment, which must therefore be
    // declared above them.
    const String m_machine = m_environment.GetBuildMachine();
    const String m_time = m_environment.GetBuildTime();
    const String m_title = m_environment.GetProjectTitle();
    const std::vector<String> m_arguments = m_environment.GetArguments();
};
} // namespace

TEST_F(ProgramMainTest, ARefusedCommandLineAlreadyCarriesTheBuildStamps)
{
    char program[] = "velmora";
    char option[] = "--bogus";
    char* arguments[] = {program, option, nullptr};
    EXPECT_EQ(RunProgram(2, arguments, "Jan  1 2024 00:00:00"), COMMAND_LINE_REFUSED);
    EXPECT_STREQ(m_environment.GetBuildMachine().GetCString(), "buildhost-7");
    EXPECT_STREQ(m_environment.GetBuildTime().GetCString(), "Jan  1 2024 00:00:00") << "the date is not stamped";
}
