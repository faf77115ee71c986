// The menus' and screens' stage and audience as the program answers them: the game's current stage.
#include "minigames/framework/MiniGameUiWorld.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "render/textures/TextureManager.h"
#include "scene/cameras/TimelineCameraController.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/materials/MaterialRegistry.h"
#include "tests/scene/cameras/FakeCameraAnimation.h"
#include "tests/world/stage/StageFixture.h"
#include "world/stage/Audience.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One frame at 60 per second, so 600 updates make ten seconds.
constexpr float kUiStageFrame = 1.0f / 60.0f;
// Serves both as the key of the fake clip and as the file the camera is asked to play; the two
// must match.
constexpr const char* kUiStageFlight = "[CP]/Cameras/Intro_Cam_char_sel_02.gr2";

class MiniGameUiWorldStageTest : public StageFixture
{
protected:
    // The matrix stack is shared, so what is pushed here has to be popped by the destructor, in
    // reverse order.
    MiniGameUiWorldStageTest()
    {
        MatrixStack& matrices = *MatrixStack::GetInstance();
        matrices.PushView(Matrix4::Identity);
        matrices.PushProjection(Matrix4::Orthographic(-1000.0f, 1000.0f, 1000.0f, -1000.0f, -1000.0f, 1000.0f));
    }
    ~MiniGameUiWorldStageTest() override
    {
        // Items left by a test's last RenderStage are dropped here, so that they do not stay in
        // the queue.
        m_queue->ReleaseItems();
        MatrixStack& matrices = *MatrixStack::GetInstance();
        matrices.PopProjection();
        matrices.PopView();
    }

    // How many crowd sounds of the file the sound library has started.
    static std::size_t Starts(const std::string& file)
    {
        std::size_t starts = 0;
        for (const SndlibStandIn::PlayEvent& event : SndlibStandIn::GetPlayLog())
            if (event.kind == SndlibStandIn::EventKind::Start && event.file.find(file) != std::string::npos)
                ++starts;
        return starts;
    }

    static const Audience::AudioItem& Sound(const Audience& audience, const char* label)
    {
        for (const std::unique_ptr<Audience::AudioItem>& item : audience.GetAudioItems())
            if (item->label == String(label))
                return *item;
        // The function must return a reference, so after noting the failure it hands back the
        // first sound. The audience therefore needs at least one.
        ADD_FAILURE() << "no crowd sound " << label;
        return *audience.GetAudioItems().front();
    }

    MiniGameUiWorld m_world;
};
} // namespace

TEST_F(MiniGameUiWorldStageTest, WithoutAStageNothingIsLoadedDrawnOrHeard)
{
    EXPECT_FALSE(m_world.IsStageLoaded());
    // The play log may already hold events, so its length is compared before and after instead of
    // with zero.
    const std::size_t soundEvents = SndlibStandIn::GetPlayLog().size();
    m_world.UpdateStage(kUiStageFrame);
    m_world.RenderStage(true);
    m_world.PlayAudienceSound("clap_big", false);
    m_world.StartCheering(1.0f, 8.0f);
    m_world.StopCheering();
    m_world.StopAudienceSounds(true);
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
    // None of the calls may bring a stage into being on the way.
    EXPECT_EQ(Stage::GetCurrent(), nullptr);
    EXPECT_EQ(SndlibStandIn::GetPlayLog().size(), soundEvents) << "nothing heard";
}

TEST_F(MiniGameUiWorldStageTest, TheMenuSwitchesToTheStudioAndDrawsItWithOrWithoutItsAudience)
{
    m_world.SwitchStage("MainStage", "StageMinigame");
    ASSERT_TRUE(m_world.IsStageLoaded());
    const Stage& stage = *Stage::GetCurrent();
    EXPECT_EQ(stage.GetStageName(), String("MainStage"));
    EXPECT_EQ(stage.GetAdditionalModel(), String("StageMinigame"));
    // SwitchStage is given a stage and an additional model and nothing else, so sky dome and
    // effects stay empty.
    EXPECT_EQ(stage.GetSkyDomeModel(), String());
    EXPECT_EQ(stage.GetEffectsName(), String());

    m_world.UpdateStage(kUiStageFrame);
    m_world.RenderStage(false);
    const std::size_t withoutAudience = m_queue->GetItemCount();
    EXPECT_GE(withoutAudience, 7u) << "the stage's meshes and the desk";
    EXPECT_GT(ExecutedDraws(), 0u);
    // The queue is emptied between the two drawings; otherwise the second count would include the
    // first, and the difference of one item for the audience would be lost.
    m_queue->ReleaseItems();
    m_world.RenderStage(true);
    EXPECT_EQ(m_queue->GetItemCount(), withoutAudience + 1) << "and the audience";

    // A text wall as a published stage material registers it.
    ShaderMaterial* wall = NewMaterial("TEXTWALL_Main_Stairs");
    // RegisterTextWalls is not handed the material, so it has to be in the registry before the
    // call.
    MaterialRegistry::GetInstance()->Register(wall);
    TextureManager::Texture* screen =
        TextureManager::GetInstance()->LoadTexture("[ENV_BASE]/MainStage/Textures/Screens/ZMK_diffa.tga", 1);
    m_world.RegisterTextWalls(screen);
    EXPECT_EQ(wall->GetTexture(Stage::TEXT_WALL_SLOT), screen);
    // The registry outlives the test, so the material is taken out again, and the reference gained
    // by LoadTexture is given back after the last use of the texture.
    MaterialRegistry::GetInstance()->Unregister(wall);
    screen->Release();
}

