/*
 * Starts a real engine on the fixture's headless machine and checks its start-up, window modes,
 * random seed, frame loop, window messages and shutdown. Most tests start an engine, script an
 * update action that moves the manual clock, posts messages or asks to quit, and then call Run,
 * which returns once that script ends the loop. Results are read from the application's recorded
 * calls, the Direct3D call log and process-wide singletons. Because those singletons outlive an
 * engine, tests clear logs and counters before measuring and put back global values they changed.
 */
#include "app/Engine.h"
#include "data/files/File.h"
#include "data/xml/Settings.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ServiceSlot.h"
#include "foundation/memory/Memory.h"
#include "input/InputController.h"
#include "input/cursor/MouseCursor.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/Cursor.h"
#include "platform/windows/WindowDragDrop.h"
#include "render/device/ReleaseObject.h"
#include "render/device/RenderDevice.h"
#include "render/immediate/ImmediateDrawState.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/images/Image.h"
#include "render/images/ImageWriterManager.h"
#include "render/cameras/CameraStack.h"
#include "render/services/SceneServices.h"
#include "render/shaders/MaterialShaderAssembly.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/TimeInfo.h"
#include "tests/app/EngineFixture.h"
#include "tests/data/files/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Size and refresh rate equal the one display mode that the fixture installs, 1280 x 720 at 60 Hz.
const std::string kFullScreen = EngineFixture::Config(
    R"(width="1280" height="720" refreshRate="60" fullScreen="true" vSync="true" format="R8G8B8A8" antiAliasing="none")");
// Both "3x" and "X1" are names the engine does not know, so that a test can check the fallback
// values. There is no fullScreen attribute, and the engine then opens a framed window.
const std::string kWindowed = EngineFixture::Config(R"(width="640" height="480" antiAliasing="3x" format="X1")");

// Run is not called here, so the application sees just Init and Exit, with no frame between them.
TEST_F(EngineFixture, StartsInOrderAndShutsDownInReverse)
{
    Engine& engine = Start(kFullScreen);
    EXPECT_EQ(Engine::GetCurrent(), &engine);
    EXPECT_THAT(engine.GetStartupSteps(),
                ElementsAre(testing::StrEq("arguments"), testing::StrEq("file system and configuration"),
                            testing::StrEq("window and render device"), testing::StrEq("input"),
                            testing::StrEq("random seed"), testing::StrEq("managers"),
                            testing::StrEq("out-of-memory handler"), testing::StrEq("application")));
    // The controller is a singleton that can still be asked after Stop, so the same lookup shows
    // that the mapper came with the engine and left with it.
    EXPECT_TRUE(InputController::GetInstance()->FindMapper("default") != nullptr);
    EXPECT_EQ(InputController::GetInstance()->GetOrderedMappers().size(), 2u);
    EXPECT_EQ(Memory::OutOfMemoryHandler.load(), &Engine::OnOutOfMemory);
    EXPECT_FALSE(engine.GetShowCursor() == false) << "only the application hides the cursor";

    EXPECT_FALSE(m_log.Contains("Engine:")) << "the engine's start-up logs nothing of its own";
    // Emptied so that the check after Stop sees shutdown messages alone.
    m_log.Clear();
    Stop();
    EXPECT_THAT(m_log.Messages(), ElementsAre()) << "the engine's shutdown logs nothing of its own";
    // The fixture owns the application, so its record can still be read after the engine is gone.
    EXPECT_THAT(m_application->calls, ElementsAre("Init", "Exit"));
    EXPECT_EQ(Engine::GetCurrent(), nullptr);
    EXPECT_EQ(Memory::OutOfMemoryHandler.load(), nullptr);
    EXPECT_EQ(InputController::GetInstance()->FindMapper("default"), nullptr);
    EXPECT_FALSE(IsClassRegistered("Vantorel"));
}

