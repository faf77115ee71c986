// The tree-felling game played headless on its sample data: the stroke window from scripted swings, the
// strokes that fell a tree, pushes, the turn clock and the hand-over, the camera and the axes.
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGame.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/diagnostics/Transcript.h"
#include "input/gestures/SwingGesture.h"
#include "input/mappers/InputIds.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGameInfo.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenProps.h"
#include "minigames/action/baeumefaellen/WoodChipParticleSystem.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/sampling/WorldPose.h"
#include "scene/cameras/ZMKCamera.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "ui/hud/HudNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr const char* kTreeData = "[PP]/Common/MiniGames/BaeumeFaellenMiniGame";

class BaeumeFaellenGameTest : public SampleGameFixture
{
protected:
    using Game = BaeumeFaellenMiniGame;

    // The game loaded from the sample data with the game camera, seeded, through the ready-up of
    // player 1 into the first turn's countdown.
    std::unique_ptr<Game> Start(std::uint32_t seed, bool tryout = false)
    {
        std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
        EXPECT_NE(game, nullptr);
        game->SetTryout(tryout);
        {
            const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
            game->LoadDataAsync(new MiniGame::LoadDataRequest{String(Game::NAME), String(kTreeData), 1});
            game->Initialize(&m_camera);
        }
        EXPECT_EQ(game->GetRunState(), MiniGame::RUN_STATE_INITIALIZED);
        g_randomGenerator->SetSeed(seed);
        PlayToReadyUp(*game);
        return game;
    }

    static std::string StateOf(const MiniGame& game)
    {
        const State* state = game.GetCurrentState();
        return state != nullptr ? state->GetName().GetCString() : std::string();
    }

    // Frames until the condition holds (true) or the seconds run out (false).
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

    // One frame with a mouse burst far above the start threshold, then one still frame (the swing ends).
    void Swing(Game& game)
    {
        m_input->Set(InputIds::MOUSE_MOTION_X, 0, 40.0f);
        game.Update(FRAME);
        m_input->ReleaseAll();
        game.Update(FRAME);
    }

    static std::string AxeState(const Game& game, std::int32_t player)
    {
        const char* name = game.GetAxe(player)->GetAnimationComponent().GetStateMachine().GetCurrentState().GetName();
        return name != nullptr ? name : "";
    }

    // The window is open cleanly: a swing now strikes with full strength.
    static bool Clean(const Game& game) { return game.IsStrokeArmed() && !game.IsTooEarly(); }

    ZMKCamera m_camera;
};
} // namespace

TEST_F(BaeumeFaellenGameTest, TheStrokeWindowIgnoresMissesAndGradesSwings)
{
    std::unique_ptr<Game> game = Start(3);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "CUT TREE"; })) << StateOf(*game);
    EXPECT_EQ(game->GetCurrentPlayer(), 0) << "against the computer the human begins";
    EXPECT_EQ(game->GetSwingGesture(0)->GetStartThreshold(), 10);
    EXPECT_EQ(game->GetSwingGesture(0)->GetContinueThreshold(), 3);
    EXPECT_TRUE(game->GetSwingGesture(0)->IsEnabled());
    EXPECT_EQ(game->GetStrokes(), 0) << "no swing starts without motion";

    // The first stroke: at once, at full strength, so perfect and counting two.
    Swing(*game);
    EXPECT_EQ(game->GetStrokes(), 2);
    EXPECT_EQ(AxeState(*game, 0), "hitPerfect");

    // Until 0.1 s before the 1.07 s stroke ends, swings are ignored.
    float waited = 0.0f;
    ASSERT_TRUE(RunUntil(*game, 2.0f, [&] {
        waited += FRAME;
        return game->IsStrokeArmed();
    }));
    EXPECT_NEAR(waited, 1.07f - 0.1f, 2.5f * FRAME);
    EXPECT_TRUE(game->IsTooEarly());
    // In the last 0.1 s a swing misses: no stroke counts.
    Swing(*game);
    EXPECT_EQ(game->GetStrokes(), 2);
    const std::string missed = AxeState(*game, 0);
    EXPECT_TRUE(missed == "hitMissV1" || missed == "hitMissV2") << missed;
    // 0.4 s later the number panel says so (text 51090).
    for (int frame = 0; frame < 6; ++frame)
        game->Update(FRAME);
    EXPECT_EQ(Variable(*game->GetNumberHud(), "number"), "\"Zu frueh!\"");

    // From the end of the animation the strength falls from 1 by 2 per second: at once perfect...
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return Clean(*game); }));
    Swing(*game);
    EXPECT_EQ(game->GetStrokes(), 4);
    EXPECT_TRUE(game->WasPerfect());
    // ...after 0.375 s (strength 0.25) good, counting one.
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return Clean(*game); }));
    for (int frame = 0; frame < 6; ++frame)
        game->Update(FRAME);
    Swing(*game);
    EXPECT_EQ(game->GetStrokes(), 5);
    EXPECT_FALSE(game->WasPerfect());
    EXPECT_EQ(AxeState(*game, 0), "hitGood");
    // A human's good stroke from the second on shows text 51100 0.4 s later.
    for (int frame = 0; frame < 6; ++frame)
        game->Update(FRAME);
    EXPECT_EQ(Variable(*game->GetNumberHud(), "number"), "\"Gut!\"");
    game->Exit();
}

