/*
 * Checks how BuildStamp fills the build fields of the shared Environment, from a program that
 * still carries its markers and from given texts, and which library entries are registered there.
 * The fields live in a singleton, so the fixture saves them before a test and puts them back
 * afterwards.
 */
#include "app/BuildStamp.h"
#include "foundation/diagnostics/Environment.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

namespace
{
// The environment's build fields, restored after each test.
class BuildInformationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_machine = m_environment.GetBuildMachine();
        m_time = m_environment.GetBuildTime();
        m_version = m_environment.GetSourceVersion();
    }

    // Without this, a machine name stored by one test would still be there in another, and the
    // first test expects an empty one.
    void TearDown() override
    {
        m_environment.SetBuildMachine(m_machine);
        m_environment.SetBuildTime(m_time);
        m_environment.SetSourceVersion(m_version);
    }

    Environment& m_environment = *Singleton<Environment>::GetInstance();
    String m_machine;
    String m_time;
    String m_version;
};
} // namespace

TEST_F(BuildInformationTest, AnUnstampedProgramReportsItsCompileTime)
{
    // These fields still hold their markers, the state in which Apply must fall back to other
    // values.
    EXPECT_STREQ(BuildStamp::GetMachine(), BuildStamp::MACHINE_MARKER);
    EXPECT_STREQ(BuildStamp::GetDate(), BuildStamp::DATE_MARKER);
    EXPECT_STREQ(BuildStamp::GetSourceVersion(), BuildStamp::SOURCE_VERSION_MARKER);
    BuildStamp::Apply(m_environment);
    EXPECT_STREQ(m_environment.GetSourceVersion().GetCString(), "UNKNOWN");
    EXPECT_STREQ(m_environment.GetBuildMachine().GetCString(), "");
    // The compiler's __DATE__ pads a one-digit day with a blank, so the first day character may be
    // a blank or a digit.
    EXPECT_THAT(m_environment.GetBuildTime().GetCString(),
                MatchesRegex("[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    EXPECT_STREQ(m_environment.GetConfiguration().GetCString(), "Master");
    EXPECT_STREQ(m_environment.GetProject().GetCString(), "ZMK3");
}

TEST_F(BuildInformationTest, TheEngineRegistersItsOwnEntriesBesideTheFoundations)
{
    std::vector<std::string> engine;
    std::size_t foundation = 0;
    // Calling rfind with position 0 tests for a prefix. The engine's entries are collected because
    // their text and order are checked; those of the foundation are just counted.
    for (const String& entry : m_environment.GetLibraryInfo())
    {
        const std::string text = entry.GetCString();
        if (text.rfind("Vantorel/", 0) == 0)
            engine.push_back(text);
        else if (text.rfind("D7Oruz/", 0) == 0)
            ++foundation;
    }
    EXPECT_THAT(engine, ElementsAre("Vantorel/Configuration/Master", "Vantorel/Version/1.0.0",
                                    MatchesRegex("Vantorel/Time/[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} "
                                                 "[0-9]{2}:[0-9]{2}:[0-9]{2}")));
    EXPECT_EQ(foundation, 6u);
}

TEST_F(BuildInformationTest, StampedFieldsAreStoredTrimmed)
{
    // The texts come padded with blanks, and the date has one in front as well; both ends must be
    // trimmed. The source version is still its marker and therefore reads UNKNOWN.
    BuildStamp::Apply(m_environment, "builder                         ", " 2026/12/14 09:00               ",
                      "DEADBEEF_SOURCE_VERSION_________");
    EXPECT_STREQ(m_environment.GetBuildMachine().GetCString(), "builder");
    EXPECT_STREQ(m_environment.GetBuildTime().GetCString(), "2026/12/14 09:00");
    EXPECT_STREQ(m_environment.GetSourceVersion().GetCString(), "UNKNOWN");
    // The two markers act differently: the machine marker leaves the "builder" of the call above
    // in place, whereas the source version marker was stored as UNKNOWN. A real version then
    // replaces that.
    BuildStamp::Apply(m_environment, "DEADBEEF_BUILD_MACHINE__________", "DEADBEEF_BUILD_DATE_____________",
                      "1234                            ");
    EXPECT_STREQ(m_environment.GetBuildMachine().GetCString(), "builder");
    EXPECT_STREQ(m_environment.GetSourceVersion().GetCString(), "1234");
}