TEST_F(EngineFixture, TheManagersPrepareAndClearTheMaterialDescriptions)
{
    struct RecordingScene : SceneServices
    {
        void InitializeMaterialDescriptions() override { calls.push_back("initialize"); }
        void ClearMaterialDescriptions() override { calls.push_back("clear"); }
        std::vector<std::string> calls;
    } scene;
    // Installed before Start because the managers call the scene during the engine's start-up.
    ServiceSlot<SceneServices>::Install(&scene);
    Start(kFullScreen);
    EXPECT_THAT(scene.calls, ElementsAre("initialize"));
    Stop();
    EXPECT_THAT(scene.calls, ElementsAre("initialize", "clear"));
    // The scene is a local variable, so the slot must let go of its address before the test
    // returns, and only after Stop has made the "clear" call.
    ServiceSlot<SceneServices>::Install(nullptr);
}

TEST_F(EngineFixture, TheManagersStopTheDebugFontBeforeTheImmediatePrimitives)
{
    Start(kFullScreen);
    D3D9StandIn::GetCallLog().Clear();
    Stop();
    // The shared prefix picks up vertex buffer and vertex declaration calls in one list that keeps
    // their order, so positions in it can be compared.
    const std::vector<std::string> calls = D3D9StandIn::GetCallLog().GetCalls("IDirect3DVertex");
    const auto firstBuffer = std::find(calls.begin(), calls.end(), "IDirect3DVertexBuffer9::Release()");
    const auto firstDeclaration = std::find(calls.begin(), calls.end(), "IDirect3DVertexDeclaration9::Release()");
    ASSERT_NE(firstBuffer, calls.end());
    // Without this check a missing declaration release would go unnoticed: find would return the
    // end, which lies behind every real position, and the comparison below would pass.
    ASSERT_NE(firstDeclaration, calls.end());
    EXPECT_LT(firstBuffer - calls.begin(), firstDeclaration - calls.begin())
        << "the font's vertex buffers go before the primitives' declarations";
}

// The window's shutdown empties the material assembly's callbacks and frees the immediate primitives'
// scratch memory before the device goes: a second engine would otherwise find the first one's callback.
TEST_F(EngineFixture, TheWindowsShutdownClearsTheAssemblyAndTheImmediateScratch)
{
    Start(kFullScreen);
    MaterialShaderAssembly::Description description;
    description.materialName = "wood";
    ShaderMaterial* material = nullptr;
    Shader* shader = nullptr;
    // Succeeds while the engine runs. The same description fails after Stop, so the difference
    // comes from the shutdown and not from the request.
    EXPECT_TRUE(MaterialShaderAssembly::Assemble(description, material, shader));
    ReleaseObject(material);
    const ImmediateDrawState& state = *ImmediateDrawState::Get();
    // Begin makes the scratch memory grow. Without it the capacity check after Stop would prove
    // nothing about freeing.
    ASSERT_NE(ImmediatePrimitive::Begin(state.colorShader, state.colorMaterial, state.colorDeclaration, D3DPT_LINELIST,
                                        2, 1),
              nullptr);
    EXPECT_GT(ImmediatePrimitive::GetCapacity(), 0u);
    Stop();
    // The material was released above, so its old address must not go into the second call.
    material = nullptr;
    shader = nullptr;
    EXPECT_FALSE(MaterialShaderAssembly::Assemble(description, material, shader));
    EXPECT_EQ(ImmediatePrimitive::GetCapacity(), 0u);
    EXPECT_EQ(ImmediatePrimitive::GetVertices(), nullptr);
}

TEST_F(EngineFixture, FullScreenUsesAPopUpOfTheBackBufferSizeInModeTwo)
{
    Start(kFullScreen);
    // The window was already created under mode 2, the recording application's default. The checks
    // below must hold although the application answers 0 from here on.
    m_application->windowMode = 0;
    Window* window = m_engine->GetRenderWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, m_engine->GetMainWindow());
    EXPECT_EQ(window->GetClassName(), "Vantorel");
    EXPECT_EQ(window->GetTitle(), "RenderWindow");
    // A pop-up has no frame, so the window's size is exactly that of the back buffer.
    EXPECT_EQ(window->GetStyle(), WS_POPUP);
    EXPECT_EQ(window->GetProcedure(), &Engine::NotifyingWindowProc);
    EXPECT_EQ(window->GetWidth(), 1280);
    EXPECT_EQ(window->GetHeight(), 720);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(window->AcceptsFiles());
    EXPECT_EQ(m_engine->GetDisplaySettings().windowed, 0);
    EXPECT_EQ(m_engine->GetDisplaySettings().vSync, 1);
    EXPECT_EQ(m_engine->GetDisplaySettings().refreshRate, 60);
}

