/*
 * Pushes the developer game states onto a GameStateStack by class name and checks what they set
 * up, draw and leave behind. The tests drive Update and Render by hand, feed input by writing
 * action values into the scripted mapper, and pop the stack before looking at what remains. The
 * cast manager, asset loader and file system are reached through process-wide instances, so
 * whatever a test installs there has to be taken out again. The shortcut [AP] outlives the model
 * test states and is therefore removed by hand in the tests that push them.
 */
#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/core/ThreadingMode.h"
#include "gameflow/devstates/AssetTestState.h"
#include "gameflow/devstates/SwfTestState.h"
#include "gameflow/devstates/TestState.h"
#include "input/gestures/SwingGesture.h"
#include "input/mappers/GameInputIds.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "render/cameras/FreeFlyController.h"
#include "scene/cameras/SceneGameStateCameras.h"
#include "tests/gameflow/GameFlowTestInput.h"
#include "tests/render/immediate/ImmediateDrawingScope.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SampleData.h"
#include "tests/support/minigames/GatedAssetLoader.h"
#include "tests/ui/flash/FlashFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// The developer states over the Flash stand-in with the immediate drawing, a cast manager of the test's own and a scripted input
// mapper; the stack loads inline and gives its states the scene's cameras.
class DevStatesTest : public FlashFixture
{
protected:
    DevStatesTest()
    {
        // The manager must be installed before a state is pushed, because the model test states
        // register a cast with it.
        CastManager::SetInstance(m_casts.get());
        // Just the first of the two textures may appear in the asset test's profile list; the
        // other proves that the listing filters by name.
        m_folder.WriteFile("Common/TestData/Textures/Profile01.tga", "");
        m_folder.WriteFile("Common/TestData/Textures/Other.tga", "");
        m_stack->SetCameras(&m_cameras);
    }
    ~DevStatesTest() override
    {
        // The stack goes first, while the cast manager and loader are still there: a model test
        // state's cast disappears from the manager when the state is popped.
        m_stack.reset();
        AssetLoader::SetInstance(nullptr);
        m_casts.reset();
        CastManager::SetInstance(nullptr);
    }

    // A shortcut that is not registered is expected to come back unchanged, which is how the tests
    // recognise a removed one.
    static String Resolve(const char* path) { return FileSystem::GetInstance()->ResolvePath(path); }

    // The state pushed by its class name and on top of the stack.
    GameState& Push(const char* className)
    {
        // QueuePush merely queues the request, so the commands are processed twice before the top
        // state is read. The returned reference is good until that state is popped, and callers
        // cast it to the class they named.
        m_stack->QueuePush(new GameStateParameters(className));
        m_stack->ProcessCommands(1.0f / 60.0f);
        m_stack->ProcessCommands(1.0f / 60.0f);
        return *m_stack->GetState(m_stack->GetStateCount() - 1);
    }

    ImmediateDrawingScope m_drawing;
    // Declared ahead of the stack, so the stack is created, and loads, with inline threading
    // already in force.
    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    std::unique_ptr<CastManager> m_casts = std::make_unique<CastManager>();
    GameFlowTestInput m_input;
    // The stack is given this object's address, so the cameras have to outlive it.
    SceneGameStateCameras m_cameras;
    std::unique_ptr<GameStateStack> m_stack = std::make_unique<GameStateStack>();
};
} // namespace

