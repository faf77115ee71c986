// The crossbow game played headless on its sample data: rounds and innings against the computer and
// between two humans, the computer's rhythm, the first-person camera, the statistics, ties, tie-breaks,
// the tryout and the early decision from scripted scores, and the stick cursor's hand-over.
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/math/Scalar.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/mirrors/MirrorMapper.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudStatistics.h"
#include "tests/input/mappers/RecordingGameMapper.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr const char* kCrossbowData = "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame";
// A bullet hole is drawn as a quad: a strip of two triangles.
constexpr const char* kHoleQuad = "IDirect3DDevice9::DrawPrimitiveUP(5, 2, ";
// A vertex of the hole quads, as the decal declaration lays it out.
struct HoleVertex
{
    float position[3];
    float uv[2];
};

class ArmbrustschiessenGameTest : public SampleGameFixture
{
protected:
    using Game = ArmbrustschiessenMiniGame;

    ~ArmbrustschiessenGameTest() override { Manager().SetPlatform(MiniGameManager::PLATFORM_PC); }

    // The game loaded from the sample data with the game camera, seeded, through the ready-up; then
    // player 1 (and player 2, when human) hold the pointer at the screen's centre and the shot button.
    std::unique_ptr<Game> Start(std::uint32_t seed, bool tryout = false)
    {
        std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
        EXPECT_NE(game, nullptr);
        game->SetTryout(tryout);
        {
            const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
            game->LoadDataAsync(new MiniGame::LoadDataRequest{String(Game::NAME), String(kCrossbowData), 1});
            game->Initialize(&m_camera);
        }
        EXPECT_EQ(game->GetRunState(), MiniGame::RUN_STATE_INITIALIZED);
        g_randomGenerator->SetSeed(seed);
        PlayToReadyUp(*game);
        for (std::int32_t controller = 0; controller < 2; ++controller)
        {
            m_input->Set(Game::ACTION_POINTER_X, controller, 639.5f);
            m_input->Set(Game::ACTION_POINTER_Y, controller, 359.5f);
            m_input->Set(Game::ACTION_FIRE, controller, 1.0f);
            m_input->Set(Player::ACTION_CONFIRM, controller, 1.0f);
        }
        return game;
    }

    void MakeSecondPlayerHuman()
    {
        m_second.SetComputer(false);
        m_second.SetHuman(true);
    }

    static std::string StateOf(const MiniGame& game)
    {
        const State* state = game.GetCurrentState();
        return state != nullptr ? state->GetName().GetCString() : std::string();
    }

    // Frames until the game has finished; the hook runs before every frame. False when it has not
    // finished within the seconds.
    static bool PlayOut(Game& game, float seconds, const std::function<void()>& hook = {})
    {
        for (float time = 0.0f; time < seconds; time += FRAME)
        {
            if (game.IsFinished())
                return true;
            if (hook)
                hook();
            game.Update(FRAME);
        }
        return game.IsFinished();
    }

    // Frames until the condition holds; false when it does not within the seconds.
    static bool RunUntil(Game& game, float seconds, const std::function<bool()>& done)
    {
        for (float time = 0.0f; time < seconds; time += FRAME)
        {
            if (done())
                return true;
            game.Update(FRAME);
        }
        return done();
    }

    std::int32_t CountEntered(const std::string& state) const
    {
        std::int32_t count = 0;
        for (const std::string& entered : EnteredStates())
            count += entered == state ? 1 : 0;
        return count;
    }

    std::int32_t Bolts() const
    {
        const auto found = m_save.ints.find(Game::STATISTIC_BOLTS);
        return found != m_save.ints.end() ? found->second : 0;
    }

    // A text variable as the Flash stand-in shows it.
    static std::string Quoted(std::int32_t number) { return "\"" + std::to_string(number) + "\""; }

    ZMKCamera m_camera;
};
} // namespace

