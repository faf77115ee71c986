/*
 * Walks through the whole menu as a player would, from the profile to the request to start a show
 * for two. Each step sets the movie's variables, fires the movie's callback and then runs frames
 * until the next screen takes input, because input belongs to a screen only after its camera
 * flight.
 */
#include "tests/ui/menu/MenuScreenFixture.h"
#include "ui/menu/CharacterSelectionScreen.h"

#include <gmock/gmock.h>

namespace
{
class MenuWalkTest : public MenuScreenFixture
{
protected:
    // Frames until the current screen is the one with the id and takes input (camera flights end).
    void ReachScreen(MenuScreenId id)
    {
        for (std::int32_t frame = 0; frame < 10 && !(m_menu.GetScreenId() == id && m_menu.IsInteractive()); ++frame)
        {
            m_camera.Arrive();
            Frame(0.1f);
        }
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(m_menu.GetScreenId(), id);
        ASSERT_TRUE(m_menu.IsInteractive());
    }
};
} // namespace

TEST_F(MenuWalkTest, AShowIsSetUpFromTheProfilesToTheStartOfTheGame)
{
    Start();
    OpenMain(0);
    ReachScreen(MenuScreenId::Main);
    Fire("triggerShowMode");
    ReachScreen(MenuScreenId::Team);
    Current().SetUInt("numberOfPlayersTeam1", 2);
    Fire("NumberOfPlayersTeam1");
    ReachScreen(MenuScreenId::Name);
    for (const char* name : {"Anna", "Bernd"})
    {
        Current().SetWideString("currentName", Text(name));
        Fire("TriggerConfirmName");
        Frame();
    }
    ReachScreen(MenuScreenId::Character);
    EXPECT_EQ(Var("playerName"), Quoted("Anna"));
    for (std::int32_t member = 0; member < 2; ++member)
    {
        ReachScreen(MenuScreenId::Character);
        Fire("triggerCharacterConfirm");
        // 33 frames of 0.1 add 3.3 to the menu's time after a confirmation, before the next player
        // or the start is looked at.
        for (std::int32_t frame = 0; frame < 33; ++frame)
            Frame(0.1f);
    }
    // The start is already requested while the menu still waits for a voice-over; both hold at
    // once.
    EXPECT_EQ(m_menu.GetStartRequest(), 0);
    EXPECT_TRUE(m_menu.IsWaitingForVoiceOver());
    const std::vector<PlayerListEntry> players = m_games.GetPlayerList(0);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].name, Text("Anna"));
    EXPECT_EQ(players[1].name, Text("Bernd"));
    EXPECT_EQ(players[0].characterId, "SchoolTeacher");
    EXPECT_EQ(Profile(0).characters[0][0][1], 1);
    EXPECT_FALSE(Profile(0).inUseWithoutSetup);
}