TEST_F(EngineFixture, WindowedModeZeroHasAFixedFrameAroundTheBackBuffer)
{
    // Start would create the application and the engine in one step. Building the application by
    // hand leaves room to set the mode before the engine asks for it.
    m_application = std::make_unique<RecordingApplication>(kWindowed);
    m_application->windowMode = 0;
    StartWith(*m_application);
    Window* window = m_engine->GetRenderWindow();
    // Without WS_THICKFRAME the window has no sizing border, although it keeps its caption and
    // buttons.
    EXPECT_EQ(window->GetStyle(), WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME);
    EXPECT_EQ(window->GetWidth(), 640);
    EXPECT_EQ(window->GetHeight(), 480);
    EXPECT_EQ(m_engine->GetDisplaySettings().multisampleType, D3DMULTISAMPLE_NONE) << "unknown names give none";
    EXPECT_EQ(m_engine->GetDisplaySettings().format, D3DFMT_A8R8G8B8) << "unknown formats give 21";

    // The user drags the frame: the window snaps back to the back-buffer size.
    ResizeClientArea(window, 700, 500);
    EXPECT_EQ(window->GetWidth(), 640);
    EXPECT_EQ(window->GetHeight(), 480);
    // The resize that was undone is not reported to the application either.
    EXPECT_TRUE(m_application->resizedWindows.empty());
}

TEST_F(EngineFixture, ResizingInModeTwoTellsTheApplication)
{
    m_application = std::make_unique<RecordingApplication>(kWindowed);
    StartWith(*m_application);
    Window* window = m_engine->GetRenderWindow();
    ResizeClientArea(window, 800, 600);
    EXPECT_THAT(m_application->resizedWindows, ElementsAre(window));
    // Mode 2 keeps the sizing border that mode 0 removes, and the new size stands.
    EXPECT_EQ(window->GetStyle(), WS_OVERLAPPEDWINDOW);
}

TEST_F(EngineFixture, RandomSeedComesFromTheSettingsOrTheTimeOfDay)
{
    // The fields follow the Windows SYSTEMTIME order, where the day of the week comes before the
    // day. The time of day is therefore 9:05:07 and 250 milliseconds.
    m_clock.SetLocalTime({2026, 12, 1, 14, 9, 5, 7, 250});
    const struct
    {
        std::string config;
        // Without a configured seed the engine takes the milliseconds since midnight: 32400000 +
        // 300000 + 7000 + 250 = 32707250.
        std::uint32_t seed;
    } cases[] = {
        {Config(R"(width="64" height="64")", R"(<Debug><Random seed="42"/></Debug>)"), 42u},
        {Config(R"(width="64" height="64")"), 9u * 3600000u + 5u * 60000u + 7u * 1000u + 250u},
    };
    for (const auto& c : cases)
    {
        Start(c.config);
        std::vector<std::int32_t> drawn;
        for (int draw = 0; draw < 4; ++draw)
            drawn.push_back(g_randomGenerator->GetInt(0, 1000000));
        Stop();
        // Seeding the generator again replays its sequence from the start. The values match only
        // if nothing drew a number between the engine's seeding and the first draw above, so
        // managers and applications that draw during start-up would break this test.
        g_randomGenerator->SetSeed(c.seed);
        for (const std::int32_t value : drawn)
            EXPECT_EQ(g_randomGenerator->GetInt(0, 1000000), value);
    }
}

