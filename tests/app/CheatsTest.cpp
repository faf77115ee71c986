/*
 * Loads settings from XML text, lets Cheats read its entries from them and checks the log lines,
 * the registry and its command handlers. ReadEntries leaves its result behind as the global
 * instance, and the settings are global too, so the fixture clears both after each test.
 */
#include "app/Cheats.h"
#include "data/files/File.h"
#include "data/xml/Settings.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
class CheatsTest : public ::testing::Test
{
protected:
    ~CheatsTest() override
    {
        // The pointer is fetched first because SetInstance(nullptr) makes it unreachable. Deleting
        // comes after that, so the global never points to a destroyed object.
        Cheats* cheats = Cheats::GetInstance();
        Cheats::SetInstance(nullptr);
        delete cheats;
        Settings::Instance()->Clear();
    }

    void LoadSettings(const std::string& text)
    {
        // The member keeps the bytes handed to OpenMemory alive after this function returns.
        m_text = text;
        File file;
        ASSERT_TRUE(file.OpenMemory(m_text.data(), static_cast<std::uint32_t>(m_text.size()), false));
        Settings::Instance()->Load(file);
    }

    std::string m_text;
};

TEST_F(CheatsTest, LogsEveryCheatOfEveryCheatsElementWithANameAndAnEnabledFlag)
{
    // "TRUE" counts as true in capitals, while "yes" counts as false. The entry without an enabled
    // attribute and the element that is not a Cheat produce no line, and the second Cheats element
    // is read like the first.
    LoadSettings(R"(<Config><Cheats>
        <Cheat name="allGames" enabled="TRUE"/>
        <Cheat name="noTimer" enabled="false"/>
        <Cheat name="skipped"/>
        <Unlock name="other" enabled="true"/>
        <Cheat name="moreMoney" enabled="yes"/>
      </Cheats>
      <Common/>
      <Cheats><Cheat name="secondList" enabled="true"/></Cheats></Config>)");
    CapturedLog log;
    Cheats* cheats = Cheats::ReadEntries(*Settings::Instance());

    std::vector<std::string> cheatLines;
    // Other messages may be logged too, so the lines are picked by their prefix before the exact
    // comparison.
    for (const std::string& message : log.Messages())
        if (message.rfind("Cheat:", 0) == 0)
            cheatLines.push_back(message);
    EXPECT_THAT(cheatLines,
                ElementsAre("Cheat: allGames -> true", "Cheat: noTimer -> false", "Cheat: moreMoney -> false",
                            "Cheat: secondList -> true"));
    EXPECT_EQ(Cheats::GetInstance(), cheats);
    EXPECT_TRUE(cheats->GetEntries().empty()) << "the handlers of this game store nothing";
}

TEST_F(CheatsTest, WithoutCheatsTheRegistryExistsEmptyWithItsThreeHandlers)
{
    LoadSettings("<Config><Common/></Config>");
    CapturedLog log;
    Cheats* cheats = Cheats::ReadEntries(*Settings::Instance());

    EXPECT_FALSE(log.Contains("Cheat:"));
    ASSERT_NE(cheats, nullptr);
    EXPECT_TRUE(cheats->GetEntries().empty());
    // The handlers must exist and be callable, yet leave the registry empty. The null check comes
    // first because the pointer is dereferenced right after it.
    for (const char* command : {"add", "update", "remove"})
    {
        const Cheats::CommandHandler* handler = cheats->FindHandler(command);
        ASSERT_NE(handler, nullptr) << command;
        (*handler)(Cheats::CheatEntry{7, true, true});
    }
    EXPECT_TRUE(cheats->GetEntries().empty());
    EXPECT_EQ(cheats->FindHandler("toggle"), nullptr);
}
} // namespace