TEST_F(BaeumeFaellenGameTest, EightGoodStrokesFellATreeAndTheCutterStepsOn)
{
    std::unique_ptr<Game> game = Start(4);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "CUT TREE"; })) << StateOf(*game);
    // The first stroke after 0.375 s is good too.
    for (int frame = 0; frame < 6; ++frame)
        game->Update(FRAME);
    const float startX = m_first.GetCharacter()->GetTransform().GetPosition().x;
    for (std::int32_t stroke = 1; stroke <= 8; ++stroke)
    {
        SCOPED_TRACE(stroke);
        if (stroke > 1)
        {
            ASSERT_TRUE(RunUntil(*game, 4.0f, [&] { return Clean(*game); }));
            for (int frame = 0; frame < 6; ++frame)
                game->Update(FRAME);
        }
        Swing(*game);
        EXPECT_FALSE(game->WasPerfect());
        EXPECT_EQ(game->GetStrokes(), stroke < 8 ? stroke : 0);
        if (stroke == 3)
        {
            // 0.4 s after a hit the chips fly off the struck tree.
            for (int frame = 0; frame < 6; ++frame)
                game->Update(FRAME);
            EXPECT_GT(game->GetWoodChips()->CountLiving(), 0);
            EXPECT_EQ(game->GetWoodChips()->GetEmitterPosition(), game->ChipPosition(*game->GetTrees()[0]));
        }
    }
    EXPECT_EQ(AxeState(*game, 0), "lastHit");
    EXPECT_EQ(game->GetTreesFelled(), 1);
    EXPECT_EQ(m_first.GetPoints(), 1);
    EXPECT_EQ(StateOf(*game), "MOVE CHARACTER");
    const std::string fall = game->GetTrees()[0]->GetAnimationComponent().GetStateMachine().GetCurrentState().GetName();
    EXPECT_TRUE(fall == "treeFallV1" || fall == "treeFallV2" || fall == "treeFallV3") << fall;
    // The time used is taken when the tree fell, two frames ago.
    EXPECT_FLOAT_EQ(game->GetTimeUsed(0) + 2.0f * FRAME, Game::TURN_SECONDS - game->GetRemainingTime());

    // 2.669333 s later the next tree is ready and the cutter has stepped 18 along x.
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return StateOf(*game) == "CUT TREE"; }));
    game->Update(FRAME);
    EXPECT_FLOAT_EQ(m_first.GetCharacter()->GetTransform().GetPosition().x, startX + Game::STEP_TO_NEXT_TREE);
    EXPECT_EQ(game->GetStrokes(), 0);
    game->Exit();
}

