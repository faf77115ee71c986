// The minigame game state over a practice game of a sample minigame: pushed on a stack that loads
// inline, with the intro skipped, until the game runs.
#include "gameflow/minigame/MiniGameState.h"

#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "data/files/File.h"
#include "data/serialization/Factory.h"
#include "data/xml/Settings.h"
#include "foundation/diagnostics/FatalError.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameScreenWorld.h"
#include "minigames/framework/MiniGameUiWorld.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/intro/IntroLogo.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "scene/cameras/SceneGameStateCameras.h"
#include "scene/cameras/TimelineCameraController.h"
#include "scene/cameras/ZMKCamera.h"
#include "tests/gameflow/PublishedApplication.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/scene/cameras/FakeCameraAnimation.h"
#include "tests/support/SampleData.h"
#include "tests/support/ThreadsafeDeathTests.h"
#include "tests/support/ui/FlashCursorAtRest.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/screens/IntroScreen.h"
#include "world/players/Player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using ::testing::Contains;
using ::testing::IsEmpty;

namespace
{
constexpr const char* kPracticeFlight = "[CP]/Cameras/Intro_Cam_Game_01.gr2";

class MiniGameStateFrameTest : public SampleGameFixture
{
protected:
    MiniGameStateFrameTest()
    {
        m_cameraAnimation.skeletons[ZMKCamera::SKELETON_FILE] = {"jCamera"};
        m_cameraAnimation.clips[kPracticeFlight] = {30.0f, Matrix4::Identity};
        AssetLoader::SetInstance(&m_assets);
        FlashCursor::InitFlashCursor();
        m_stack.SetLoadOnThread(false);
        m_stack.SetCameras(&m_cameras);
        MiniGameManager& manager = Manager();
        // The state makes the players of a direct start itself.
        manager.SetPlayers(nullptr, nullptr);
        EXPECT_GT(manager.LoadMiniGames(String(TestDataPath("/MiniGames").c_str())), 0);
        manager.Init();
        EXPECT_TRUE(manager.IsReady());
        // The settings skip the title card and the tutorial screen (the text outlives the document).
        static char skipIntro[] = "<Settings><Common><SkipIntro value=\"true\"/></Common></Settings>";
        File settings;
        EXPECT_TRUE(settings.OpenMemory(skipIntro, sizeof(skipIntro) - 1, false));
        Settings::Instance()->Load(settings);
    }

    ~MiniGameStateFrameTest() override
    {
        m_stack.PopAllNow();
        Settings::Instance()->Clear();
        MiniGameManager& manager = Manager();
        manager.Shutdown();
        manager.AbortShow();
        manager.ClearShowEndRequest();
        manager.ClearResults();
        manager.ResetCounter();
        manager.ClearPlayerLists();
        manager.ClearDescriptions();
        ShutDownFlashCursorToRest();
        AssetLoader::SetInstance(nullptr);
    }

    // A practice game of the sample minigame against the computer, started directly with two characters.
    MiniGameState& PushPractice(const char* game) { return Push("Practice", game); }

    // Starts the practice game, plays until it runs and sets the state's camera flying the practice
    // flight; answers the flight.
    const TimelineCameraController& StartPracticeFlight()
    {
        MiniGameState& state = PushPractice("SampleAction04MiniGame");
        for (float time = 0.0f; time < 10.0f && !Manager().IsMiniGameRunning(); time += FRAME)
            StackFrame();
        EXPECT_TRUE(Manager().IsMiniGameRunning());
        auto* camera = dynamic_cast<ZMKCamera*>(state.GetCamera());
        EXPECT_NE(camera, nullptr);
        camera->SetControllerMode(ZMKCamera::MODE_ANIMATED);
        camera->PlayAnimation(kPracticeFlight);
        return camera->GetTimelineController();
    }

    // The mode's start with the sample minigame against the computer, directly with two characters.
    MiniGameState& Push(const char* mode, const char* game)
    {
        auto* parameters = new GameStateParameters("MiniGameState");
        parameters->SetString("MiniGameMode", mode);
        parameters->SetString("MiniGameName", game);
        parameters->SetString("Character1", "HipGuy");
        parameters->SetString("Character2", "Beau");
        parameters->SetString("SecondPlayerIsAI", "true");
        m_stack.QueuePush(parameters);
        m_stack.ProcessCommands(FRAME);
        m_stack.ProcessCommands(FRAME);
        EXPECT_EQ(m_stack.GetTop()->GetName(), String("MiniGameState"));
        return static_cast<MiniGameState&>(*m_stack.GetTop());
    }

