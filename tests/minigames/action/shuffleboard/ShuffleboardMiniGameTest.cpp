// The shuffleboard game played headless on its sample data: the innings' order, the side change, a tie
// broken by an inning of its own, a tactical shot, a human's aim, power bar, zoom and push, and the head
// that follows the disc.
#include "minigames/action/shuffleboard/ShuffleboardMiniGame.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/math/Quaternion.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"
#include "minigames/framework/scenes/Scene.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/AnimationControl.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "scene/cameras/ZMKCamera.h"
#include "tests/minigames/action/HeadFromThisFramesPose.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudStatistics.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class ShuffleboardGameTest : public SampleGameFixture
{
protected:
    using Game = ShuffleboardMiniGame;

    ~ShuffleboardGameTest() override { Disc::SetShared(0.762f, 0.425f); }

    // The game loaded from the sample data with the game camera, seeded, through the ready-up; with
    // computers, both sides are played by the computer.
    std::unique_ptr<Game> Start(std::uint32_t seed, bool computers)
    {
        if (computers)
        {
            m_first.SetComputer(true);
            m_first.SetHuman(false);
        }
        std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
        EXPECT_NE(game, nullptr);
        {
            const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
            game->LoadDataAsync(new MiniGame::LoadDataRequest{String(Game::NAME), String("[PP]/Common/MiniGames/ShuffleboardMiniGame"), 1});
            game->Initialize(&m_camera);
        }
        g_randomGenerator->SetSeed(seed);
        PlayToReadyUp(*game);
        return game;
    }

    // Frames until done (true) or the seconds have run out; the computer's shots in fast-forward.
    bool RunUntil(Game& game, float seconds, const std::function<bool()>& done)
    {
        for (float time = 0.0f; time < seconds; time += FRAME)
        {
            if (done())
                return true;
            const bool computer = game.GetPlayer(game.GetCurrentPlayer())->IsComputer();
            Frame(game, computer && game.IsFastForwardAvailable() ? MiniGame::ACTION_SKIP : 0);
        }
        return done();
    }

    static bool In(const MiniGame& game, const char* state)
    {
        const State* current = game.GetCurrentState();
        return current != nullptr && current->GetName() == String(state);
    }

    // Every shot disc moved where it scores nothing.
    static void ClearBoard(Game& game)
    {
        for (std::int32_t index = 0; index < ShuffleboardPhysics::DISCS; ++index)
            game.GetProps().GetDisc(index)->position = Vector2(-100.0f, 60.0f + 2.0f * static_cast<float>(index));
    }

    std::int32_t Voices(const std::string& line) const
    {
        std::int32_t count = 0;
        for (const std::string& event : m_transcript.GetLines())
            count += event.substr(event.find(' ') + 1) == line ? 1 : 0;
        return count;
    }

    ZMKCamera m_camera;
    TranscriptWriter m_transcript{""};
};
} // namespace

TEST_F(ShuffleboardGameTest, TheStatisticsPanelIsTheShootingGamesOne)
{
    std::unique_ptr<Game> game = Start(11, true);
    EXPECT_EQ(game->GetHud().GetStatisticsPanel()->GetFileName(), String("[CP]/Gui/hud/HudStatisticsSchiessen.swf"));
}