TEST_F(ArmbrustschiessenGameTest, AGameAgainstTheComputerPlaysFourRoundsOfFiveBoltInnings)
{
    std::unique_ptr<Game> game = Start(3);
    const ArmbrustschiessenMiniGameInfo& settings = *game->GetSettings();
    ASSERT_EQ(settings.GetDiscNormal(), Vector3(-1.0f, 0.0f, 0.0f));

    std::vector<float> computerWaits;
    float waited = -1.0f;
    bool firstPersonChecked = false;
    std::vector<std::int32_t> inningScores[2];
    std::int32_t points[11] = {};
    std::int32_t boltsScored = 0;
    std::string previous;
    ASSERT_TRUE(PlayOut(*game, 600.0f, [&] {
        const std::string state = StateOf(*game);
        // A bolt is scored at most once a frame (the next one needs a frame of flight).
        if (game->GetBoltsInInning() != boltsScored)
        {
            boltsScored = game->GetBoltsInInning();
            if (boltsScored > 0)
                ++points[game->GetLastPoints()];
        }
        if (state == "END INNING" && previous != "END INNING")
            inningScores[1 - game->GetCurrentPlayer()].push_back(game->GetInningScore());
        if (state == "NEW INNING")
        {
            EXPECT_TRUE(game->GetBolts().empty());
        }
        if (state == "NEW BOLT" && game->GetCurrentPlayer() == 1)
            waited = previous == "NEW BOLT" ? waited + FRAME : FRAME;
        if (state == "SHOT FIRED" && previous == "NEW BOLT" && game->GetCurrentPlayer() == 1)
        {
            computerWaits.push_back(waited);
            // The computer aims into the square of half-side 2 x 0.4 about the centre, in the disc plane
            // (which faces along -x: up is y, across is z).
            const Vector3 offset = game->GetHitPoint() - settings.GetTargetCenterPosition();
            EXPECT_FLOAT_EQ(offset.x, 0.0f);
            EXPECT_LE(std::fabs(offset.y), 0.8f);
            EXPECT_LE(std::fabs(offset.z), 0.8f);
        }
        if (state == "NEW BOLT" && game->GetCurrentPlayer() == 0 && !firstPersonChecked)
        {
            // The eye lies the camera distance behind the first-person camera place, on the line to the
            // aim point, and the game camera looks from it with the settings' field of view.
            firstPersonChecked = true;
            const Vector3 place = game->GetScene("SCENE_FIRST_PERSON_SHOOTING")->GetCameraPosition(false);
            Vector3 back = place - game->GetEyePosition();
            Vector3 ahead = game->GetAimPoint() - place;
            EXPECT_NEAR(back.Normalize(), 20.0f, 1e-3f);
            ahead.Normalize();
            EXPECT_NEAR(back.Dot(ahead), 1.0f, 1e-5f);
            EXPECT_FLOAT_EQ(m_camera.GetFieldOfView(), 45.0f * Pi / 180.0f);
            EXPECT_EQ(m_camera.GetTransform().GetPosition(), game->GetEyePosition());
            const Vector3 forward = m_camera.GetTransform().GetMatrix().GetColumn(2);
            EXPECT_NEAR(forward.Dot(ahead), 1.0f, 1e-4f) << "the camera looks at the aim point";
        }
        previous = state;
    }));

    EXPECT_EQ(CountEntered("NEW GAME"), 1);
    EXPECT_EQ(CountEntered("NEW ROUND"), 4);
    EXPECT_EQ(CountEntered("NEW INNING"), 8);
    EXPECT_EQ(CountEntered("SHOT FIRED"), 40);
    // Only a human second shooter confirms, before the first round's second inning.
    EXPECT_EQ(CountEntered("PLAYER READY UP"), game->GetStartingPlayer() == 1 ? 1 : 0);
    EXPECT_EQ(CountEntered("FINAL WIDESHOT"), 1);
    EXPECT_TRUE(firstPersonChecked);
    EXPECT_EQ(game->GetDifficulty(), 1);
    EXPECT_EQ(Bolts(), 20);
    EXPECT_NE(m_first.GetPoints(), m_second.GetPoints());
    EXPECT_EQ(game->GetWinner(), m_first.GetPoints() > m_second.GetPoints() ? 0 : 1);

    // 3 s before the computer's first bolt of each inning (the timer runs out in the frame after),
    // between "Fastest AI Shot" and "Slowest AI Shot" before the others.
    ASSERT_EQ(computerWaits.size(), 20u);
    for (std::size_t bolt = 0; bolt < computerWaits.size(); ++bolt)
    {
        SCOPED_TRACE(bolt);
        if (bolt % 5 == 0)
        {
            EXPECT_FLOAT_EQ(computerWaits[bolt], 3.0f + FRAME);
        }
        else
        {
            EXPECT_GE(computerWaits[bolt], settings.fastestAiShot);
            EXPECT_LE(computerWaits[bolt], settings.slowestAiShot + FRAME);
        }
    }
    std::int32_t scored = 0;
    for (const std::int32_t count : points)
        scored += count;
    EXPECT_EQ(scored, 40);
    // Every scoring bolt left a hole; misses left none.
    EXPECT_EQ(game->GetBulletHoles().size(), 40u - static_cast<std::size_t>(points[0]));

    // The statistics panel: each side's inning scores by round and its total.
    const HudStatistics& panel = *game->GetStatisticsPanel();
    const char* const rows[2] = {"first", "second"};
    const Player* const players[2] = {&m_first, &m_second};
    for (std::int32_t side = 0; side < 2; ++side)
    {
        ASSERT_EQ(inningScores[side].size(), 4u);
        for (std::size_t round = 0; round < 4; ++round)
            EXPECT_EQ(Variable(panel, std::string(rows[side]) + "Values[" + std::to_string(round) + "]"),
                      Quoted(inningScores[side][round]));
        EXPECT_EQ(Variable(panel, std::string(rows[side]) + "Result"), Quoted(players[side]->GetPoints()));
        EXPECT_EQ(Variable(*game->GetHudPlayer(side), "sideText"), Quoted(players[side]->GetPoints()));
    }

    // The moderator's lines: the rounds, the turns, the tens and misses, and one result per inning.
    const auto logged = [this](const char* start, const char* part) {
        std::int32_t count = 0;
        for (const std::string& message : m_log.Messages())
            count += message.starts_with(start) && message.find(part) != std::string::npos ? 1 : 0;
        return count;
    };
    const auto spoken = [&logged](const char* file) { return logged("Queueing VoiceOver", file); };
    EXPECT_EQ(spoken("arm_first_01"), 1);
    EXPECT_EQ(spoken("arm_next_01"), 3);
    EXPECT_EQ(spoken("arm_1turn_01"), 1);
    EXPECT_EQ(spoken("arm_yourturn_01"), 7);
    EXPECT_EQ(spoken("arm_10points_01"), points[10]);
    EXPECT_EQ(spoken("arm_0points_01"), points[0]);
    EXPECT_EQ(spoken("arm_result_bad_01") + spoken("arm_result_mediocre_01") + spoken("arm_result_good_01"), 8);
    EXPECT_EQ(spoken("arm_pcantwingame_01"), 0);
    game->Exit();
}