TEST_F(BaeumeFaellenGameTest, APushFellsOrFailsByTheRule)
{
    std::unique_ptr<Game> game = Start(5);
    BaeumeFaellenMiniGameInfo& settings = *game->GetSettings();
    settings.minTreeStatePushSuccess = 1;
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "CUT TREE"; })) << StateOf(*game);
    // Below "Min Tree State Push Success" the push fails and the window opens again after 2.06 s.
    m_input->Set(Game::ACTION_PUSH, 0, 1.0f);
    game->Update(FRAME);
    m_input->ReleaseAll();
    EXPECT_EQ(AxeState(*game, 0), "pushTreeFail");
    EXPECT_FALSE(game->IsPushAllowed());
    float waited = 0.0f;
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] {
        waited += FRAME;
        return game->IsPushAllowed();
    }));
    EXPECT_NEAR(waited, 2.06f, 2.5f * FRAME);
    EXPECT_EQ(game->GetTreesFelled(), 0);

    // With seven strokes any probability above 0 fells the tree.
    settings.treePushSuccessProbability = 0.01f;
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return Clean(*game); }));
    for (std::int32_t stroke = 0; stroke < 7; ++stroke)
    {
        ASSERT_TRUE(RunUntil(*game, 4.0f, [&] { return Clean(*game); }));
        for (int frame = 0; frame < 6; ++frame)
            game->Update(FRAME);
        Swing(*game);
    }
    ASSERT_EQ(game->GetStrokes(), 7);
    ASSERT_TRUE(RunUntil(*game, 4.0f, [&] { return game->IsPushAllowed(); }));
    m_input->Set(Game::ACTION_PUSH, 0, 1.0f);
    game->Update(FRAME);
    m_input->ReleaseAll();
    EXPECT_EQ(AxeState(*game, 0), "pushTreeWin");
    EXPECT_EQ(game->GetTreesFelled(), 1);
    game->Update(FRAME);
    EXPECT_EQ(StateOf(*game), "MOVE CHARACTER");
    bool broke = false;
    for (const std::string& message : m_log.Messages())
        broke = broke || (message.starts_with("Queueing VoiceOver") && message.find("baum_break_01") != std::string::npos);
    EXPECT_TRUE(broke) << "the moderator says the push felled the tree";
    game->Exit();
}

TEST_F(BaeumeFaellenGameTest, TheCameraFollowsTheCutterAndTheAxesFollowTheirCharacters)
{
    std::unique_ptr<Game> game = Start(6);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "CUT TREE"; })) << StateOf(*game);
    EXPECT_EQ(game->GetCurrentSceneName(), String("SCENE_PLAYER1_CUT_TREE"));
    game->Update(FRAME);
    const float cameraX = m_camera.GetTransform().GetPosition().x;
    m_first.GetCharacter()->GetTransform().Translate(Vector3(5.0f, 0.0f, 0.0f));
    game->Update(FRAME);
    EXPECT_NEAR(m_camera.GetTransform().GetPosition().x, cameraX + 5.0f, 1e-3f);
    EXPECT_EQ(game->GetAxe(0)->GetTransform().GetPosition(), m_first.GetCharacter()->GetTransform().GetPosition());
    EXPECT_EQ(game->GetAxe(1)->GetTransform().GetPosition(), m_second.GetCharacter()->GetTransform().GetPosition());
    EXPECT_GE(game->GetCogBone(), 0);
    EXPECT_GE(game->GetChipBone(), 0);

    // The winners' shots show no axes.
    EXPECT_TRUE(game->GetAxe(0)->GetRenderComponent().IsVisible());
    game->ShowScene("SCENE_WIN_PLAYER_ONE");
    game->Update(FRAME);
    EXPECT_FALSE(game->GetAxe(0)->GetRenderComponent().IsVisible());
    EXPECT_FALSE(game->GetAxe(1)->GetRenderComponent().IsVisible());
    game->Exit();
}

// The first-person view is only played against the computer: between two people the camera follows the
// cutter even with the option on.
TEST_F(BaeumeFaellenGameTest, BetweenTwoPeopleTheCameraFollowsWhateverTheFirstPersonOption)
{
    m_second.SetComputer(false);
    m_second.SetHuman(true);
    Manager().SetFirstPersonView(true);
    std::unique_ptr<Game> game = Start(6);
    Frame(*game, Player::ACTION_CONFIRM, 1);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "CUT TREE"; })) << StateOf(*game);
    game->Update(FRAME);
    const float cameraX = m_camera.GetTransform().GetPosition().x;
    game->GetPlayer(game->GetCurrentPlayer())->GetCharacter()->GetTransform().Translate(Vector3(5.0f, 0.0f, 0.0f));
    game->Update(FRAME);
    EXPECT_NEAR(m_camera.GetTransform().GetPosition().x, cameraX + 5.0f, 1e-3f);
    game->Exit();
}