TEST_F(ShuffleboardGameTest, ComputersPlayFourInningsChangingSidesAndATieGoesToAnInningOfItsOwn)
{
    std::unique_ptr<Game> game = Start(11, true);
    std::vector<std::int32_t> firstShooters;
    std::int32_t fadeIns = 0;
    const std::uint32_t sideChange = SwfStandIn::GetPlayerNumber(game->GetHud().GetSideChangeMessage()->GetMovie()->GetPlayer());
    std::uint64_t seen = 0;
    const auto countFadeIns = [&] {
        for (const SwfScriptCallRecord& call : SwfStandIn::GetScriptCallsSince(seen))
            fadeIns += call.player == sideChange && call.name == "FadeInNumber" ? 1 : 0;
    };
    for (std::int32_t inning = 0; inning < 4; ++inning)
    {
        ASSERT_TRUE(RunUntil(*game, 120.0f, [&] { return In(*game, "AI AIMING") && game->GetShotCounter() == 0; })) << inning;
        firstShooters.push_back(game->GetCurrentPlayer());
        ASSERT_TRUE(RunUntil(*game, 400.0f, [&] { return In(*game, "PLAYER REACTION") && game->GetShotCounter() == 7; }));
        countFadeIns();
        EXPECT_EQ(game->GetInning(), inning);
    }
    // The players alternate the first shot; the sides change once, after the second inning.
    EXPECT_EQ(firstShooters, (std::vector<std::int32_t>{0, 1, 0, 1}));
    // The last inning ends with no disc scoring on a 20 : 20: a tie, and a fifth inning.
    ClearBoard(*game);
    m_first.SetPoints(20);
    m_second.SetPoints(20);
    ASSERT_TRUE(RunUntil(*game, 10.0f, [&] { return In(*game, "READY UP"); }));
    countFadeIns();
    EXPECT_EQ(fadeIns, 1);
    EXPECT_EQ(m_first.GetPoints(), 20);
    EXPECT_EQ(m_second.GetPoints(), 20);
    ASSERT_TRUE(RunUntil(*game, 400.0f, [&] { return In(*game, "PLAYER REACTION") && game->GetShotCounter() == 7; }));
    EXPECT_EQ(game->GetInning(), 4);
    // The fifth inning's board points alone are the scores: 10 : 0 decides.
    ClearBoard(*game);
    game->GetProps().GetDisc(0)->position = Vector2(32.004f, 75.0f);
    ASSERT_TRUE(RunUntil(*game, 10.0f, [&] { return In(*game, "FINAL WIDESHOT"); }));
    EXPECT_EQ(m_first.GetPoints(), 10);
    EXPECT_EQ(m_second.GetPoints(), 0);
    ASSERT_TRUE(RunUntil(*game, 20.0f, [&] { return game->IsFinished(); }));
    EXPECT_EQ(game->GetWinner(), 0);
    // Player 1 leads clearly unless it made fewer board points than player 2 in some inning (the board
    // at each inning's last score; the last two innings were set to 0 : 0 and 10 : 0 here).
    bool neverBehind = true;
    std::string board;
    for (const std::string& line : m_transcript.GetLines())
    {
        if (line.find(" shuffleboard board ") != std::string::npos)
            board = line.substr(line.rfind(' ') + 1);
        else if (line.find(" shuffleboard inning 4 score") != std::string::npos)
            break;
        else if (line.find(" score ") != std::string::npos && line.find(" shuffleboard inning ") != std::string::npos)
            neverBehind = neverBehind && std::stoi(board) >= std::stoi(board.substr(board.find(':') + 1));
    }
    // (With seed 11 player 1 loses an early inning: ahead 10 : 0 at the end, it does not lead clearly.)
    EXPECT_FALSE(neverBehind);
    EXPECT_EQ(game->IsClearLead(), neverBehind);
}

TEST_F(ShuffleboardGameTest, KnockingOutTheOpponentsTenWithoutPointsOfOnesOwnIsTactical)
{
    std::unique_ptr<Game> game = Start(3, true);
    // Player 2's first disc comes to rest on the ten point.
    ASSERT_TRUE(RunUntil(*game, 200.0f, [&] { return In(*game, "SCORE") && game->GetShotCounter() == 1; }));
    const std::int32_t first = game->GetRunningTotal(0);
    game->GetProps().GetDisc(4)->position = Vector2(32.004f, 75.0f);
    ASSERT_TRUE(RunUntil(*game, 10.0f, [&] { return In(*game, "PLAYER REACTION"); }));
    EXPECT_EQ(game->GetRunningTotal(1), 10);
    EXPECT_EQ(Voices("voice ID_10POINTS 1"), 1);
    // Player 1's next disc knocks it away and scores nothing itself.
    ASSERT_TRUE(RunUntil(*game, 200.0f, [&] { return In(*game, "SCORE") && game->GetShotCounter() == 2; }));
    game->GetProps().GetDisc(4)->position = Vector2(-100.0f, 75.0f);
    game->GetProps().GetDisc(1)->position = Vector2(-100.0f, 80.0f);
    ASSERT_TRUE(RunUntil(*game, 10.0f, [&] { return In(*game, "PLAYER REACTION"); }));
    EXPECT_EQ(game->GetRunningTotal(0), first);
    EXPECT_EQ(game->GetLastChange(), 10);
    EXPECT_TRUE(game->HasImproved());
    EXPECT_EQ(Voices("voice ID_TACTIC 0"), 1);
}