TEST_F(EngineFixture, ARunsOwnSettingsOverrideTheConfigurationKeyByKey)
{
    // What "--settings=FILE" loads before the engine starts (the text is read in place).
    static char runSettings[] = "<Config><Debug><Random seed=\"7\"/></Debug></Config>";
    File file;
    // The length leaves out the terminating zero, which is not part of the XML text.
    ASSERT_TRUE(file.OpenMemory(runSettings, sizeof(runSettings) - 1, false));
    ASSERT_TRUE(Settings::Instance()->LoadOverride(file));
    Start(Config(R"(width="64" height="64")", R"(<Debug><Random seed="42"/></Debug>)"));
    EXPECT_EQ(Settings::Instance()->GetInt("Vantorel/Windows/BackBuffer/width"), 64) << "kept from the configuration";
    // Both sources name a seed, 42 in the configuration and 7 in the override. The replay below
    // shows that 7 won, while the width, which the override does not mention, stayed at 64.
    const std::int32_t drawn = g_randomGenerator->GetInt(0, 1000000);
    Stop();
    g_randomGenerator->SetSeed(7);
    EXPECT_EQ(g_randomGenerator->GetInt(0, 1000000), drawn);
}

TEST_F(EngineFixture, FrameTimeIsMeasuredPerFrameAndClampedToATenthOfASecond)
{
    Start(kFullScreen);
    // Frame 1 takes 0.25 s, frame 2 0.05 s; a message arrives during frame 3 and is handled in a pass of
    // its own; frame 5 ends the run.
    m_application->onUpdate = [this](std::int32_t frame) {
        if (frame == 1)
            m_clock.AdvanceMilliseconds(250);
        if (frame == 2)
            m_clock.AdvanceMilliseconds(50);
        if (frame == 3)
        {
            // Neither message ends the run: frame 4 still updates, and the focus message behind
            // WM_QUIT still arrives.
            PostMessageA(m_engine->GetRenderWindow(), WM_QUIT);
            PostMessageA(m_engine->GetRenderWindow(), WM_SETFOCUS);
        }
        if (frame == 4)
            m_application->wantsQuit = true;
    };
    // TimeInfo is shared by the whole process, so its frame count must start from zero for the
    // comparison with this run's four frames.
    TimeInfo::GetInstance()->ResetTotal();
    m_engine->Run();

    EXPECT_EQ(m_engine->GetFrameCount(), 4u);
    EXPECT_TRUE(m_engine->IsFocused()) << "the message was dispatched";
    ASSERT_EQ(m_application->updateTimes.size(), 4u);
    // An update receives the length of the frame before it. The first has none to measure and gets
    // a constant, the second gets 0.25 s cut to 0.1 s, and the third gets 0.05 s unchanged.
    EXPECT_EQ(m_application->updateTimes[0], Engine::FIRST_FRAME_TIME);
    EXPECT_EQ(m_application->updateTimes[1], 0.1f);
    EXPECT_FLOAT_EQ(m_application->updateTimes[2], 0.05f);
    EXPECT_EQ(m_application->updateTimes[3], 0.0f) << "the message pass counts no time";
    EXPECT_EQ(TimeInfo::GetInstance()->GetFrameCount(), 4u);
    EXPECT_FALSE(m_engine->IsRunning());
}

TEST_F(EngineFixture, TheRawFrameTimeGoesToTimeInfo)
{
    Start(kFullScreen);
    m_application->onUpdate = [this](std::int32_t frame) {
        if (frame == 1)
            m_clock.AdvanceMilliseconds(250);
        if (frame == 2)
        {
            // Both steps are already set when the application updates: the clamped one for game
            // time and the measured one beside it.
            EXPECT_EQ(TimeInfo::GetInstance()->GetStep(), 0.1f);
            EXPECT_FLOAT_EQ(TimeInfo::GetInstance()->GetRawStep(), 0.25f);
            m_application->wantsQuit = true;
        }
    };
    m_engine->Run();
}

TEST_F(EngineFixture, DestroyingTheRenderWindowEndsTheLoopAfterThePass)
{
    Start(kFullScreen);
    m_application->onUpdate = [this](std::int32_t frame) {
        // The application does not ask to quit here, so the closed window alone ends the loop. The
        // message is handled after frame 2, and no third update follows.
        if (frame == 2)
            PostMessageA(m_engine->GetRenderWindow(), WM_CLOSE);
    };
    m_engine->Run();
    EXPECT_EQ(m_engine->GetFrameCount(), 2u);
    EXPECT_TRUE(m_engine->IsQuitting());
    EXPECT_TRUE(m_engine->GetRenderWindow()->IsDestroyed());
}

