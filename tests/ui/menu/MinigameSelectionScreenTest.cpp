#include "tests/ui/menu/MenuScreenFixture.h"

#include <gmock/gmock.h>

namespace
{
class MinigameSelectionScreenTest : public MenuScreenFixture
{
};
} // namespace

TEST_F(MinigameSelectionScreenTest, BackFromPracticeItOpensWithoutAFlightAndStartsAgainWithTheSamePlayers)
{
    m_save.activeProfile = 0;
    m_games.lists[0].push_back(PlayerListEntry{1, Text("Anna"), String("HippyGirl"), 2, true});
    m_menu.Load(true, false);
    GameStateStack::SetControllerPopupCancelAllowed(false);
    m_menu.Enter(true, false);
    // In the menu the second player's lost-controller message may be cancelled, once a game starts not.
    EXPECT_TRUE(GameStateStack::IsControllerPopupCancelAllowed());
    Frame();
    ASSERT_EQ(m_menu.GetScreenId(), MenuScreenId::Minigame);
    ASSERT_TRUE(Current().IsMovieLoaded());
    // Only the menu's own jump to the minigame position, no flight of the screen.
    EXPECT_EQ(m_calls.Count("camera play [CP]/Cameras/Intro_Cam_char_sel_03.gr2"), 1);
    EXPECT_EQ(MethodCount("updateMinigameStates"), 1);

    for (const std::int32_t plays : {1, 2})
    {
        Current().SetInt("selectedMinigame", 4);
        Fire("StartMinigame");
        EXPECT_FALSE(GameStateStack::IsControllerPopupCancelAllowed());
        EXPECT_EQ(m_menu.GetStartRequest(), 4);
        EXPECT_EQ(Profile(0).playedCounts[4], plays);
        const std::vector<PlayerListEntry> players = m_games.GetPlayerList(0);
        ASSERT_EQ(players.size(), 1u);
        EXPECT_EQ(players[0].name, Text("Anna"));
        EXPECT_EQ(players[0].characterId, "HippyGirl");
        EXPECT_EQ(players[0].outfit, 2);
        m_menu.ClearRequests();
        m_menu.SetStartRequest(MenuHost::NO_START);
    }
}