TEST_F(ShuffleboardGameTest, AHumanAimsWithTheCursorZoomsAwayFromThePowerBarAndPushes)
{
    std::unique_ptr<Game> game = Start(5, false);
    StartImmediateDrawing();
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return In(*game, "AIMING"); }));
    EXPECT_EQ(game->GetCurrentPlayer(), 0);
    const ShuffleboardMiniGameInfo& settings = game->GetSettings();
    // The cursor at the left screen edge aims at the far dead line's left end.
    m_input->Set(Game::ACTION_CURSOR_X, 0, 0.0f);
    game->Update(FRAME);
    EXPECT_FLOAT_EQ(game->GetAimPoint().x, settings.boardCenter.x + settings.deadZoneLength / 2.0f);
    EXPECT_FLOAT_EQ(game->GetAimPoint().z, settings.boardCenter.z + settings.totalBoardWidth / 2.0f);
    Disc* disc = game->GetCurrentDisc();
    ASSERT_EQ(disc, game->GetProps().GetDisc(0));
    EXPECT_EQ(disc->position, game->GetStartPosition(1)) << "the other start position in the first innings";
    EXPECT_LT(game->GetAimAngle(), 0.0f) << "aiming towards +z";
    // The paddle turns by the scene's placement angle of the player plus the aim angle; the shooter is
    // hidden while aiming (a settings file without the flag).
    const float placement = game->GetCurrentScene()->GetPlacementOrientation(0) * 3.14159265f / 180.0f;
    const Quaternion turned(Vector3::UnitY, placement + game->GetAimAngle());
    EXPECT_NEAR(std::fabs(game->GetProps().GetPaddle(0)->GetTransform().GetRotation().Dot(turned)), 1.0f, 1e-5f);
    EXPECT_FALSE(m_firstCharacter.IsVisible());
    // The arrow is drawn while it shows.
    ClearCalls();
    game->RenderEffects();
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), 1u);

    Frame(*game, Game::ACTION_POWERBAR);
    ASSERT_TRUE(In(*game, "POWERBAR"));
    RunUntil(*game, 1.0f, [] { return false; });
    EXPECT_GT(game->GetPower(), 0.2f);
    ClearCalls();
    game->RenderEffects();
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), 1u);
    // Zoomed away, the power is abandoned; back in aiming the disc lies where it was.
    const Vector2 before = disc->position;
    Frame(*game, Game::ACTION_ZOOM_ON);
    ASSERT_TRUE(In(*game, "ZOOM"));
    ClearCalls();
    game->RenderEffects();
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), 0u);
    Frame(*game, Game::ACTION_ZOOM_OFF);
    ASSERT_TRUE(In(*game, "AIMING"));
    EXPECT_EQ(game->GetPower(), 0.0f);
    EXPECT_EQ(disc->position, before);

    // A push at once: the least speed, towards the aim point.
    m_input->Set(Game::ACTION_CURSOR_X, 0, 640.0f);
    Frame(*game, Game::ACTION_POWERBAR);
    Frame(*game, Game::ACTION_PUSH);
    ASSERT_TRUE(In(*game, "PUSHING"));
    ASSERT_TRUE(RunUntil(*game, 2.0f, [&] { return In(*game, "FOLLOW DISC"); }));
    EXPECT_TRUE(disc->shot);
    // A frame of friction has passed (four fixed steps or three).
    EXPECT_NEAR(disc->velocity.Length(), settings.GetPushSpeed(game->GetPower()) - 4.16925f * FRAME, 0.05f);
    const Vector2 towards(game->GetAimPoint().x - disc->position.x, game->GetAimPoint().z - disc->position.y);
    EXPECT_NEAR(disc->velocity.x * towards.y - disc->velocity.y * towards.x, 0.0f, 1e-2f * towards.Length());
    EXPECT_TRUE(game->IsFollowingByHead()) << "against the computer player one's head follows the disc";
    // It stops short of the far dead line and is taken off the board once its result has faded.
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return In(*game, "PLAYER REACTION"); }));
    EXPECT_LT(disc->position.x, settings.boardCenter.x + settings.deadZoneLength / 2.0f);
    EXPECT_FALSE(disc->active);
    EXPECT_TRUE(m_firstCharacter.IsVisible());
    m_input->ReleaseAll();
    StopImmediateDrawing();
    ImmediatePrimitive::Shutdown();
}

