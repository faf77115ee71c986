// The slingshot game played headless on its sample data, between two computer sides or a human and the
// computer: the close-up's viewport, its frame and the flying band's trail, drawn only while they show;
// the players and the bands moved by their state graphs.
#include "minigames/action/flitschen/FlitschenMiniGame.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/stategraphhandles/StateGraphParameters.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "scene/cameras/ZMKCamera.h"
#include "stategraph/nodes/Parameters.h"
#include "ui/hud/HudPercent.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "world/characters/Character.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class FlitschenGameTest : public SampleGameFixture
{
protected:
    using Game = FlitschenMiniGame;

    // The game loaded from the sample data with the game camera, both sides played by the computer
    // (player one by a human with humanFirst), seeded, through the ready-up.
    std::unique_ptr<Game> Start(std::uint32_t seed, bool humanFirst = false)
    {
        m_first.SetComputer(!humanFirst);
        m_first.SetHuman(humanFirst);
        std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
        EXPECT_NE(game, nullptr);
        LoadAndInitialize(*game, Game::NAME, String("[PP]/Common/MiniGames/FlitschenMiniGame"), &m_camera);
        g_randomGenerator->SetSeed(seed);
        PlayToReadyUp(*game);
        return game;
    }

    // The name of the model's current graph state; empty without a graph or between states.
    static std::string GraphState(const Character* model)
    {
        if (model == nullptr || model->GetStateGraphSampler() == nullptr)
            return std::string();
        const char* name = model->GetStateGraphSampler()->GetStateMachine().GetCurrentState().GetName();
        return name != nullptr ? std::string(name) : std::string();
    }

    // The value of a parameter of the model's node "Parameters"; -1 when it has none.
    static float GraphParameter(const Character* model, const char* parameter)
    {
        if (model == nullptr || model->GetStateGraphSampler() == nullptr)
            return -1.0f;
        const StateGraphParameters parameters = model->GetStateGraphSampler()->GetStateMachine().FindNode("Parameters").AsParameters();
        const std::int32_t index = parameters.FindIndex(parameter);
        return index >= 0 ? parameters.GetParameters()->GetParameterValue(index) : -1.0f;
    }

    ZMKCamera m_camera;
};

class FlitschenImmediateDrawing
{
public:
    FlitschenImmediateDrawing() { StartImmediateDrawing(); }
    ~FlitschenImmediateDrawing()
    {
        StopImmediateDrawing();
        ImmediatePrimitive::Shutdown();
    }
    FlitschenImmediateDrawing(const FlitschenImmediateDrawing&) = delete;
    FlitschenImmediateDrawing& operator=(const FlitschenImmediateDrawing&) = delete;
};
} // namespace

// The score number is large, the message under it small; the pull bar wears its slingshot skin.
TEST_F(FlitschenGameTest, TheHudShowsTheScoreLargeTheMessageSmallAndThePullBarInItsSkin)
{
    std::unique_ptr<Game> game = Start(4);
    const FlitschenHud& hud = game->GetHud();
    EXPECT_EQ(hud.GetStatisticsPanel()->GetFileName(), String("[CP]/Gui/hud/HudStatistics.swf"));
    EXPECT_EQ(hud.GetScoreNumber()->GetFileName(), String("[CP]/Gui/hud/HudNumber.swf"));
    EXPECT_EQ(hud.GetMessageNumber()->GetFileName(), String("[CP]/Gui/hud/HudNumberSmall.swf"));
    EXPECT_EQ(Variable(*hud.GetPullBar(), "skin"), "4");
}

TEST_F(FlitschenGameTest, TheCloseUpsFrameAndTheTrailAreDrawnOnlyWhileTheyShow)
{
    std::unique_ptr<Game> game = Start(4);
    // The test device's back buffer is 640 x 480.
    EXPECT_EQ(game->GetCloseUpViewport().x, 436u);
    EXPECT_EQ(game->GetCloseUpViewport().y, 32u);
    EXPECT_EQ(game->GetCloseUpViewport().width, 150u);
    EXPECT_EQ(game->GetCloseUpViewport().height, 200u);
    const FlitschenImmediateDrawing immediate;
    const auto drawn = [&](const std::function<void()>& draw) {
        ClearCalls();
        draw();
        return Calls("IDirect3DDevice9::DrawPrimitiveUP").size();
    };
    const auto overlay = [&] { game->DrawOverlay(); };
    const auto trail = [&] { game->Draw(nullptr, nullptr); };

    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "NEW INNING"; }));
    EXPECT_FALSE(game->IsCloseUpShown());
    EXPECT_EQ(drawn(overlay), 0u) << "no close-up frame while the turn is announced";

    // The first band in flight, past the trail's lag: the close-up's frame and the trail.
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "FLYING RUBBER BAND" && game->GetFlightProgress() > 0.2f; }));
    EXPECT_TRUE(game->IsCloseUpShown());
    EXPECT_EQ(drawn(overlay), 1u);
    EXPECT_EQ(drawn(trail), 1u);

    // Landed: no trail any more.
    ASSERT_TRUE(RunUntil(*game, 5.0f, [&] { return StateOf(*game) == "END OF MOVEMENT"; }));
    EXPECT_EQ(drawn(trail), 0u);
    EXPECT_EQ(game->GetBandsLaunched(), 1);
}

