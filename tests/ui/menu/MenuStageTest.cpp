#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/ThreadingMode.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/PollUntil.h"
#include "tests/support/SampleData.h"
#include "tests/ui/base/UiTestElements.h"
#include "tests/ui/game/ProfileSaveDataFake.h"
#include "tests/ui/menu/MainMenuFakes.h"
#include "ui/game/UiLightShaft.h"
#include "ui/menu/MenuStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The stage over the sample data's menu layout, with the recording world, scene and camera of the
// menu's tests and the profile's save data.
class MenuStageTest : public ::testing::Test
{
protected:
    MenuStageTest() : m_save([this](const std::string& call) { m_calls.Add(call); })
    {
        FileSystem::GetInstance()->AddShortcut("[CP]", SampleDataPath("/DvdPc/Common/").c_str());
        CastManager::SetInstance(&m_casts);
        UiGameWorld::SetInstance(&m_world);
        UiSaveData::SetInstance(&m_save);
        UiScene::SetInstance(&m_scene);
    }
    ~MenuStageTest() override
    {
        m_stage.Unload();
        UiScene::SetInstance(nullptr);
        UiSaveData::SetInstance(nullptr);
        UiGameWorld::SetInstance(nullptr);
        CastManager::SetInstance(nullptr);
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
    }

    // The stage as the entered menu has it: the layout, the characters in their first outfits and the lights.
    void Load()
    {
        m_stage.LoadLayout();
        m_stage.LoadCharacters({});
        m_stage.CreateLights();
    }

    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    CapturedLog m_log;
    MainMenuFakes::CallLog m_calls;
    MainMenuFakes::FakeWorld m_world{m_calls};
    ProfileSaveDataFake m_save;
    MainMenuFakes::FakeCamera m_camera{m_calls};
    MainMenuFakes::FakeScene m_scene{m_calls};
    UiTestElements::SilentSounds m_sounds;
    CastManager m_casts;
    MenuStage m_stage{m_camera};
};
} // namespace

TEST_F(MenuStageTest, PickingTakesTheLowerOfOverlappingSlotsAndSkipsTheModeratorAndTheSelection)
{
    Load();
    m_camera.projection = MainMenuFakes::StageProjection();
    // Slot 2 stands at x = -1, slot 3 at x = 0, each two units wide: both cover x = -0.5.
    const float y = (1.5f - 0.25f * 3.5f) * 360.0f;
    const float between = (0.25f * -0.5f + 1.0f) * 640.0f;
    EXPECT_EQ(m_stage.PickCharacter(between, y), 2);
    m_stage.SelectCharacter(2);
    EXPECT_EQ(m_stage.GetHighlightedSlot(), 2);
    EXPECT_EQ(m_stage.PickCharacter(between, y), 3);
    // Only the moderator stands at x = 3.8, and above the characters nothing.
    EXPECT_EQ(m_stage.PickCharacter((0.25f * 3.8f + 1.0f) * 640.0f, y), MenuStage::NO_SLOT);
    EXPECT_EQ(m_stage.PickCharacter(between, 10.0f), MenuStage::NO_SLOT);

    // A projection without depth lands in the middle of the screen.
    m_camera.projection = Matrix4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const MenuStage::ScreenPoint middle = m_stage.ProjectToScreen(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(middle.position, Vector2(640.0f, 360.0f));
}

TEST_F(MenuStageTest, TheLightsFollowTheHoveredAndTheSelectedCharacter)
{
    Load();
    ASSERT_NE(m_stage.GetSelectionLight(), nullptr);
    EXPECT_EQ(m_stage.GetSelectionLight()->GetTransform().GetPosition(), Vector3(0.0f, 4.0f, 1.0f));
    EXPECT_EQ(m_stage.GetSelectionLight()->GetKind(), 2);
    EXPECT_FLOAT_EQ(m_stage.GetHoverLight()->GetColour().g, 0.28627452f);

    m_log.Clear();
    m_stage.SetHoverLightVisible(false);
    m_stage.HoverCharacter(4);
    m_stage.HoverCharacter(4);
    EXPECT_EQ(m_stage.GetHoverLight()->GetTransform().GetPosition(), Vector3(1.0f, 85.0f, 0.5f));
    EXPECT_TRUE(m_stage.GetHoverLight()->IsVisible());
    const std::vector<std::string> messages = m_log.Messages();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& message) { return message.find("sfx_rollovercharacter") != std::string::npos; }),
              1);

    m_stage.SelectCharacter(-1);
    m_stage.SelectCharacter(MenuStage::TAMO_SLOT);
    EXPECT_TRUE(m_stage.GetHoverLight()->IsVisible());
    m_stage.SelectCharacter(4);
    EXPECT_FALSE(m_stage.GetHoverLight()->IsVisible());
    EXPECT_EQ(m_stage.GetSelectionLight()->GetTransform().GetPosition(), Vector3(1.0f, 85.0f, 0.5f));
}

TEST_F(MenuStageTest, TheHostLoadedOnItsOwnThreadIsBuiltUnderTheBuildLockAndShownOnlyOnceFullyBuilt)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    MenuStage stage(m_camera);
    stage.LoadLayout();
    stage.LoadCharacters({});
    m_camera.projection = MainMenuFakes::StageProjection();
    m_save.tamoUnlocked = true;
    stage.RefreshTamo();
    const float hostX = (0.25f * -3.0f + 1.0f) * 640.0f;
    const float y = (1.5f - 0.25f * 3.5f) * 360.0f;
    const auto drawAndPick = [&]
    {
        stage.DrawCharacters();
        // Once picked, the host stands in its place.
        if (stage.PickCharacter(hostX - 60.0f, y) == MenuStage::TAMO_SLOT)
        {
            EXPECT_EQ(stage.GetCharacter(MenuStage::TAMO_SLOT)->GetPosition(), Vector3(-3.0f, 0.0f, 2.0f));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    ASSERT_TRUE(PollUntil([&] { return stage.GetCharacter(MenuStage::TAMO_SLOT) != nullptr; }, drawAndPick));
    EXPECT_EQ(stage.GetCharacter(MenuStage::TAMO_SLOT)->GetPosition(), Vector3(-3.0f, 0.0f, 2.0f));
    EXPECT_EQ(stage.PickCharacter(hostX - 60.0f, y), MenuStage::TAMO_SLOT);
    // The main thread animates while the host's loader builds: every build holds the runtime's lock.
    EXPECT_EQ(m_calls.Count("built without the build lock"), 0);
    stage.Unload();
}