// When the computer shoots first in a round, its skip hint stays through the person's inning until the
// round ends.
TEST_F(ArmbrustschiessenGameTest, TheComputersSkipHintLastsUntilTheRoundEnds)
{
    std::unique_ptr<Game> game = Start(3);
    ASSERT_TRUE(RunUntil(*game, 60.0f, [&] { return game->GetStartingPlayer() >= 0; }));
    ASSERT_EQ(game->GetStartingPlayer(), 1) << "with this seed the computer starts";
    ASSERT_TRUE(RunUntil(*game, 300.0f, [&] { return StateOf(*game) == "NEW INNING" && game->GetCurrentPlayer() == 0; }));
    EXPECT_TRUE(game->IsFastForwardAvailable()) << "the person's inning leaves the computer's hint";
    ASSERT_TRUE(RunUntil(*game, 300.0f, [&] { return StateOf(*game) == "NEW ROUND"; }));
    EXPECT_FALSE(game->IsFastForwardAvailable()) << "the round's end hid it";
}

// Scenes that switch the players' places ask the minigame whose turn it is: it must name the shooter
// from the first inning on, and hand over with every inning.
TEST_F(ArmbrustschiessenGameTest, TheMiniGamesTurnFollowsTheShooter)
{
    std::unique_ptr<Game> game = Start(3, true);
    ASSERT_TRUE(RunUntil(*game, 60.0f, [&] { return game->GetStartingPlayer() >= 0; }));
    std::int32_t framesOff = 0;
    bool turnOf[2] = {};
    ASSERT_TRUE(PlayOut(*game, 300.0f, [&] {
        framesOff += game->GetActivePlayerIndex() != game->GetCurrentPlayer() ? 1 : 0;
        if (StateOf(*game) == "NEW BOLT")
            turnOf[game->GetActivePlayerIndex() & 1] = true;
    }));
    EXPECT_EQ(framesOff, 0);
    EXPECT_TRUE(turnOf[0] && turnOf[1]);
    game->Exit();
}

