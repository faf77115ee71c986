// The sample action minigame through the manager's calls, from its settings file to game over and its
// teardown, under each of its names.
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/support/SampleData.h"
#include "tools/sampleminigames/SampleActionMiniGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class SampleActionMiniGameTest : public SampleGameFixture
{
protected:
    // The sample games' data: play time 4 s ("MiniGameInfo") and 1.5 s ("MiniGameInfo_pc"); points
    // 1/2/3 and 7/8/9 per difficulty.
    static String DataFolder(const std::string& name) { return String(TestDataPath("/MiniGames/" + name).c_str()); }
};
} // namespace

TEST_F(SampleActionMiniGameTest, EachNamePlaysItsSettingsTimeAndGivesThePointsOfTheDifficulty)
{
    struct Case
    {
        const char* name;
        std::int32_t difficulty;
        std::int32_t first;
        std::int32_t second;
    };
    for (const Case& test : {Case{"SampleAction01MiniGame", 0, 1, 7}, Case{"SampleAction05MiniGame", 1, 2, 8},
                             Case{"SampleAction08MiniGame", 2, 3, 9}})
    {
        SCOPED_TRACE(test.name);
        std::unique_ptr<MiniGame> game = Create(test.name);
        ASSERT_NE(game, nullptr);
        EXPECT_STREQ(game->GetName(), test.name);
        game->SetDifficulty(test.difficulty);
        LoadAndInitialize(*game, test.name, DataFolder(test.name));
        ASSERT_EQ(game->GetRunState(), MiniGame::RUN_STATE_INITIALIZED);
        ASSERT_NE(dynamic_cast<SampleActionMiniGameInfo*>(game->GetInfo()), nullptr);
        PlayToReadyUp(*game);

        float played = -1.0f;
        for (float time = 0.0f; time < 30.0f && !game->IsFinished(); time += FRAME)
        {
            game->Update(FRAME);
            const State* state = game->GetCurrentState();
            const bool playing = state != nullptr && state->GetName() == String(SampleActionMiniGame::PLAY_STATE);
            if (playing)
                played = played < 0.0f ? FRAME : played + FRAME;
        }
        EXPECT_TRUE(game->IsFinished());
        // The pc's play time, within a frame.
        EXPECT_NEAR(played, 1.5f, 2 * FRAME);
        EXPECT_EQ(m_first.GetPoints(), test.first);
        EXPECT_EQ(m_second.GetPoints(), test.second);
        game->Exit();
        EXPECT_EQ(game->GetRunState(), MiniGame::RUN_STATE_EXITED);
    }
}
