// The main-menu state over the program's stage (of the scratch folder: an empty studio): the stage that
// the menu updates flies the menu's camera.
#include "minigames/framework/MiniGameUiWorld.h"
#include "scene/cameras/SceneGameStateCameras.h"
#include "scene/cameras/TimelineCameraController.h"
#include "scene/cameras/ZMKCamera.h"
#include "tests/gameflow/mainmenu/MenuStateFixture.h"
#include "tests/scene/cameras/FakeCameraAnimation.h"
#include "tests/world/stage/SampleStageServices.h"
#include "world/stage/Stage.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* kMenuFlight = "[CP]/Cameras/Intro_Cam_char_sel_02.gr2";
constexpr float kMenuFlightSeconds = 2.0f;

// The program's stage and audience without its characters, which this fixture cannot draw.
class StageOnlyWorld final : public MiniGameUiWorld
{
public:
    std::unique_ptr<UiCharacter> CreateCharacter(const String&, const String&, const String&) override
    {
        return nullptr;
    }
};

class MainMenuFlightTest : public MenuStateFixture
{
protected:
    MainMenuFlightTest()
    {
        m_cameraAnimation.skeletons[ZMKCamera::SKELETON_FILE] = {"jCamera"};
        m_cameraAnimation.clips[kMenuFlight] = {kMenuFlightSeconds, Matrix4::Identity};
        Stack().SetCameras(&m_cameras);
        UiGameWorld::SetInstance(&m_gameWorld);
    }
    ~MainMenuFlightTest() override
    {
        Stack().PopAllNow();
        Stack().SetCameras(nullptr);
        UiGameWorld::SetInstance(&m_world);
        Stage::DestroyGlobal();
    }

    void Frame(float dt)
    {
        Stack().ProcessCommands(dt);
        Stack().Update(dt);
    }

    SampleStageServices m_stageServices;
    FakeCameraAnimation m_cameraAnimation;
    SceneGameStateCameras m_cameras;
    StageOnlyWorld m_gameWorld;
};
} // namespace

TEST_F(MainMenuFlightTest, TheStudioFliesTheMenusCameraOnceAFrameAndTheMenuHearsOfTheLandingInThatFrame)
{
    MainMenuState& state = Push();
    ASSERT_TRUE(UiGameWorld::Current().IsStageLoaded());
    auto* camera = dynamic_cast<ZMKCamera*>(state.GetCamera());
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(state.GetMenuCamera()->IsFlying());
    const TimelineCameraController& flight = camera->GetTimelineController();
    for (const float dt : {0.25f, 0.5f})
    {
        const float before = flight.GetTime();
        Frame(dt);
        EXPECT_FLOAT_EQ(flight.GetTime() - before, dt);
    }
    // Frames that step over the flight's end: the frame that lands the camera ends the flight.
    while (flight.GetTime() < kMenuFlightSeconds)
    {
        EXPECT_TRUE(state.GetMenuCamera()->IsFlying());
        Frame(0.3f);
    }
    EXPECT_GT(flight.GetTime(), kMenuFlightSeconds);
    EXPECT_FALSE(state.GetMenuCamera()->IsFlying());
}