TEST_F(ArmbrustschiessenGameTest, TwoHumansTakeTurnsAndOnlyPlayerOnesBoltsAreCounted)
{
    MakeSecondPlayerHuman();
    std::unique_ptr<Game> game = Start(5);
    std::int32_t shotsOutsideNewBolt = 0;
    ASSERT_TRUE(PlayOut(*game, 600.0f, [&] {
        // The shot button is held all game: it fires once per bolt and nowhere else.
        if (StateOf(*game) == "END BOLT" && game->GetBoltsInInning() > Game::BOLTS_PER_INNING)
            ++shotsOutsideNewBolt;
    }));
    EXPECT_EQ(shotsOutsideNewBolt, 0);
    EXPECT_EQ(CountEntered("SHOT FIRED"), 40);
    // The second shooter confirms once, before the first round's second inning.
    EXPECT_EQ(CountEntered("PLAYER READY UP"), 1);
    EXPECT_EQ(Bolts(), 20);
    game->Exit();
}

TEST_F(ArmbrustschiessenGameTest, ATieAfterTheLastRoundIsBrokenByOneRoundGamesWhileItLasts)
{
    std::unique_ptr<Game> game = Start(11);
    std::int32_t ties = 0;
    std::vector<std::int32_t> starters;
    std::size_t holesBeforeTieBreak = 0;
    std::string previous;
    ASSERT_TRUE(PlayOut(*game, 900.0f, [&] {
        const std::string state = StateOf(*game);
        if (state == "NEW ROUND" && previous != "NEW ROUND" && game->GetRoundsPlayed() == 0)
            starters.push_back(game->GetStartingPlayer());
        // Level scores once the last inning of the game (and of the first tie-break) has been shot.
        const std::int32_t lastRound = game->IsTieBreak() ? 0 : Game::ROUNDS - 1;
        if (state == "END INNING" && previous != "END INNING" && ties < 2 && game->GetRoundsPlayed() == lastRound &&
            game->GetCurrentPlayer() == game->GetStartingPlayer())
        {
            ++ties;
            m_first.SetPoints(120);
            m_second.SetPoints(120);
            if (ties == 1)
                holesBeforeTieBreak = game->GetBulletHoles().size();
        }
        previous = state;
    }));
    EXPECT_EQ(ties, 2);
    EXPECT_TRUE(game->IsTieBreak());
    // The game, then two tie-breaks of one round each with a newly drawn starting player.
    EXPECT_EQ(CountEntered("NEW GAME"), 3);
    EXPECT_EQ(starters.size(), 3u);
    EXPECT_EQ(CountEntered("NEW ROUND"), 4 + 1 + 1);
    EXPECT_EQ(CountEntered("NEW INNING"), 8 + 2 + 2);
    // No ready-up in the tie-breaks: only the first game's human second shooter confirms.
    EXPECT_EQ(CountEntered("PLAYER READY UP"), starters[0] == 1 ? 1 : 0);
    EXPECT_TRUE(m_log.Contains("arm_gametie_01"));
    EXPECT_TRUE(m_log.Contains("Showing Scene SCENE_CENTER"));
    EXPECT_GE(game->GetBulletHoles().size(), holesBeforeTieBreak) << "the holes stay through the tie-breaks";
    EXPECT_EQ(game->GetDifficulty(), 1);
    EXPECT_NE(m_first.GetPoints(), m_second.GetPoints());
    game->Exit();
}