TEST_F(EngineFixture, ALostDeviceSkipsRenderingButStillUpdates)
{
    Start(kFullScreen);
    m_application->onUpdate = [this](std::int32_t frame) {
        // The state is set during the update, before the same frame decides whether to render.
        // Frame 2 thus loses its BeginRender, and frame 3 finds the device restored.
        D3D9StandIn::SetDeviceState(frame == 2 ? D3D9StandIn::DeviceState::Lost : D3D9StandIn::DeviceState::Ok);
        m_application->wantsQuit = frame == 3;
    };
    D3D9StandIn::GetCallLog().Clear();
    m_engine->Run();
    // No "Render" entry appears because no camera view is set up, so BeginRender is what marks a
    // rendered frame.
    EXPECT_THAT(m_application->calls,
                ElementsAre("Init", "Update", "BeginRender", "Update", "Update", "BeginRender"));
    EXPECT_EQ(D3D9StandIn::GetCallLog().GetCalls("IDirect3DSwapChain9::Present").size(), 2u);
}

TEST_F(EngineFixture, TheBackBufferIsClearedOnceWithTheDevicesClearColourBeforeTheLoop)
{
    Start(kFullScreen);
    RenderDevice& device = *RenderDevice::GetInstance();
    EXPECT_EQ(device.GetClearColour(), 0x000000FFu) << "opaque black until set";
    device.SetClearColour(0x336699FFu);
    m_application->onUpdate = [this](std::int32_t) { m_application->wantsQuit = true; };
    D3D9StandIn::GetCallLog().Clear();
    m_engine->Run();
    // Puts back the value checked at the top, so that the test's colour does not stay behind in
    // the shared device.
    device.SetClearColour(0x000000FFu);

    // The device's colour holds alpha in its lowest byte, while Direct3D wants it in the highest,
    // so 0x336699FF becomes 0xFF336699. Flags 7 are target, depth and stencil together, and a
    // count of 0 with no rectangles clears the whole surface.
    EXPECT_THAT(D3D9StandIn::GetCallLog().GetCalls("IDirect3DDevice9::Clear"),
                ElementsAre("IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF336699, 1, 0)"));
}

TEST_F(EngineFixture, EachViewRendersAfterThePresentOfThePreviousFrame)
{
    Start(kFullScreen);
    CameraStack& cameras = *CameraStack::GetInstance();
    // Render is called once for each view, so two views give two calls per frame.
    cameras.SetViewCount(2);
    std::vector<std::size_t> presentsBeforeRender;
    m_application->onUpdate = [this](std::int32_t frame) { m_application->wantsQuit = frame == 2; };
    m_application->onRender = [&presentsBeforeRender] {
        presentsBeforeRender.push_back(D3D9StandIn::GetCallLog().GetCalls("IDirect3DSwapChain9::Present").size());
    };
    D3D9StandIn::GetCallLog().Clear();
    m_engine->Run();
    // Other tests list the application's calls without "Render" and rely on there being no views.
    cameras.SetViewCount(0);

    EXPECT_THAT(m_application->calls, ElementsAre("Init", "Update", "BeginRender", "Render", "Render", "Update",
                                                  "BeginRender", "Render", "Render"));
    EXPECT_EQ(cameras.GetCurrentViewIndex(), 1u);
    // Both views of a frame see the same count: one present before the first frame's views and two
    // before the second's.
    EXPECT_THAT(presentsBeforeRender, ElementsAre(1u, 1u, 2u, 2u));
}