TEST_F(DevStatesTest, TheModelTestStatesSetUpTheTestDataAndLeaveOnlyTheAnimationShortcut)
{
    for (const char* className : {"AssetTestState", "TestState"})
    {
        // Both classes run in the same fixture, so the second push also has to cope with the [AP]
        // shortcut that the first one left registered.
        GameState& state = Push(className);
        EXPECT_EQ(state.GetName(), String(className));
        EXPECT_EQ(Resolve("[SMTP]/a.tga"), Resolve("[PP]/Common/TestData/StaticModels/Textures/a.tga"));
        EXPECT_EQ(Resolve("[AMTP]/a.tga"), Resolve("[PP]/Common/TestData/AnimatedModels/Textures/a.tga"));
        const Cast* cast = m_casts->FindCast(className);
        ASSERT_NE(cast, nullptr);
        EXPECT_EQ(cast->GetFileName(), String("[CASTP]/") + className);
        const FreeFlyController* controller = static_cast<TestDataState&>(state).GetController();
        EXPECT_EQ(controller->GetPosition(), Vector3(0.0f, 100.0f, 250.0f));
        // Rotating +z by the camera's orientation should give about (0, 0, -1). The tolerance
        // absorbs the rounding of the half turn.
        const Vector3 forward = controller->GetOrientation().Rotate(Vector3(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(forward.z, -1.0f, 1e-5f) << "half a turn about y";

        m_stack->PopAllNow();
        EXPECT_EQ(m_casts->FindCast(className), nullptr);
        for (const char* shortcut : {"[CASTP]", "[SMP]", "[SMTP]", "[AMP]", "[AMTP]"})
            EXPECT_EQ(Resolve(shortcut), String(shortcut)) << shortcut << " is gone";
        // [AP] still points at the animated models after the pop, unlike the five shortcuts above.
        EXPECT_EQ(Resolve("[AP]/a.gr2"), Resolve("[PP]/Common/TestData/AnimatedModels/a.gr2"));
    }
    FileSystem::GetInstance()->RemoveShortcut("[AP]");
}

TEST_F(DevStatesTest, TheTestCameraFliesByTheInputControllersActions)
{
    auto& state = static_cast<TestDataState&>(Push("TestState"));
    // Half a second at the default speed 200 along the camera's own forward axis, which the half turn
    // points down -z: the controller moves back along +z.
    m_input.values[FreeFlyController::ACTION_MOVE_FORWARD_RATE] = 1.0f;
    state.Update(0.5f, true);
    // The camera starts at z = 250 and covers 0.5 * 200 = 100, which gives 350.
    EXPECT_NEAR(state.GetController()->GetPosition().z, 350.0f, 1e-3f);
    m_stack->PopAllNow();
    FileSystem::GetInstance()->RemoveShortcut("[AP]");
}

TEST_F(DevStatesTest, TheAssetTestListsTheProfilesAndGivesUpOnAFileThatDoesNotLoad)
{
    AssetLoader::SetInstance(nullptr);
    // The loader is local to the test, so the global pointer to it is cleared again before the
    // scope ends.
    auto loader = std::make_unique<AssetLoader>(); // inline: a missing file fails at once
    AssetLoader::SetInstance(loader.get());
    // Starts capturing before the push, so messages from both the push and the update are seen.
    CapturedLog log;
    auto& state = static_cast<AssetTestState&>(Push("AssetTestState"));
    // An assertion that stops the test, because the next line indexes the first entry.
    ASSERT_EQ(state.GetProfileFiles().size(), 1u);
    EXPECT_NE(state.GetProfileFiles()[0].FindNoCase("Profile01.tga"), -1);
    // This test writes no camera file into the folder, so the load fails and the state has to
    // report it and return instead of waiting on.
    state.Update(1.0f / 60.0f, true);
    EXPECT_TRUE(log.Contains("AssetTestState: '[CP]/Cameras/Intro_Cam_char_sel_01.gr2' did not load"));
    m_stack->PopAllNow();
    AssetLoader::SetInstance(nullptr);
    FileSystem::GetInstance()->RemoveShortcut("[AP]");
}

TEST_F(DevStatesTest, TheAssetTestTakesALoadedFileAsLoadedWhileItsRequestsStillWaitForTheLoader)
{
    std::ifstream camera(SampleDataPath("/DvdPc/Common/Cameras/Intro_Cam_char_sel_01.gr2"), std::ios::binary);
    // Copies the real sample camera to the place where the state will look for it.
    m_folder.WriteFile("Common/Cameras/Intro_Cam_char_sel_01.gr2",
                       std::string(std::istreambuf_iterator<char>(camera), std::istreambuf_iterator<char>()));
    // Loads the file ahead of the state and without the asset loader, so its loaded flag is
    // already set when the state asks for it. The reference taken here is given back at the end of
    // the test.
    Gr2File* loaded = Gr2ResourceManager::GetInstance()->LoadFile(AssetTestState::CAMERA_FILE);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsLoaded());
    CapturedLog log;
    // Holds its requests back until Serve is called, so nothing the state queues can complete
    // during the update.
    GatedAssetLoader loader;
    AssetLoader::SetInstance(&loader.Loader());
    // Bounds the waits, since a wait on the gated queue could not be satisfied before Serve runs
    // further down.
    const ScopedWaitLimit shortWaits(50);

    auto& state = static_cast<AssetTestState&>(Push("AssetTestState"));
    state.Update(1.0f / 60.0f, true);
    EXPECT_FALSE(log.Contains("did not load"));
    EXPECT_EQ(loader.Loader().GetQueueLength(), static_cast<std::size_t>(1 + AssetTestState::REPEATS))
        << "every wait ended on the handle's flag, not on the loader's queue";

    // Lets the held requests through while the state still exists; the number served must match
    // the number that was queued.
    EXPECT_EQ(loader.Serve(), static_cast<std::size_t>(1 + AssetTestState::REPEATS));
    m_stack->PopAllNow();
    // The instance points into the local loader, so it is cleared before that object is destroyed.
    AssetLoader::SetInstance(nullptr);
    loaded->Release();
    FileSystem::GetInstance()->RemoveShortcut("[AP]");
}

TEST_F(DevStatesTest, TheSwingTestKeepsItsReadOutsAndMapsThePointerOntoTheScreen)
{
    auto& state = static_cast<TestState&>(Push("TestState"));
    EXPECT_TRUE(state.GetGesture()->IsEnabled());
    state.Update(1.0f / 60.0f, true);
    // MapPointer is static, so the cases below need no live state.
    m_stack->PopAllNow();
    FileSystem::GetInstance()->RemoveShortcut("[AP]");

    struct Case
    {
        Vector3 position;
        Quaternion rotation;
        float aspect;
        Vector2 pixel;
    };
    // 609.6 acts as the screen's diagonal. With width = aspect * height, the height is diagonal /
    // sqrt(aspect^2 + 1), about 298.9 at 16:9, and the width about 531.3.
    const float h169 = 609.6f / std::sqrt(16.0f / 9.0f * 16.0f / 9.0f + 1.0f);
    const Quaternion straight;
    // Turned a quarter of the way up (about x) from straight ahead into the screen.
    const Quaternion up(Vector3(1.0f, 0.0f, 0.0f), std::atan(0.5f));
    // Positions are measured from the screen's top centre, with y negative downwards and z the
    // distance to the screen. Looking straight ahead, the distance has no effect. In the last case
    // the aim rises 200 * 0.5 = 100 from the bottom edge, so y is 720 - 100 / 298.9 * 720, about
    // 479.1.
    const Case cases[] = {
        // At the screen's top centre, looking straight at it: the top centre pixel.
        {Vector3(0.0f, 0.0f, 100.0f), straight, 16.0f / 9.0f, Vector2(640.0f, 0.0f)},
        // Half the screen's height lower: the middle of the screen.
        {Vector3(0.0f, -h169 / 2.0f, 100.0f), straight, 16.0f / 9.0f, Vector2(640.0f, 360.0f)},
        // The screen's left bottom corner.
        {Vector3(-h169 * 16.0f / 9.0f / 2.0f, -h169, 50.0f), straight, 16.0f / 9.0f, Vector2(0.0f, 720.0f)},
        // Raised by atan(1/2) from 200 away: 100 higher.
        {Vector3(0.0f, -h169, 200.0f), up, 16.0f / 9.0f, Vector2(640.0f, 720.0f - 100.0f / h169 * 720.0f)},
    };
    for (const Case& entry : cases)
    {
        const Vector2 pixel = TestState::MapPointer(entry.position, entry.rotation, entry.aspect, 1280.0f, 720.0f);
        EXPECT_NEAR(pixel.x, entry.pixel.x, 0.01f);
        EXPECT_NEAR(pixel.y, entry.pixel.y, 0.01f);
    }
}

TEST_F(DevStatesTest, TheFlashTestShowsTheMainMenuAndPopsItselfOnlyWhileOnTop)
{
    WriteMovie("Common/Gui/menu/MainMenu.swf");
    auto& state = static_cast<SwfTestState&>(Push("SwfTestState"));
    // The state reports a name that differs from the class name it was pushed by.
    EXPECT_EQ(state.GetName(), String("TestState"));
    ASSERT_NE(state.GetMovie(), nullptr) << "found whatever the letter case";
    // Counted after the push, so the number includes the state's own movie player.
    const std::int32_t players = SwfStandIn::GetLivePlayerCount();

    // Back stays pressed for both updates, so the second argument, whether the state is on top, is
    // the sole difference between them.
    m_input.values[GameInputIds::ALIAS_BACK] = 1.0f;
    state.Update(0.0f, false);
    m_stack->ProcessCommands(0.0f);
    EXPECT_EQ(m_stack->GetStateCount(), 1u) << "not on top: stays";
    state.Update(0.0f, true);
    // The state's pop is a queued command and takes effect here, not inside Update.
    m_stack->ProcessCommands(0.0f);
    EXPECT_EQ(m_stack->GetStateCount(), 0u);
    // Players of closed movies wait in a pending list, so the list is emptied before the live ones
    // are counted.
    FlashFile::DestroyPendingPlayers();
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), players - 1);
}