TEST_F(ArmbrustschiessenGameTest, TheSameTieInTheTryoutEndsTheGame)
{
    std::unique_ptr<Game> game = Start(11, true);
    std::string previous;
    ASSERT_TRUE(PlayOut(*game, 300.0f, [&] {
        const std::string state = StateOf(*game);
        if (state == "END INNING" && previous != "END INNING" && game->GetCurrentPlayer() == game->GetStartingPlayer())
        {
            m_first.SetPoints(120);
            m_second.SetPoints(120);
        }
        previous = state;
    }));
    EXPECT_EQ(CountEntered("NEW GAME"), 1);
    EXPECT_EQ(CountEntered("NEW INNING"), 2);
    EXPECT_FALSE(game->IsTieBreak());
    EXPECT_FALSE(m_log.Contains("arm_gametie_01"));
    EXPECT_EQ(CountEntered("FINAL WIDESHOT"), 1);
    game->Exit();
}

TEST_F(ArmbrustschiessenGameTest, ASideThatCanNoLongerCatchUpEndsTheGameAfterTheInning)
{
    std::unique_ptr<Game> game = Start(7);
    std::int32_t starter = -1;
    ASSERT_TRUE(PlayOut(*game, 600.0f, [&] {
        // The starting player has shot the second round's last bolt: 30 against 140.
        if (StateOf(*game) == "END BOLT" && game->GetRoundsPlayed() == 1 &&
            game->GetBoltsInInning() == Game::BOLTS_PER_INNING && game->GetCurrentPlayer() == game->GetStartingPlayer())
        {
            starter = game->GetStartingPlayer();
            game->GetPlayer(starter)->SetPoints(30);
            game->GetPlayer(1 - starter)->SetPoints(140);
        }
    }));
    ASSERT_NE(starter, -1);
    EXPECT_TRUE(game->IsDecided());
    EXPECT_TRUE(m_log.Contains("arm_pcantwingame_01"));
    // Three innings were shot: both of the first round and the starting player's of the second.
    EXPECT_EQ(CountEntered("NEW INNING"), 3);
    EXPECT_EQ(CountEntered("END GAME"), 1);
    EXPECT_EQ(game->GetWinner(), 1 - starter);
    game->Exit();
}

TEST(ArmbrustschiessenResultTest, AnInningEndsByItsScoreBand)
{
    const struct
    {
        std::int32_t score;
        const char* clip;
        const char* hold;
        VoiceOverId line;
        const char* crowd;
    } cases[] = {
        {0, "defeat", "defeatIdle", VoiceOverId::ID_RESULT_BAD, "clap_small_outside"},
        {20, "defeat", "defeatIdle", VoiceOverId::ID_RESULT_BAD, "clap_small_outside"},
        {21, "aimToStand", "stand", VoiceOverId::ID_RESULT_MEDIOCRE, "clap_med_outside"},
        {39, "aimToStand", "stand", VoiceOverId::ID_RESULT_MEDIOCRE, "clap_med_outside"},
        {40, "success", "successIdle", VoiceOverId::ID_RESULT_GOOD, "clap_med_outside"},
        {50, "success", "successIdle", VoiceOverId::ID_RESULT_GOOD, "clap_med_outside"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.score);
        const ArmbrustschiessenMiniGame::InningResult result = ArmbrustschiessenMiniGame::ResultFor(test.score);
        EXPECT_STREQ(result.clip, test.clip);
        EXPECT_STREQ(result.hold, test.hold);
        EXPECT_EQ(result.line, test.line);
        EXPECT_STREQ(result.crowd, test.crowd);
    }
}