TEST_F(MiniGameUiWorldStageTest, TheAudienceClapsCheersForTheTimeGivenAndFallsSilent)
{
    m_world.SwitchStage("MainStage", "StageMinigame");
    // Belongs to the current stage, so it is valid for as long as no other stage is switched to.
    const Audience& audience = *Stage::GetCurrent()->GetAudience();
    // The menu's applause plays once; the intro's plays on until it is stopped.
    m_world.PlayAudienceSound("clap_big", false);
    m_world.PlayAudienceSound("clap_big_loop", true);
    m_world.StartCheering(1.0f, 16.8f);
    m_world.UpdateStage(kUiStageFrame);
    EXPECT_EQ(Starts("clap_big.wav"), 1u);
    EXPECT_EQ(Starts("clap_big_loop.wav"), 1u);
    for (const std::unique_ptr<Audience::Member>& member : audience.GetMembers())
    {
        // Every member gets the full 16.8 seconds passed as the second argument, not a share of
        // it.
        EXPECT_TRUE(member->cheer);
        EXPECT_FLOAT_EQ(member->cheerDuration, 16.8f);
    }
    const Audience::AudioItem& loop = Sound(audience, "clap_big_loop");
    // Ten more seconds pass, and the looped sound must still be playing.
    for (int frame = 0; frame < 600; ++frame)
        m_world.UpdateStage(kUiStageFrame);
    EXPECT_EQ(loop.state, Audience::AUDIO_PLAYING);

    // Cheering and sounds are stopped separately: this call ends the members' cheering, and the
    // loop needs its own stop below.
    m_world.StopCheering();
    for (const std::unique_ptr<Audience::Member>& member : audience.GetMembers())
        EXPECT_FALSE(member->cheer);
    // Stopped without the immediate flag the sounds fade out.
    m_world.StopAudienceSounds(false);
    EXPECT_EQ(loop.state, Audience::AUDIO_STOPPING);
    // The immediate stop also works on a sound that is already fading: it goes idle at once and
    // lets go of its control.
    m_world.StopAudienceSounds(true);
    EXPECT_EQ(loop.state, Audience::AUDIO_IDLE);
    EXPECT_EQ(loop.control, nullptr);
}

TEST_F(MiniGameUiWorldStageTest, UpdatingTheStageFliesEveryGameCameraOnceAtTheFramesPace)
{
    // Declared before the camera, so the fake outlives the camera that plays its clip.
    FakeCameraAnimation animation;
    animation.skeletons[ZMKCamera::SKELETON_FILE] = {"jCamera"};
    animation.clips[kUiStageFlight] = {30.0f, Matrix4::Identity};
    m_world.SwitchStage("MainStage", "StageMinigame");
    ZMKCamera camera("menu flight");
    camera.SetControllerMode(ZMKCamera::MODE_ANIMATED);
    camera.PlayAnimation(kUiStageFlight);
    const TimelineCameraController& flight = camera.GetTimelineController();
    // The camera is not passed to UpdateStage, yet its clip must move by exactly dt. Updated twice
    // in a frame it would move 0.5 for 0.25, and not at all if left out. Two unlike steps rule out
    // a fixed one.
    for (const float dt : {0.25f, 0.5f})
    {
        const float before = flight.GetTime();
        m_world.UpdateStage(dt);
        EXPECT_FLOAT_EQ(flight.GetTime() - before, dt);
    }
}