    void StackFrame(float dt = FRAME)
    {
        m_stack.ProcessCommands(dt);
        m_stack.Update(dt);
    }

    // The draws of one frame of the state that the device refused: those made while no scene was open.
    // The frame itself is logged in draws.
    static std::vector<std::string> DrawsOutsideAScene(MiniGameState& state, std::vector<std::string>& draws)
    {
        // The immediate draws' shaders and buffers, for the frame only.
        struct ImmediateDrawing
        {
            ImmediateDrawing() { StartImmediateDrawing(); }
            ~ImmediateDrawing()
            {
                StopImmediateDrawing();
                ImmediatePrimitive::Shutdown();
            }
        } immediate;
        state.PrepareRender();
        ClearCalls();
        state.Render();
        LoggedDraws logged = DrawsInCallLog();
        draws = std::move(logged.all);
        return logged.outsideAScene;
    }

    const ScopedThreadingMode m_inline{ThreadingMode::Inline};
    FakeCameraAnimation m_cameraAnimation;
    AssetLoader m_assets;
    PublishedApplication m_application;
    SceneGameStateCameras m_cameras;
    GameStateStack m_stack;
};
} // namespace

TEST_F(MiniGameStateFrameTest, TheGameCameraFliesAtThePaceOfTheGamesFrames)
{
    const TimelineCameraController& flight = StartPracticeFlight();
    ASSERT_FALSE(HasFailure());
    // The running game's stage advances every camera once a frame; the state's own update moves only its
    // screen camera.
    for (const float dt : {0.25f, 0.5f})
    {
        const float before = flight.GetTime();
        StackFrame(dt);
        EXPECT_FLOAT_EQ(flight.GetTime() - before, dt);
    }
}

TEST_F(MiniGameStateFrameTest, TheShowsIntroFliesTheGameCameraWithItsStageAtThePaceOfTheFrames)
{
    m_cameraAnimation.clips[IntroScreen::CAMERA_FILE] = {30.0f, Matrix4::Identity};
    // The program's view of the game world: the intro's stage update advances every camera.
    MiniGameUiWorld world;
    MiniGameScreenWorld screens;
    // Taken back also when an assertion below ends the test early: no later test meets these locals.
    struct InstalledWorlds
    {
        InstalledWorlds(MiniGameUiWorld& world, MiniGameScreenWorld& screens)
        {
            UiGameWorld::SetInstance(&world);
            ScreenWorld::SetInstance(&screens);
        }
        ~InstalledWorlds()
        {
            ScreenWorld::SetInstance(nullptr);
            UiGameWorld::SetInstance(nullptr);
        }
    } installed(world, screens);
    MiniGameState& state = Push("Show", "SampleAction04MiniGame");
    ASSERT_EQ(Manager().GetState(), MiniGameManager::STATE_SHOW_INTRO);
    auto* camera = dynamic_cast<ZMKCamera*>(state.GetCamera());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetControllerMode(), ZMKCamera::MODE_ANIMATED);
    const TimelineCameraController& flight = camera->GetTimelineController();
    for (const float dt : {0.25f, 0.5f})
    {
        const float before = flight.GetTime();
        StackFrame(dt);
        EXPECT_FLOAT_EQ(flight.GetTime() - before, dt);
    }
    EXPECT_EQ(Manager().GetState(), MiniGameManager::STATE_SHOW_INTRO);
    // The intro goes with the show, before the characters and the camera it uses.
    Manager().ExitMiniGame();
    m_stack.PopAllNow();
}

// The menu gives every show a first team: a show asked with only a second one cannot name or build its
// first player, and the game stops with a line that says so rather than play a nameless side.
TEST_F(MiniGameStateFrameTest, AShowWithAnEmptyFirstPlayerListEndsTheGame)
{
    const ScopedThreadsafeDeathTests threadsafe;
    Manager().AddToPlayerList(PlayerListEntry{203, Text("Beau"), String("Beau"), 0, false}, 1);
    EXPECT_EXIT(Push("Team", "SampleAction04MiniGame"), ::testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE),
                "player list 1 of the show is empty");
}