TEST_F(ArmbrustschiessenGameTest, IsClearLeadNeedsPlayerOneAheadWithAtLeast160)
{
    std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
    ASSERT_NE(game, nullptr);
    const struct
    {
        std::int32_t first;
        std::int32_t second;
        bool clear;
    } cases[] = {{160, 100, true}, {159, 100, false}, {170, 170, false}, {100, 170, false}, {200, 199, true}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.first << " : " << test.second);
        m_first.SetPoints(test.first);
        m_second.SetPoints(test.second);
        EXPECT_EQ(game->IsClearLead(), test.clear);
    }
}

namespace
{
// Immediate drawing started while it lives.
class ArmbrustschiessenImmediateDrawing
{
public:
    ArmbrustschiessenImmediateDrawing() { StartImmediateDrawing(); }
    ~ArmbrustschiessenImmediateDrawing()
    {
        StopImmediateDrawing();
        ImmediatePrimitive::Shutdown();
    }
    ArmbrustschiessenImmediateDrawing(const ArmbrustschiessenImmediateDrawing&) = delete;
    ArmbrustschiessenImmediateDrawing& operator=(const ArmbrustschiessenImmediateDrawing&) = delete;
};
} // namespace

TEST_F(ArmbrustschiessenGameTest, TheCloseUpIsDrawnIntoItsViewportOnlyInTheShootingScenes)
{
    std::unique_ptr<Game> game = Start(1);
    // The test device's back buffer is 640 x 480.
    const ArmbrustschiessenShooting::CloseUpViewports& viewports = game->GetCloseUpViewports();
    EXPECT_EQ(viewports.right.x, 436u);
    EXPECT_EQ(viewports.left.x, 52u);
    EXPECT_EQ(viewports.right.y, 32u);
    EXPECT_EQ(viewports.right.width, 150u);
    EXPECT_EQ(viewports.right.height, 200u);
    const auto render = [&] {
        m_queue->ReleaseItems();
        game->RenderScene();
        ClearCalls();
        m_queue->Execute(nullptr);
    };
    const auto closeUps = [] { return Calls("IDirect3DDevice9::SetViewport(436, 32, 150, 200").size(); };

    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "NEW INNING"; }));
    ASSERT_EQ(game->GetStartingPlayer(), 0);
    render();
    EXPECT_EQ(closeUps(), 0u) << "no close-up while the turn is announced";
    const ArmbrustschiessenImmediateDrawing immediate;
    ClearCalls();
    game->DrawOverlay();
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), 0u) << "no frame before the weapon is up";

    // Two bolts of player 1 in the disc, then the third waits for the shot.
    ASSERT_TRUE(RunUntil(*game, 60.0f, [&] { return game->GetBulletHoles().size() >= 2; }));
    m_input->Release(Game::ACTION_FIRE, 0);
    ASSERT_TRUE(RunUntil(*game, 10.0f, [&] { return StateOf(*game) == "NEW BOLT"; }));
    ASSERT_EQ(game->GetCurrentSceneName(), String("SCENE_FIRST_PERSON_SHOOTING"));
    render();
    EXPECT_EQ(closeUps(), 1u);
    // Inside the close-up's viewport: the stage, the bolts and a quad for each hole.
    std::size_t holeQuads = 0;
    bool inCloseUp = false;
    for (const std::string& call : Calls("IDirect3DDevice9::"))
    {
        if (call.starts_with("IDirect3DDevice9::SetViewport"))
            inCloseUp = call.starts_with("IDirect3DDevice9::SetViewport(436, 32, 150, 200");
        else if (inCloseUp && call.starts_with(kHoleQuad))
            ++holeQuads;
    }
    EXPECT_EQ(holeQuads, game->GetBulletHoles().size());
    // The last hole drawn covers its whole square: the strip's first and last corners lie opposite, as do
    // its middle two, and so do their texture corners.
    const auto* hole = static_cast<const HoleVertex*>(ImmediatePrimitive::GetVertices());
    ASSERT_NE(hole, nullptr);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(hole[0].position[axis] + hole[3].position[axis], hole[1].position[axis] + hole[2].position[axis],
                    1e-5f);
    EXPECT_EQ(hole[0].uv[0] + hole[3].uv[0], 1.0f);
    EXPECT_EQ(hole[0].uv[1] + hole[3].uv[1], 1.0f);
    EXPECT_EQ(hole[1].uv[0] + hole[2].uv[0], 1.0f);
    EXPECT_EQ(hole[1].uv[1] + hole[2].uv[1], 1.0f);

    // The frame lies 3 pixels outside the close-up on each side.
    ClearCalls();
    game->DrawOverlay();
    ASSERT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), 1u);
    const auto* corners = static_cast<const TexturedVertex*>(ImmediatePrimitive::GetVertices());
    ASSERT_NE(corners, nullptr);
    float left = corners[0].x;
    float right = corners[0].x;
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (std::int32_t corner = 1; corner < 4; ++corner)
    {
        left = std::min(left, corners[corner].x);
        right = std::max(right, corners[corner].x);
        top = std::min(top, corners[corner].y);
        bottom = std::max(bottom, corners[corner].y);
    }
    // Half a pixel to the top left, as every screen rectangle.
    EXPECT_FLOAT_EQ(left, 433.0f - 0.5f);
    EXPECT_FLOAT_EQ(top, 29.0f - 0.5f);
    EXPECT_FLOAT_EQ(right, 433.0f + 156.0f - 0.5f);
    EXPECT_FLOAT_EQ(bottom, 29.0f + 206.0f - 0.5f);

    // Never into a mirror's reflection of the scene.
    MirrorMapper mirrors;
    mirrors.AddDefaultPlane();
    m_queue->ReleaseItems();
    mirrors.RenderReflections(Delegate<void>(static_cast<MiniGame*>(game.get()), &MiniGame::RenderScene));
    ASSERT_GT(m_queue->GetItemCount(), 0u);
    ClearCalls();
    m_queue->Execute(nullptr);
    EXPECT_EQ(closeUps(), 0u);

    // The computer's inning, in third person: the close-up goes into the left viewport, framed unless the
    // game runs fast.
    m_input->Set(Game::ACTION_FIRE, 0, 1.0f);
    ASSERT_TRUE(RunUntil(*game, 120.0f, [&] { return StateOf(*game) == "NEW BOLT" && game->GetCurrentPlayer() == 1; }));
    EXPECT_EQ(game->GetCurrentSceneName(), String("SCENE_THIRD_PERSON_SHOOTING"));
    render();
    EXPECT_EQ(Calls("IDirect3DDevice9::SetViewport(52, 32, 150, 200").size(), 1u);
    EXPECT_EQ(closeUps(), 0u);
    ClearCalls();
    game->DrawOverlay();
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), 1u);
    m_input->Set(MiniGame::ACTION_SKIP, 0, 1.0f);
    game->Update(FRAME);
    m_input->Release(MiniGame::ACTION_SKIP, 0);
    ASSERT_TRUE(game->IsFastForward());
    ClearCalls();
    game->DrawOverlay();
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), 0u);
}