TEST_F(DevStatesTest, EachDeveloperStateClearsTheScreenToItsColour)
{
    // Needed by the SwfTestState entry, which shows this movie.
    WriteMovie("Common/Gui/menu/MainMenu.swf");
    struct Case
    {
        const char* className;
        // The expected Clear calls in order; TestState is expected to clear twice in one render.
        std::vector<std::string> clears;
    };
    const Case cases[] = {
        {"AssetTestState", {"IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF800000, 1, 0)"}},
        {"TestState",
         {"IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF808080, 1, 0)",
          "IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF808080, 1, 0)"}},
        {"SwfTestState", {"IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF000000, 1, 0)"}},
    };
    for (const Case& entry : cases)
    {
        GameState& state = Push(entry.className);
        // Emptied after the push, so device calls made while the state was loading do not count
        // towards the render.
        D3D9StandIn::GetCallLog().Clear();
        {
            // Rendering happens under the device lock, which the inner scope releases before the
            // log is read.
            DeviceLock lock;
            state.Render();
        }
        EXPECT_EQ(D3D9StandIn::GetCallLog().GetCalls("IDirect3DDevice9::Clear"), entry.clears) << entry.className;
        EXPECT_EQ(D3D9StandIn::GetCallLog().GetCalls("IDirect3DDevice9::BeginScene").size(), 1u)
            << entry.className << " binds the back buffer once";
        // Leaves the stack empty, so the next entry's state is alone on it.
        m_stack->PopAllNow();
    }
    FileSystem::GetInstance()->RemoveShortcut("[AP]");
}