// The shooter is hidden while a human aims; leaving the game then shows the character again for the next
// game.
TEST_F(ShuffleboardGameTest, LeavingWhileAHumanAimsShowsTheShooterAgain)
{
    std::unique_ptr<Game> game = Start(5, false);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return In(*game, "AIMING"); }));
    EXPECT_FALSE(m_firstCharacter.IsVisible());
    game->Exit();
    EXPECT_TRUE(m_firstCharacter.IsVisible());
}

TEST_F(ShuffleboardGameTest, AModelWithoutAHeadBoneKeepsItsHeadAndSaysSoOnce)
{
    std::unique_ptr<Game> game = Start(5, false);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return In(*game, "AIMING"); }));
    Frame(*game, Game::ACTION_POWERBAR);
    Frame(*game, Game::ACTION_PUSH);
    ASSERT_TRUE(RunUntil(*game, 2.0f, [&] { return In(*game, "FOLLOW DISC"); }));
    ASSERT_TRUE(game->IsFollowingByHead());
    Character headless("propPaddle", "[CHARP]/Props/Paddle/paddle.gr2", "Default");
    m_log.Clear();
    game->TrackDiscWithHead(headless, FRAME);
    game->TrackDiscWithHead(headless, FRAME);
    std::int32_t lines = 0;
    for (const std::string& message : m_log.Messages())
        lines += message.find("has no bone 'bjHead'") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

// The head tracking reads the head from this frame's pose: the world pose is built from the local pose the
// frame has just sampled before the head is turned.
TEST_F(ShuffleboardGameTest, TheHeadFollowsTheDiscFromThisFramesPose)
{
    std::unique_ptr<Game> game = Start(5, false);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return In(*game, "AIMING"); }));
    Frame(*game, Game::ACTION_POWERBAR);
    Frame(*game, Game::ACTION_PUSH);
    ASSERT_TRUE(RunUntil(*game, 2.0f, [&] { return In(*game, "FOLLOW DISC"); }));
    ASSERT_TRUE(game->IsFollowingByHead());
    MeshGroupAnimator* animator = m_firstCharacter.GetAnimator();
    ASSERT_NE(animator, nullptr);
    ExpectTheHeadStepReadsThisFramesPose(*animator, [&] { game->TrackDiscWithHead(m_firstCharacter, FRAME); });
}

// The statistics panel is the shooting games' movie, with "0" results and empty slots.
TEST_F(ShuffleboardGameTest, TheStatisticsPanelIsTheShootingPanel)
{
    std::unique_ptr<Game> game = Start(5, false);
    const HudStatistics* statistics = game->GetHud().GetStatisticsPanel();
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(std::string(statistics->GetFileName().GetCString()), "[CP]/Gui/hud/HudStatisticsSchiessen.swf");
}

// The idle pose goes to the player's character even while its first-person arms are the active model.
TEST_F(ShuffleboardGameTest, TheIdlePoseGoesToTheCharacterWhileTheArmsAreActive)
{
    std::unique_ptr<Game> game = Start(5, false);
    Character arms("propPaddle", "[CHARP]/Props/Paddle/paddle.gr2", "Default");
    Player armed(&m_firstCharacter, &arms, 0);
    armed.SetArmsActive(true);
    ASSERT_TRUE(m_firstCharacter.IsAnimationRegistered("stand"));
    ASSERT_NE(m_firstCharacter.PlayAnimation("ready", false, true), nullptr);
    ASSERT_EQ(m_firstCharacter.GetCurrentControl()->GetClampedLocalClock(), 0.0f);
    game->PlayIdleAnimation(&armed, false);
    // The idle clip starts from a random point of its length; the ready clip stood at its start.
    EXPECT_GT(m_firstCharacter.GetCurrentControl()->GetClampedLocalClock(), 0.0f);
}