// Without the first-person view player one reacts to its inning as player two does: the defeat below 3
// points, the success from 6, the idle between.
TEST_F(FlitschenGameTest, PlayerOneReactsToItsInningUnlessTheFirstPersonViewIsOn)
{
    std::unique_ptr<Game> game = Start(1);
    ASSERT_FALSE(game->IsFirstPersonView());
    bool seen = false;
    for (std::int32_t inning = 0; inning < 10 && !seen; ++inning)
    {
        ASSERT_TRUE(RunUntil(*game, 120.0f, [&] { return StateOf(*game) == "END INNING"; }));
        const std::int32_t total = game->GetInningTotal();
        if (game->GetCurrentPlayer() == 1 && (total < 3 || total >= 6))
        {
            seen = true;
            game->Update(FRAME);
            EXPECT_EQ(GraphState(&m_firstCharacter), total < 3 ? "defeat" : "success") << total;
        }
        ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) != "END INNING"; }));
    }
    EXPECT_TRUE(seen) << "player one had an inning below 3 or from 6";
}

// Both players' models play the game's graph, the strained band in the hand and the three bands' relaxed
// and thick models theirs; unloaded, the game gives the players back to their clips.
TEST_F(FlitschenGameTest, ThePlayersAndTheBandsMoveByTheirStateGraphs)
{
    std::unique_ptr<Game> game = Start(2);
    const FlitschenProps& props = game->GetProps();
    std::vector<const Character*> models = {&m_firstCharacter, &m_secondCharacter, props.GetStrainedBand()};
    for (std::int32_t index = 0; index < Game::BANDS_PER_INNING; ++index)
    {
        models.push_back(props.GetBand(index).relaxed.get());
        models.push_back(props.GetBand(index).thick.get());
    }
    for (const Character* model : models)
    {
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->IsStateGraphEnabled()) << model->GetModelPath().GetCString();
        EXPECT_TRUE(model->IsStateGraphLoaded()) << model->GetModelPath().GetCString();
    }
    for (const Character* model : {static_cast<const Character*>(&m_firstCharacter), static_cast<const Character*>(props.GetStrainedBand())})
    {
        EXPECT_TRUE(model->HasStateParameter("Parameters", "moveHandUp"));
        EXPECT_TRUE(model->HasStateParameter("Parameters", "powerLevel"));
    }

    game->Unload();
    EXPECT_FALSE(m_firstCharacter.IsStateGraphEnabled()) << "the players go back to their clips";
    EXPECT_FALSE(m_secondCharacter.IsStateGraphEnabled());
}

// The computer's band in flight: the shooter fired in the third-person view and the band flies; landed,
// both of its models lie in the landing variant's pose.
TEST_F(FlitschenGameTest, TheComputersBandFliesAndLandsInItsVariantsPose)
{
    std::unique_ptr<Game> game = Start(2);
    const FlitschenProps& props = game->GetProps();
    ASSERT_TRUE(RunUntil(*game, 60.0f, [&] { return StateOf(*game) == "FLYING RUBBER BAND" && game->GetFlightProgress() > 0.3f; }));
    const Character* shooter = game->GetCurrentPlayer() == 0 ? &m_firstCharacter : &m_secondCharacter;
    EXPECT_EQ(GraphState(shooter), "fire");
    EXPECT_EQ(GraphState(props.GetStrainedBand()), "fire");
    const RubberBandShot& band = props.GetBand(game->GetBandsLaunched() - 1);
    EXPECT_EQ(GraphState(band.relaxed.get()), "flying");
    EXPECT_EQ(GraphState(band.thick.get()), "flying");

    ASSERT_TRUE(RunUntil(*game, 5.0f, [&] { return StateOf(*game) == "END OF MOVEMENT"; }));
    const std::string landed = "landV" + std::to_string(band.variant);
    ASSERT_TRUE(RunUntil(*game, 0.5f, [&] { return GraphState(band.relaxed.get()) == landed; }));
    EXPECT_EQ(GraphState(band.thick.get()), landed);
    EXPECT_EQ(StateOf(*game), "END OF MOVEMENT");
}