// A textured quad of the immediate renderer, as the background picture and the title card's backdrop are
// drawn.
constexpr const char* kTexturedQuad = "IDirect3DDevice9::DrawPrimitiveUP(5, 2, vertices, 24)";

// The device takes draws only inside a scene: the running game's overlay, drawn after the post-processor,
// lands on the back buffer.
TEST_F(MiniGameStateFrameTest, TheGamesOverlayReachesTheScreen)
{
    MiniGameState& state = PushPractice("SampleAction04MiniGame");
    for (float time = 0.0f; time < 10.0f && !Manager().IsMiniGameRunning(); time += FRAME)
        StackFrame();
    ASSERT_TRUE(Manager().IsMiniGameRunning());
    Manager().GetRunningMiniGame()->SetShowBackground(true);
    std::vector<std::string> draws;
    EXPECT_THAT(DrawsOutsideAScene(state, draws), IsEmpty());
    EXPECT_THAT(draws, Contains(kTexturedQuad));
}

// The same for the draws into the scene target after the queue: the title card while the game loads.
TEST_F(MiniGameStateFrameTest, TheTitleCardReachesTheScreen)
{
    MiniGameState& state = PushPractice("SampleAction04MiniGame");
    // The title card plays once the intro is no longer skipped.
    Settings::Instance()->Clear();
    for (float time = 0.0f; time < 10.0f && Manager().GetIntroLogo().GetState() != IntroLogo::STATE_PLAYING;
         time += FRAME)
        StackFrame();
    ASSERT_EQ(Manager().GetIntroLogo().GetState(), IntroLogo::STATE_PLAYING);
    std::vector<std::string> draws;
    EXPECT_THAT(DrawsOutsideAScene(state, draws), IsEmpty());
    EXPECT_THAT(draws, Contains(kTexturedQuad));
}

namespace
{
// "PauseState" as the minigame state sees it: counts the pause menus asked for.
class PauseStandIn final : public GameState
{
public:
    static inline std::int32_t s_made = 0;

    String GetName() const override { return String(MiniGameState::PAUSE_STATE); }
    void Initialize(GameStateParameters&) override { ++s_made; }
    void Load(GameStateParameters&) override {}
    void OnLoaded(GameStateParameters&) override {}
    void Shutdown() override {}
    void PrepareRender() override {}
    void Render() override {}
};

// The pause stand-in registered in place of the real menu while it lives.
struct RegisteredPauseStandIn
{
    RegisteredPauseStandIn() : previous(GameStateRegistry::Get()->Find(String(MiniGameState::PAUSE_STATE)))
    {
        PauseStandIn::s_made = 0;
        GameStateRegistry::Register(MiniGameState::PAUSE_STATE, []() -> GameState* { return new PauseStandIn(); });
    }
    ~RegisteredPauseStandIn() { GameStateRegistry::Register(MiniGameState::PAUSE_STATE, previous); }
    GameStateRegistry::Creator previous;
};
} // namespace

// The pause button held over several frames: the frame in which the pause menu loads over the game still
// plays the game, and only one pause menu is asked for.
TEST_F(MiniGameStateFrameTest, TheGameGoesOnWhileThePauseMenuLoadsAndOnlyOneIsAskedFor)
{
    const RegisteredPauseStandIn pause;
    const TimelineCameraController& flight = StartPracticeFlight();
    ASSERT_FALSE(HasFailure());

    const auto controller = static_cast<std::int32_t>(Manager().GetPlayer(0)->GetController());
    m_input->Set(MiniGameState::ACTION_PAUSE, controller, 1.0f);
    StackFrame();
    ASSERT_EQ(PauseStandIn::s_made, 0) << "the press asks for the menu; the stack starts it next frame";
    const float before = flight.GetTime();
    StackFrame(0.25f);
    ASSERT_TRUE(m_stack.IsPushPending());
    EXPECT_FLOAT_EQ(flight.GetTime() - before, 0.25f) << "the game plays while the pause menu loads";
    for (int frame = 0; frame < 3; ++frame)
        StackFrame();
    EXPECT_EQ(m_stack.GetTop()->GetName(), String(MiniGameState::PAUSE_STATE));
    EXPECT_EQ(PauseStandIn::s_made, 1);
    m_stack.PopAllNow();
}