TEST_F(BaeumeFaellenGameTest, TheTenthTreeEndsTheTurnWithTheTimeItFellAndTheSuccessAnimation)
{
    std::unique_ptr<Game> game = Start(7);
    // Every push fells its tree: the chance probability / 7 is above 1.
    game->GetSettings()->treePushSuccessProbability = 8.0f;
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "CUT TREE"; }));
    float tenthFell = 0.0f;
    ASSERT_TRUE(RunUntil(*game, 60.0f, [&] {
        if (game->IsPushAllowed() && StateOf(*game) == "CUT TREE")
            m_input->Set(Game::ACTION_PUSH, 0, 1.0f);
        else
            m_input->ReleaseAll();
        if (game->GetTreesFelled() == Game::TREE_COUNT && tenthFell == 0.0f)
            tenthFell = Game::TURN_SECONDS - game->GetRemainingTime();
        return StateOf(*game) == "TIME OVER";
    }));
    m_input->ReleaseAll();
    EXPECT_EQ(game->GetTreesFelled(), Game::TREE_COUNT);
    EXPECT_EQ(m_first.GetPoints(), Game::TREE_COUNT);
    // The clock stopped when the eleventh tree would have been ready; the time used is the tenth's fall.
    EXPECT_NEAR(game->GetTimeUsed(0), tenthFell, FRAME + 1e-4f);
    EXPECT_LT(game->GetTimeUsed(0), 40.0f);
    EXPECT_EQ(game->GetRemainingTime(), -1.0f);
    // Ten trees are enough for the success animation, once "ready" lets it start.
    ASSERT_TRUE(RunUntil(*game, 5.0f, [&] {
        const char* state = m_first.GetCharacter()->GetStateGraphSampler()->GetStateMachine().GetCurrentState().GetName();
        return state != nullptr && std::string(state) == "success";
    }));
    game->Exit();
}

TEST_F(BaeumeFaellenGameTest, AClockRunningOutWhileTheCutterMovesEndsTheTurnFromMoveCharacter)
{
    std::unique_ptr<Game> game = Start(8, true);
    game->GetSettings()->treePushSuccessProbability = 8.0f;
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "CUT TREE"; }));
    EXPECT_NEAR(game->GetRemainingTime(), Game::TRYOUT_TURN_SECONDS, 2.5f * FRAME) << "the tryout's turn is 20 s";
    ASSERT_TRUE(RunUntil(*game, 20.0f, [&] { return game->GetRemainingTime() <= 1.0f; }));
    m_input->Set(Game::ACTION_PUSH, 0, 1.0f);
    game->Update(FRAME);
    m_input->ReleaseAll();
    game->Update(FRAME);
    ASSERT_EQ(StateOf(*game), "MOVE CHARACTER");
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return StateOf(*game) == "TIME OVER"; }));
    const std::vector<std::string> entered = EnteredStates();
    ASSERT_GE(entered.size(), 2u);
    EXPECT_EQ(entered[entered.size() - 2], "MOVE CHARACTER");
    EXPECT_EQ(game->GetTreesFelled(), 1);
    // One tree is below "Min Trees for Success": the defeat, retried until the cutter is "ready" again.
    ASSERT_TRUE(RunUntil(*game, 5.0f, [&] {
        const char* state = m_first.GetCharacter()->GetStateGraphSampler()->GetStateMachine().GetCurrentState().GetName();
        return state != nullptr && std::string(state) == "defeat";
    }));
    EXPECT_EQ(AxeState(*game, 0), "defeat");
    game->Exit();
}

TEST_F(BaeumeFaellenGameTest, AModelWithoutTheBoneStandsInWithItsOrigin)
{
    std::unique_ptr<Game> game = Start(9);
    const Tree& tree = *game->GetTrees()[3];
    const Matrix4& model = tree.GetTransform().GetMatrix();
    const WorldPose* pose = tree.GetAnimationComponent().GetWorldPose();
    Vector3 position;
    EXPECT_FALSE(Game::WorldBonePosition(model, pose, -1, position));
    EXPECT_EQ(position, model.GetTranslation());
    EXPECT_FALSE(Game::WorldBonePosition(model, nullptr, 2, position));
    EXPECT_FALSE(Game::WorldBonePosition(model, pose, 99, position));
    ASSERT_TRUE(Game::WorldBonePosition(model, pose, tree.FindBoneIndex(Tree::CHIP_BONE), position));
    EXPECT_NEAR(position.x, -90.0f + 3.0f * 18.0f, 1e-3f);
    EXPECT_NEAR(position.y, 1.0f, 1e-3f);
    EXPECT_FALSE(game->IsClearLead());
    game->Exit();
}