// The idle, losing and winning states of the players, once a band has landed (forced ones blend over
// their transitions too).
TEST_F(FlitschenGameTest, ThePlayersSettleInTheirIdleLosingAndWinningStates)
{
    std::unique_ptr<Game> game = Start(2);
    ASSERT_TRUE(RunUntil(*game, 60.0f, [&] { return StateOf(*game) == "END OF MOVEMENT"; }));
    const auto settled = [&](const Character& model, const char* state) {
        return RunUntil(*game, 0.5f, [&] { return GraphState(&model) == state; });
    };
    game->PlayLoseAnimation(&m_first);
    game->PlayWinAnimation(&m_second);
    EXPECT_TRUE(settled(m_firstCharacter, "standLose"));
    EXPECT_TRUE(settled(m_secondCharacter, "standWin"));
    game->PlayIdleAnimation(&m_first, false);
    game->PlayIdleAnimation(&m_second, true);
    EXPECT_TRUE(settled(m_firstCharacter, "genericIdle"));
    EXPECT_TRUE(settled(m_secondCharacter, "genericIdle"));
}

// The bands' events reach the game: the strained band's ends the stand-to-aim before its timer, a relaxed
// band's the waiting (the computer, whose turn it is, fires at once); the thick bands' go nowhere.
TEST_F(FlitschenGameTest, TheStrainedAndTheRelaxedBandsEventsMoveTheGameOn)
{
    std::unique_ptr<Game> game = Start(2);
    const FlitschenProps& props = game->GetProps();
    ASSERT_TRUE(RunUntil(*game, 60.0f, [&] { return StateOf(*game) == "NEW RUBBER BAND"; }));
    Character::EventItem item;
    item.name = Game::EVENT_NEW_RUBBER_BAND_FINISHED;
    props.GetStrainedBand()->OnEvent(item);
    game->Update(FRAME);
    EXPECT_EQ(StateOf(*game), "WAITING FOR BUTTON");
    item.name = Game::EVENT_WAITING_FOR_BUTTON_FINISHED;
    props.GetBand(2).thick->OnEvent(item);
    game->Update(FRAME);
    EXPECT_EQ(StateOf(*game), "WAITING FOR BUTTON");
    props.GetBand(2).relaxed->OnEvent(item);
    game->Update(FRAME);
    EXPECT_EQ(StateOf(*game), "SHOT FIRED");
}

// A human's first-person hand and band follow the hand height and the pull through their graphs'
// "moveHandUp" and "powerLevel".
TEST_F(FlitschenGameTest, TheHumansHandAndBandRiseAndStretchThroughTheirGraphs)
{
    std::unique_ptr<Game> game = Start(3, true);
    Character* band = game->GetProps().GetStrainedBand();
    ASSERT_TRUE(RunUntil(*game, 120.0f, [&] {
        if (StateOf(*game) == "PLAYER READY UP")
            Frame(*game, Player::ACTION_CONFIRM);
        return StateOf(*game) == "WAITING FOR BUTTON" && game->GetCurrentPlayer() == 0;
    }));
    for (const Character* model : {&m_firstCharacter, band})
    {
        EXPECT_EQ(GraphState(model), "aimFP");
        EXPECT_FLOAT_EQ(GraphParameter(model, "moveHandUp"), 0.0f);
        EXPECT_FLOAT_EQ(GraphParameter(model, "powerLevel"), 0.0f);
    }

    Frame(*game, Game::ACTION_PULL);
    ASSERT_EQ(StateOf(*game), "STRETCHING");
    ASSERT_TRUE(RunUntil(*game, 2.0f, [&] { return game->GetPull() > 0.04f; }));
    game->Update(FRAME);
    const float pull = game->GetHud().GetPullBar()->GetPercent();
    ASSERT_GT(pull, 0.0f);
    EXPECT_FLOAT_EQ(GraphParameter(&m_firstCharacter, "powerLevel"), pull);
    EXPECT_FLOAT_EQ(GraphParameter(band, "powerLevel"), pull);

    Frame(*game, Game::ACTION_RELEASE);
    ASSERT_EQ(StateOf(*game), "AIMING");
    game->Update(FRAME);
    const float rising = game->GetHandHeight();
    ASSERT_GT(rising, 0.0f);
    ASSERT_LT(rising, 1.0f);
    EXPECT_FLOAT_EQ(GraphParameter(&m_firstCharacter, "moveHandUp"), rising);
    EXPECT_FLOAT_EQ(GraphParameter(band, "moveHandUp"), rising);
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return game->GetHandHeight() == 1.0f; }));
    game->Update(FRAME);
    EXPECT_FLOAT_EQ(GraphParameter(&m_firstCharacter, "moveHandUp"), 1.0f);
    EXPECT_FLOAT_EQ(GraphParameter(band, "moveHandUp"), 1.0f);

    Frame(*game, Game::ACTION_FIRE);
    ASSERT_TRUE(RunUntil(*game, 1.0f, [&] { return GraphState(band) == "fireFP"; }));
    EXPECT_EQ(GraphState(&m_firstCharacter), "fireFP");
}