TEST_F(ArmbrustschiessenGameTest, ACrossbowWithoutBoneOneHoldsItsBoltAtTheModelsOrigin)
{
    std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
    ASSERT_NE(game, nullptr);
    // The card prop has a single bone; a player's character has many.
    const std::unique_ptr<Character> card = std::make_unique<Character>(
        String("propCard"), String("[PP]/Common/Characters/Props/Card/cardRed.gr2"), String("Default"));
    ASSERT_NE(card->GetAnimator(), nullptr);
    EXPECT_EQ(Game::FindBoltBone(card.get()), -1);
    EXPECT_EQ(Game::FindBoltBone(nullptr), -1);
    EXPECT_EQ(Game::FindBoltBone(&m_firstCharacter), Game::BOLT_BONE);
    m_log.Clear();
    EXPECT_EQ(game->BoneOneMatrix(card.get(), -1), Matrix4());
    EXPECT_EQ(game->BoneOneMatrix(nullptr, -1), Matrix4());
    std::int32_t said = 0;
    for (const std::string& message : m_log.Messages())
        said += message.find("a crossbow has no bone 1; its bolt lies at the model's origin") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);
}

TEST_F(ArmbrustschiessenGameTest, TheStickCursorGetsItsDynamicsOnlyOnPlatformTwo)
{
    const RecordingGameMapper::Scope mapper;
    std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
    ASSERT_NE(game, nullptr);
    game->SetCasts(&m_gameObjects, &m_globalScenes, &m_scenes);
    game->SetInfo(&m_info);
    game->SetWorld(&m_moderator, nullptr, nullptr);
    game->ShowScene("SCENE_CENTER");

    Manager().SetPlatform(MiniGameManager::PLATFORM_PC);
    game->UpdateScene();
    EXPECT_TRUE(mapper.Get().cursorDynamics.empty());
    Manager().SetPlatform(Game::STICK_CURSOR_PLATFORM);
    game->UpdateScene();
    EXPECT_EQ(mapper.Get().cursorDynamics, (std::vector<std::array<float, 3>>{{1.0f, 2.0f, 0.5f}}));
}

