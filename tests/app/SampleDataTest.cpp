#include "app/GameEnvironment.h"
#include "data/files/FileSystem.h"
#include "data/xml/Settings.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace
{
// The game environment on the generated data folder; the default roots and empty settings afterwards.
class SampleDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameEnvironment::SetBaseFolder(VELMORA_SAMPLE_DATA_DIR "/DvdPc");
        m_environment.Initialize();
    }

    void TearDown() override
    {
        m_environment.Shutdown();
        GameEnvironment::SetBaseFolder("DvdPc");
        Settings::Instance()->Clear();
    }

    GameEnvironment m_environment;
};
} // namespace

TEST_F(SampleDataTest, EngineConfigurationHoldsTheDefaultDisplayMode)
{
    Settings& settings = *Settings::Instance();
    ASSERT_TRUE(settings.LoadFile("[CP]/Config/Engine.xml"));
    EXPECT_EQ(settings.GetInt("Vantorel/Windows/BackBuffer/width"), 1280);
    EXPECT_EQ(settings.GetInt("Vantorel/Windows/BackBuffer/height"), 720);
    EXPECT_EQ(settings.GetInt("Vantorel/Windows/BackBuffer/refreshRate"), 60);
    EXPECT_STREQ(settings.GetString("Vantorel/Windows/BackBuffer/format").GetCString(), "R8G8B8A8");
    EXPECT_STREQ(settings.GetString("Vantorel/Windows/BackBuffer/antiAliasing").GetCString(), "none");
    EXPECT_TRUE(settings.GetBool("Vantorel/Windows/BackBuffer/vSync"));
    EXPECT_TRUE(settings.GetBool("Vantorel/Windows/BackBuffer/fullScreen"));
    std::vector<std::pair<String, String>> attributes;
    ASSERT_TRUE(settings.GetAttributes("Common/GameState", attributes));
    ASSERT_EQ(attributes.size(), 1u);
    EXPECT_STREQ(attributes[0].first.GetCString(), "name");
    EXPECT_STREQ(attributes[0].second.GetCString(), "StartupState");
}

TEST_F(SampleDataTest, GameSettingsFixTheSeedAndListTheCheats)
{
    Settings& settings = *Settings::Instance();
    ASSERT_TRUE(settings.LoadFile("[CP]/Config/Settings.xml"));
    EXPECT_EQ(settings.GetInt("Debug/Random/seed"), 42);
    EXPECT_TRUE(settings.HasVariable("Q7Input/Windows/tabletInput"));
    EXPECT_FALSE(settings.GetBool("Q7Input/Windows/tabletInput"));
    EXPECT_TRUE(settings.GetBool("Common/SkipIntro/value"));
    std::vector<std::pair<std::string, std::string>> cheats;
    std::vector<std::pair<String, String>> attributes;
    ASSERT_TRUE(settings.GetAttributes("Cheats/Cheat", attributes));
    for (const auto& [name, value] : attributes)
        cheats.emplace_back(name.GetCString(), value.GetCString());
    EXPECT_THAT(cheats, ElementsAre(Pair("name", "UnlockAll"), Pair("enabled", "false")));
}
