// The tire game played headless on its sample data: a tire through the gap rolls on until the reaction.
#include "minigames/action/autoreifen/AutoreifenMiniGame.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Transcript.h"
#include "input/gestures/StrengthGesture.h"
#include "minigames/action/autoreifen/AutoreifenMiniGameInfo.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"
#include "tests/minigames/action/HeadFromThisFramesPose.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "world/characters/Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
class AutoreifenGameTest : public SampleGameFixture
{
protected:
    using Game = AutoreifenMiniGame;

    // The game between two computers that always throw well, loaded from the sample data, seeded, through
    // the ready-up.
    std::unique_ptr<Game> StartGoodThrows(std::uint32_t seed)
    {
        m_first.SetComputer(true);
        m_first.SetHuman(false);
        std::unique_ptr<Game> game(dynamic_cast<Game*>(Create("AutoreifenMiniGame").release()));
        EXPECT_NE(game, nullptr);
        LoadAndInitialize(*game, "AutoreifenMiniGame", String("[PP]/Common/MiniGames/AutoreifenMiniGame"));
        auto* settings = dynamic_cast<AutoreifenMiniGameInfo*>(game->GetInfo());
        EXPECT_NE(settings, nullptr);
        std::fill(std::begin(settings->aiChanceToHit), std::end(settings->aiChanceToHit), 100.0f);
        g_randomGenerator->SetSeed(seed);
        PlayToReadyUp(*game);
        return game;
    }
};
} // namespace

// A good throw passes the gap and keeps rolling at its speed through the short wait before the reaction;
// only a box hit or a tire stopped short stands still.
TEST_F(AutoreifenGameTest, ATireThroughTheGapRollsOnUntilTheReaction)
{
    std::unique_ptr<Game> game = StartGoodThrows(5);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "FOLLOWING TIRE"; }));
    float slowest = game->GetMotion().velocity.Length();
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] {
        if (StateOf(*game) != "FOLLOWING TIRE")
            return true;
        slowest = std::min(slowest, game->GetMotion().velocity.Length());
        return false;
    }));
    EXPECT_EQ(StateOf(*game), "PLAYER REACTION");
    EXPECT_EQ(game->GetRollingPlayer()->GetPoints(), 1) << "the tire passed";
    EXPECT_GT(slowest, 10.0f) << "the tire never stood still while it was followed";
}

// In the first-person view the watching head turns from this frame's pose: the hook builds the world pose
// of the local pose just sampled before it reads the head.
TEST_F(AutoreifenGameTest, TheWatchingHeadTurnsFromThisFramesPose)
{
    Manager().SetFirstPersonView(true);
    std::unique_ptr<Game> game = StartGoodThrows(5);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "FOLLOWING TIRE"; }));
    ASSERT_TRUE(game->IsHeadTracking());
    MeshGroupAnimator* animator = m_firstCharacter.GetAnimator();
    ASSERT_NE(animator, nullptr);
    ExpectTheHeadStepReadsThisFramesPose(*animator, [&] { game->TrackHead(m_firstCharacter, FRAME); });
}

// Each new tire makes its roller the active player, so that scenes switching the players' places do so on
// player two's tires.
TEST_F(AutoreifenGameTest, TheRollerIsTheActivePlayer)
{
    std::unique_ptr<Game> game = StartGoodThrows(5);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "FOLLOWING TIRE"; }));
    EXPECT_EQ(game->GetActivePlayerIndex(), game->IsSecondPlayer(game->GetRollingPlayer()) ? 1 : 0);
    const Player* first = game->GetRollingPlayer();
    ASSERT_TRUE(RunUntil(*game, 60.0f, [&] { return game->GetRollingPlayer() != first && StateOf(*game) == "FOLLOWING TIRE"; }));
    EXPECT_EQ(game->GetActivePlayerIndex(), game->IsSecondPlayer(game->GetRollingPlayer()) ? 1 : 0);
}

// The swing's start (the rolling side's strength measured) and end (the power played out) reach the game,
// which writes them into the run's transcript; the throw itself reads only the gesture's value.
TEST_F(AutoreifenGameTest, TheSwingsStartAndEndReachTheTranscript)
{
    TranscriptWriter transcript("");
    std::unique_ptr<Game> game = StartGoodThrows(5);
    const std::int32_t rolling = game->IsSecondPlayer(game->GetRollingPlayer()) ? 1 : 0;
    StrengthGesture* gesture = game->GetGesture(rolling);
    ASSERT_NE(gesture, nullptr);
    gesture->SetEnabled(true);
    gesture->Start();
    for (std::int32_t frame = 0; frame < 120 && gesture->GetState() != StrengthGesture::State::Idle; ++frame)
        gesture->Update(FRAME);
    std::vector<std::string> swings;
    for (const std::string& line : transcript.GetLines())
        if (line.find("tire swing") != std::string::npos)
            swings.push_back(line);
    const std::string side = std::to_string(rolling);
    EXPECT_EQ(swings, (std::vector<std::string>{"0 tire swing measured " + side + " strength 0.100",
                                                "0 tire swing finished"}));
}
