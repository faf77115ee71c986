// A minigame played against a host of its own in place of the minigame manager: what the game asks of the
// show reaches the host it was given, and the manager is left as it was.
#include "tests/minigames/framework/minigame/DiaryHost.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"

#include <gmock/gmock.h>

using ::testing::Contains;

namespace
{
using MiniGameHostTest = MiniGameFixture;
} // namespace

TEST_F(MiniGameHostTest, AGameTakesItsDifficultyFromItsHostAndTellsItTheDecision)
{
    Manager().SetCurrentName("HostedMiniGame");
    Manager().AddResult({"HostedMiniGame", ShowResult::UNDECIDED});
    DiaryHost host(m_first, m_second, &m_moderator);
    host.difficulty = 7;
    auto game = std::make_unique<ScriptedMiniGame>("ScriptedMiniGame", 1.0f, 5, 2);
    game->SetMiniGameHost(host);
    Prepare(*game);
    EXPECT_EQ(game->GetDifficulty(), MiniGame::MAX_DIFFICULTY);

    PlayToGame(*game);
    ASSERT_TRUE(RunUntilState(*game, "GAME OVER", 20.0f));
    for (float seconds = 0.0f; game->GetRunState() != MiniGame::RUN_STATE_FINISHED && seconds < 10.0f; seconds += FRAME)
        game->Update(FRAME);

    EXPECT_TRUE(game->IsFinished());
    EXPECT_THAT(host.diary, Contains("decision 0"));
    EXPECT_THAT(host.diary, Contains("hide tutorial"));
    EXPECT_THAT(host.diary, Contains("clear active"));
    EXPECT_EQ(Manager().GetResults()[0].decision, ShowResult::UNDECIDED);
    EXPECT_EQ(Manager().GetActivePlayer(), nullptr);
}

// A game made the way the registry makes it, with no host handed over: it plays for the manager's show.
TEST_F(MiniGameHostTest, AGameMadeWithoutAHostTakesTheManagersPlayersAndSettings)
{
    Manager().SetDifficulty(2);
    Manager().SetFirstPersonView(true);
    ScriptedMiniGame game("ScriptedMiniGame", 1.0f, 5, 2);

    EXPECT_EQ(game.GetPlayer(0), &m_first);
    EXPECT_EQ(game.GetPlayer(1), &m_second);
    EXPECT_EQ(game.GetDifficulty(), 2);
    EXPECT_TRUE(game.IsFirstPersonView());
}
