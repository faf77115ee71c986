// A minigame plays for the minigame manager's show: it takes the manager when it is made, as the registry
// makes it, with no further wiring.
#include "tests/minigames/framework/minigame/MiniGameFixture.h"

namespace
{
using MiniGameTakesManagerTest = MiniGameFixture;
} // namespace

TEST_F(MiniGameTakesManagerTest, AGameTakesTheManagersPlayersAndSettingsWhenItIsMade)
{
    Manager().SetDifficulty(2);
    Manager().SetFirstPersonView(true);
    ScriptedMiniGame game("ScriptedMiniGame", 1.0f, 5, 2);

    EXPECT_EQ(game.GetPlayer(0), &m_first);
    EXPECT_EQ(game.GetPlayer(1), &m_second);
    EXPECT_EQ(game.GetDifficulty(), 2);
    EXPECT_TRUE(game.IsFirstPersonView());
}