TEST_F(EngineFixture, WindowMessagesFollowTheEngineFlags)
{
    Start(kFullScreen);
    Window* window = m_engine->GetRenderWindow();

    // The counter covers the whole process, so the test compares with its value at this point and
    // not with zero.
    const std::uint32_t cursorCalls = GetSetCursorCallCount();
    SendMessageA(window, WM_SETCURSOR, 0, 0);
    EXPECT_EQ(GetSetCursorCallCount(), cursorCalls);
    m_engine->SetShowCursor(false);
    SendMessageA(window, WM_SETCURSOR, 0, 0);
    EXPECT_EQ(GetSetCursorCallCount(), cursorCalls + 1);
    EXPECT_EQ(GetCursor(), nullptr);

    SendMessageA(window, WM_SYSKEYDOWN, 0, 0);
    m_engine->SetAllowSystemKeys(false);
    SendMessageA(window, WM_SYSKEYDOWN, 0, 0);
    SendMessageA(window, WM_SYSKEYUP, 0, 0);
    SendMessageA(window, WM_PAINT, 0, 0);
    SendMessageA(window, WM_MOUSEWHEEL, 0, 0);
    // The cursor message goes on to default handling whether or not the cursor is hidden. Of the
    // system keys only the press sent while they were allowed gets there, and the paint and wheel
    // messages do not.
    EXPECT_THAT(window->GetDefaultHandledMessages(), ElementsAre(WM_SETCURSOR, WM_SETCURSOR, WM_SYSKEYDOWN));
    EXPECT_EQ(window->GetValidationCount(), 0) << "painting is validated only while the loop runs";
}

TEST_F(EngineFixture, DroppedFilesReachEveryListenerAsOneList)
{
    Start(kFullScreen);
    std::vector<std::vector<String>> received;
    for (int listener = 0; listener < 2; ++listener)
        m_engine->AddFileDropListener([&received](const std::vector<String>& paths) { received.push_back(paths); });
    ASSERT_TRUE(DropFilesOnWindow(m_engine->GetRenderWindow(), {"/a/one.png", "/b/two.xml", "/c/three.gr2"}));
    m_application->onUpdate = [this](std::int32_t) { m_application->wantsQuit = true; };
    m_engine->Run();

    // Two calls, one per listener, each with all three paths. One call per file would have given
    // six.
    ASSERT_EQ(received.size(), 2u);
    for (const std::vector<String>& paths : received)
    {
        ASSERT_EQ(paths.size(), 3u);
        EXPECT_STREQ(paths[0].GetCString(), "/a/one.png");
        EXPECT_STREQ(paths[2].GetCString(), "/c/three.gr2");
    }
    EXPECT_EQ(GetOpenDropCount(), 0);
}

TEST_F(EngineFixture, TheCursorManagerLoadsItsPicturesAsTextures)
{
    const TemporaryFolder folder;
    Image picture;
    ASSERT_TRUE(picture.Create(4, 4, 32));
    // Every pixel has the same colour, so the check below does not depend on which way up the file
    // stores its rows.
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 4; ++x)
            picture.SetColor(x, y, Color32(0xFF, 0x80, 0x00, 0xFF));
    const String path((folder.Path() / "arrow.tga").c_str());
    ASSERT_TRUE(ImageWriterManager::GetInstance()->WriteImage(path, picture));
    ResetCursorState();
    Start(kWindowed);

    MouseCursor* cursor = MouseCursor::GetInstance();
    cursor->AddCursor("arrow", path, 2.0f, 3.0f);
    cursor->SetCurrentCursor("arrow");
    cursor->Update(0.016f);

    const HCURSOR shown = GetCursor();
    ASSERT_NE(shown, nullptr) << "a Windows cursor built from the picture";
    // The picture's red 0xFF, green 0x80 and blue 0x00 read back as 0xFF8000, without the alpha.
    EXPECT_EQ(shown->GetColor().GetPixel(3, 3), 0xFF8000u);
    EXPECT_EQ(shown->GetHotspotY(), 3u);
    Stop();
    // The shown cursor is process-wide state, and later tests that ask for it must not find this
    // one.
    ResetCursorState();
}

TEST(EngineOutOfMemoryTest, LetsTheRequestFailWithoutALogLine)
{
    CapturedLog log;
    int heap = 3;
    // Called without an engine, so the handler must not rely on one. Returning 0 means that the
    // allocation is not tried again.
    EXPECT_EQ(Engine::OnOutOfMemory(4096, &heap), 0);
    EXPECT_EQ(heap, 3);
    EXPECT_THAT(log.Messages(), IsEmpty());
}
} // namespace