TEST_F(BaeumeFaellenGameTest, TheComputersScheduledMissesComeATenthBeforeTheStrokeEnds)
{
    std::unique_ptr<Game> game = Start(10);
    BaeumeFaellenMiniGameInfo& settings = *game->GetSettings();
    settings.aiChanceOfMiss = {100, 100, 100};
    settings.aiPushTreeProbability = {0, 0, 0};
    // Player one stays idle through the first turn.
    ASSERT_TRUE(RunUntil(*game, 120.0f, [&] { return game->GetCurrentPlayer() == 1 && StateOf(*game) == "CUT TREE"; }));
    EXPECT_EQ(game->GetActivePlayerIndex(), 1) << "the hand-over makes player two the one whose places switch";
    TranscriptWriter transcript("");
    std::int64_t frame = 0;
    RunUntil(*game, 12.0f, [&] {
        transcript.SetFrame(++frame);
        return false;
    });
    std::vector<std::pair<std::int64_t, std::string>> strokes;
    for (const std::string& line : transcript.GetLines())
    {
        const std::size_t at = line.find(" tree stroke player 2 ");
        if (at != std::string::npos)
            strokes.emplace_back(std::stoll(line.substr(0, at)), line.substr(at + 22));
    }
    ASSERT_GE(strokes.size(), 4u);
    // The first stroke on the tree hits; every later one is the scheduled miss, and the tree keeps its
    // strokes.
    EXPECT_TRUE(strokes[0].second.starts_with("good") || strokes[0].second.starts_with("perfect")) << strokes[0].second;
    const std::string kept = strokes[0].second.substr(strokes[0].second.find("strokes"));
    for (std::size_t index = 1; index < strokes.size(); ++index)
    {
        EXPECT_TRUE(strokes[index].second.starts_with("miss")) << strokes[index].second;
        EXPECT_EQ(strokes[index].second.substr(strokes[index].second.find("strokes")), kept);
        // A miss comes 0.1 s before the previous stroke's animation ends: 0.97 s after a hit, 1.3 s or
        // 1.8333 s after a miss.
        const float gap = static_cast<float>(strokes[index].first - strokes[index - 1].first) * FRAME;
        const float expected[] = {0.97f, 1.3f, 1.8333f};
        bool matches = false;
        for (const float seconds : expected)
            matches = matches || std::fabs(gap - seconds) <= FRAME + 1e-4f;
        EXPECT_TRUE(matches) << gap << " s after stroke " << index - 1;
    }
    game->Exit();
}

TEST_F(BaeumeFaellenGameTest, AnEditedRowMovesTheTreesAtTheNextSceneUpdate)
{
    std::unique_ptr<Game> game = Start(11);
    BaeumeFaellenMiniGameInfo& settings = *game->GetSettings();
    settings.firstTreePosition = Vector3(0.0f, 0.0f, 5.0f);
    settings.treeToTreeOffset = Vector3(0.0f, 0.0f, 10.0f);
    settings.treeOrientation = 90.0f;
    settings.gestureStartForce = 20.5f;
    settings.gestureSustainForce = 0.2f;
    game->UpdateScene();
    EXPECT_EQ(game->GetTrees()[0]->GetTransform().GetPosition(), Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(game->GetTrees()[9]->GetTransform().GetPosition(), Vector3(0.0f, 0.0f, 95.0f));
    const Vector3 turned = game->GetTrees()[4]->GetTransform().GetRotation().Rotate(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_EQ(game->GetSwingGesture(1)->GetStartThreshold(), 20);
    EXPECT_EQ(game->GetSwingGesture(1)->GetContinueThreshold(), 0) << "the built-in sustain force truncates to 0";
    game->Exit();
}

// The countdown lifts the axe as it lifts the character: the axe takes "stand_to_readyV2" even when the
// character's graph refuses it (here the character already stands ready).
TEST_F(BaeumeFaellenGameTest, TheCountdownLiftsTheAxeWhateverTheCharactersGraphSays)
{
    std::unique_ptr<Game> game = Start(3);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "START GAME"; })) << StateOf(*game);
    ASSERT_EQ(game->GetCurrentPlayer(), 0);
    ASSERT_TRUE(m_first.GetCharacter()->SetCurrentState("ready"));
    ASSERT_TRUE(game->GetAxe(0)->SetCurrentState("standV2"));
    ASSERT_TRUE(RunUntil(*game, 10.0f, [&] { return StateOf(*game) == "START COUNTDOWN"; })) << StateOf(*game);
    EXPECT_TRUE(RunUntil(*game, 1.0f, [&] { return AxeState(*game, 0) == "ready"; })) << AxeState(*game, 0);
}