TEST_F(ArmbrustschiessenGameTest, EveryViewOfAFrameDrawsEveryBulletHoleMadeBeforeTheFrame)
{
    std::unique_ptr<Game> game = Start(1);
    MirrorMapper mirrors;
    mirrors.AddDefaultPlane();
    // A frame filled as the program fills it (the reflection, then the scene with its close-up): the hole
    // quads of each view, a view's quads being drawn one after another.
    const auto holeQuadsByView = [&] {
        m_queue->ReleaseItems();
        mirrors.RenderReflections(Delegate<void>(static_cast<MiniGame*>(game.get()), &MiniGame::RenderScene));
        game->RenderScene();
        ClearCalls();
        m_queue->Execute(nullptr);
        std::vector<std::size_t> views;
        bool afterQuads = false;
        for (const std::string& call : Calls("IDirect3DDevice9::Draw"))
        {
            const bool quad = call.starts_with(kHoleQuad);
            if (quad && !afterQuads)
                views.push_back(0);
            if (quad)
                ++views.back();
            afterQuads = quad;
        }
        return views;
    };

    // A frame in first person, then the next after one more hole: the reflection, the close-up and the
    // scene each draw every hole there is (the scene beside them the mirror, a quad too).
    for (const std::size_t holes : {2u, 3u})
    {
        ASSERT_TRUE(RunUntil(*game, 60.0f, [&] {
            return game->GetBulletHoles().size() == holes && StateOf(*game) == "NEW BOLT";
        }));
        ASSERT_EQ(game->GetCurrentSceneName(), String("SCENE_FIRST_PERSON_SHOOTING"));
        EXPECT_EQ(holeQuadsByView(), (std::vector<std::size_t>{holes, holes, holes + 1})) << holes << " holes";
    }
}
