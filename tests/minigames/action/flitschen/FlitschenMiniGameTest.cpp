// The slingshot game played headless on its sample data between two computer sides: the close-up's
// viewport, its frame and the flying band's trail, drawn only while they show.
#include "minigames/action/flitschen/FlitschenMiniGame.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "models/sampling/AnimationControl.h"
#include "render/immediate/ImmediateDrawState.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "scene/cameras/ZMKCamera.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "world/characters/Character.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
class FlitschenGameTest : public SampleGameFixture
{
protected:
    using Game = FlitschenMiniGame;

    // The game loaded from the sample data with the game camera, both sides played by the computer,
    // seeded, through the ready-up.
    std::unique_ptr<Game> Start(std::uint32_t seed)
    {
        m_first.SetComputer(true);
        m_first.SetHuman(false);
        std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
        EXPECT_NE(game, nullptr);
        LoadAndInitialize(*game, Game::NAME, String("[PP]/Common/MiniGames/FlitschenMiniGame"), &m_camera);
        g_randomGenerator->SetSeed(seed);
        PlayToReadyUp(*game);
        return game;
    }

    ZMKCamera m_camera;
};

class FlitschenImmediateDrawing
{
public:
    FlitschenImmediateDrawing() { ImmediateDrawState::Startup(); }
    ~FlitschenImmediateDrawing()
    {
        ImmediateDrawState::Shutdown();
        ImmediatePrimitive::Shutdown();
    }
    FlitschenImmediateDrawing(const FlitschenImmediateDrawing&) = delete;
    FlitschenImmediateDrawing& operator=(const FlitschenImmediateDrawing&) = delete;
};
} // namespace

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
// points, the success from 6, the idle between (clips of 1.5, 1.5 and 2.0 s in the sample data).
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
            EXPECT_FLOAT_EQ(m_firstCharacter.GetCurrentControl()->GetDuration(), 1.5f) << total;
        }
        ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) != "END INNING"; }));
    }
    EXPECT_TRUE(seen) << "player one had an inning below 3 or from 6";
}
