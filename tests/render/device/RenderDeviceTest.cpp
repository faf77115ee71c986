/*
 * Checks RenderDevice from opening to destruction: how settings become present parameters, the
 * second attempt with software vertex processing, the fatal exits, and what clears, scenes,
 * presents and mode lists ask of Direct3D. Tests of a single operation open the device and clear
 * the recorded calls first, so that just the calls of that operation are compared. Opening also
 * sets up the shader material binding registry and the render state stack, and closing has to take
 * both back along with the Direct3D objects.
 */
#include "foundation/text/String.h"
#include "platform/d3d9/Direct3DSwapChain9.h"
#include "render/device/ClientArea.h"
#include "render/device/DisplayConfiguration.h"
#include "render/device/RenderContext.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>

#include <thread>

using ::testing::ElementsAre;
using ::testing::ExitedWithCode;
using RenderDeviceTest = DeviceFixture;

TEST_F(RenderDeviceTest, OpensTheDeviceWithPresentationParametersFromTheConfiguration)
{
    struct Case
    {
        bool fullScreen;
        bool vSync;
        const char* antiAliasing;
        std::uint32_t expectedWindowed;
        std::uint32_t expectedRefreshRate;
        std::uint32_t expectedInterval;
        D3DMULTISAMPLE_TYPE expectedMultisample;
    };
    // All cases set a refresh rate of 75, but a windowed device must ask for 0. "16X" is not taken
    // up and gives no multisampling, while "4x" gives 4 samples.
    const Case cases[] = {
        {false, false, "none", 1, 0, D3DPRESENT_INTERVAL_IMMEDIATE, D3DMULTISAMPLE_NONE},
        {true, true, "4x", 0, 75, D3DPRESENT_INTERVAL_ONE, D3DMULTISAMPLE_4_SAMPLES},
        {true, false, "16X", 0, 75, 0x80000000u, D3DMULTISAMPLE_NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.antiAliasing);
        D3D9StandIn::Restore();
        CloseDevice();
        // Each case gets its own RenderDevice, and the old one is closed before the new one
        // becomes the instance. The recorded calls therefore hold a single CreateDevice per case.
        m_device = std::make_unique<RenderDevice>();
        RenderDevice::SetInstance(m_device.get());
        RenderDevice& device = *m_device;
        DisplayConfiguration configuration;
        configuration.width = 800;
        configuration.height = 600;
        configuration.format = "R8G8B8A8";
        configuration.antiAliasing = c.antiAliasing;
        configuration.vSync = c.vSync;
        configuration.fullScreen = c.fullScreen;
        DisplaySettings settings = MakeDisplaySettings(configuration, &m_window);
        settings.refreshRate = 75;
        device.CreateDevice(settings, GetDriverKind(configuration));

        const D3DPRESENT_PARAMETERS parameters = device.GetDevice()->GetPresentParameters();
        EXPECT_EQ(parameters.BackBufferWidth, 800u);
        EXPECT_EQ(parameters.BackBufferHeight, 600u);
        EXPECT_EQ(parameters.BackBufferFormat, D3DFMT_A8R8G8B8);
        EXPECT_EQ(parameters.BackBufferCount, 1u);
        EXPECT_EQ(parameters.MultiSampleType, c.expectedMultisample);
        EXPECT_EQ(parameters.MultiSampleQuality, 0u);
        EXPECT_EQ(parameters.SwapEffect, D3DSWAPEFFECT_DISCARD);
        // With no device window given, Direct3D 9 presents to the focus window, which is checked
        // below.
        EXPECT_EQ(parameters.hDeviceWindow, nullptr);
        EXPECT_EQ(static_cast<std::uint32_t>(parameters.Windowed), c.expectedWindowed);
        EXPECT_EQ(parameters.EnableAutoDepthStencil, 1);
        EXPECT_EQ(parameters.AutoDepthStencilFormat, D3DFMT_D24S8);
        EXPECT_EQ(parameters.Flags, 0u);
        EXPECT_EQ(parameters.FullScreen_RefreshRateInHz, c.expectedRefreshRate);
        EXPECT_EQ(parameters.PresentationInterval, c.expectedInterval);
        EXPECT_EQ(device.GetDevice()->GetFocusWindow(), &m_window);
        // 0x44 joins hardware vertex processing (0x40) and multithreaded use (0x04).
        EXPECT_THAT(Calls("IDirect3D9::CreateDevice"), ElementsAre("IDirect3D9::CreateDevice(0, 1, window, 0x00000044)"));
    }
}

TEST_F(RenderDeviceTest, DriverTypeIsReadWithoutRegardToCase)
{
    // The whole text has to match apart from case: "null " with a trailing space falls back to 0,
    // as do "hal" and the empty text.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"null", 2}, {"NULL", 2}, {"Null", 2}, {"MultiThreaded", 1}, {"hal", 0}, {"", 0}, {"null ", 0},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(RenderDevice::ParseDriverType(text), kind) << text;

    DisplayConfiguration configuration;
    configuration.driverType = "null";
    // The text "null" is already set here, but it does not count until hasDriverType is true.
    EXPECT_EQ(GetDriverKind(configuration), 0) << "an absent key gives kind 0";
    configuration.hasDriverType = true;
    EXPECT_EQ(GetDriverKind(configuration), 2);
}

TEST_F(RenderDeviceTest, RetriesWithSoftwareVertexProcessingOnce)
{
    // Refuses just the first attempt, so the second one gets through.
    D3D9StandIn::RefuseDeviceCreation(1);
    Open();
    EXPECT_NE(Device().GetDevice(), nullptr);
    // The retry swaps the hardware bit 0x40 for the software bit 0x20 and keeps 0x04, which turns
    // 0x44 into 0x24.
    EXPECT_EQ(Direct3DDevice().GetBehaviorFlags(), D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
    EXPECT_THAT(Calls("IDirect3D9::CreateDevice"), ElementsAre("IDirect3D9::CreateDevice(0, 1, window, 0x00000044)",
                                                              "IDirect3D9::CreateDevice(0, 1, window, 0x00000024)"));
}

TEST_F(RenderDeviceTest, MissingInterfaceOrDeviceIsFatal)
{
    // EXPECT_EXIT runs its statement in a child process, so the refusals set up inside it do not
    // carry over to the checks that follow.
    EXPECT_EXIT(
        {
            D3D9StandIn::RefuseDeviceCreation(2);
            Open();
        },
        ExitedWithCode(226), "could not create the Direct3D 9 device");
    EXPECT_EXIT(
        {
            D3D9StandIn::SetRuntimeInstalled(false);
            Open();
        },
        ExitedWithCode(226), "Couldn't create Direct3D 9 interface!");
    // Kinds 1 and 2 create no interface.
    EXPECT_EXIT(Device().CreateDevice(WindowedSettings(), 1), ExitedWithCode(226), "Couldn't create Direct3D 9 interface!");
    EXPECT_EXIT(Device().CreateDevice(WindowedSettings(), 2), ExitedWithCode(226), "Couldn't create Direct3D 9 interface!");
}

TEST_F(RenderDeviceTest, ClearHandsTheDeviceAlphaInTheTopByte)
{
    Open();
    ClearCalls();
    // The colour comes in with alpha in its lowest byte. Moving that byte to the top and the
    // others down by 8 bits turns 0xFF0000FF into 0xFFFF0000, and 0x11223344 into 0x44112233. The
    // three flags add up to 7.
    Device().Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF0000FFu, 1.0f, 0);
    Device().Clear(D3DCLEAR_TARGET, 0x11223344u, 0.5f, 7);
    EXPECT_THAT(Calls("IDirect3DDevice9::Clear"), ElementsAre("IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFFFF0000, 1, 0)",
                                                             "IDirect3DDevice9::Clear(0, null, 0x00000001, 0x44112233, 0.5, 7)"));
}

TEST_F(RenderDeviceTest, ScenesArePassedToTheDevice)
{
    Open();
    ClearCalls();
    Device().BeginScene();
    // RenderDevice and the Direct3D device each answer for themselves whether a scene is open, and
    // the two must agree.
    EXPECT_TRUE(Device().IsInScene());
    EXPECT_TRUE(Direct3DDevice().IsInScene());
    Device().EndScene();
    EXPECT_FALSE(Device().IsInScene());
    EXPECT_FALSE(Direct3DDevice().IsInScene());
    EXPECT_THAT(Calls("IDirect3DDevice9::"), ElementsAre("IDirect3DDevice9::BeginScene()", "IDirect3DDevice9::EndScene()"));
}

TEST_F(RenderDeviceTest, BackBufferContextPresentsThroughTheSwapChain)
{
    Open();
    ClearCalls();
    Device().GetContext()->Present();
    // The null rectangles, window and region mean that the whole back buffer goes to the swap
    // chain's own window.
    EXPECT_THAT(Calls("IDirect3DSwapChain9::Present"),
                ElementsAre("IDirect3DSwapChain9::Present(null, null, null, null, 0x00000000)"));
    EXPECT_EQ(Device().GetContext()->GetSwapChain()->GetPresentCount(), 1u);
}

TEST_F(RenderDeviceTest, LockIsReentrantAndSharedWithOtherThreads)
{
    Open();
    Device().Lock();
    // With a lock that is not reentrant, this second call on the same thread would wait for
    // itself. Each Lock needs its own Unlock before another thread can get in.
    Device().Lock();
    Device().Unlock();
    Device().Unlock();
    bool taken = false;
    std::thread other([&] {
        Device().Lock();
        taken = true;
        Device().Unlock();
    });
    // The join puts the write of taken before the read below. Were the lock still held by this
    // thread, the join would not return.
    other.join();
    EXPECT_TRUE(taken);
}

TEST_F(RenderDeviceTest, ClientAreaFollowsTheWindow)
{
    Open();
    const ClientArea& area = *Device().GetClientArea();
    EXPECT_EQ(area.GetWindow(), &m_window);
    EXPECT_EQ(area.GetWidth(), 640);
    EXPECT_EQ(area.GetHeight(), 480);
    const ClientArea withoutWindow(nullptr); // no client rectangle to read
    EXPECT_EQ(withoutWindow.GetWidth(), 0);
    EXPECT_EQ(withoutWindow.GetHeight(), 0);
}

TEST_F(RenderDeviceTest, DisplayModesOfTheDesktopFormatAreListed)
{
    // The middle mode has another format than the desktop's and is left out, so 1280 x 720 moves
    // up to index 1.
    D3D9StandIn::SetDisplayModes({{640, 480, 60, D3DFMT_X8R8G8B8},
                                  {1024, 768, 60, D3DFMT_A8R8G8B8},
                                  {1280, 720, 75, D3DFMT_X8R8G8B8}});
    // No device is open yet, so the listing has to create an interface of its own and release it
    // again.
    Device().EnumerateDisplayModes();
    ASSERT_EQ(Device().GetDisplayModes().size(), 2u);
    EXPECT_EQ(Device().GetDisplayModes()[1].width, 1280u);
    EXPECT_EQ(Device().GetDisplayModes()[1].height, 720u);
    EXPECT_EQ(Device().GetDisplayModes()[1].refreshRate, 75u);
    EXPECT_EQ(D3D9StandIn::GetLiveObjectCount(), 0) << "the interface made for the list is released";
    EXPECT_EQ(Calls("Direct3DCreate9").size(), 1u);

    // Opening the device lists them again, with the device's interface, which stays.
    D3D9StandIn::SetDisplayModes({{800, 600, 60, D3DFMT_X8R8G8B8}});
    Open();
    // A new listing replaces the old one: one mode, not three.
    ASSERT_EQ(Device().GetDisplayModes().size(), 1u);
    EXPECT_EQ(Device().GetDisplayModes()[0].width, 800u);
    Device().EnumerateDisplayModes();
    // One interface was made for the first listing and one by Open. The listing just before this
    // reuses the device's interface, so it adds neither a creation nor a release.
    EXPECT_EQ(Calls("Direct3DCreate9").size(), 2u);
    EXPECT_EQ(Calls("IDirect3D9::Release").size(), 1u);
}

TEST_F(RenderDeviceTest, DestructionUndoesEverythingCreationMade)
{
    Open();
    EXPECT_NE(ShaderMaterialBindingRegistry::GetInstance(), nullptr);
    // An open device has one base entry for each slot at the bottom of the stack; this is the
    // depth that overrides return to.
    EXPECT_EQ(RenderStateStack::GetDepth(), RenderStateStack::SLOT_COUNT);
    EXPECT_GT(D3D9StandIn::GetLiveObjectCount(), 0);
    CloseDevice();
    EXPECT_EQ(ShaderMaterialBindingRegistry::GetInstance(), nullptr);
    EXPECT_EQ(RenderStateStack::GetDepth(), 0);
    // A count above 0 would mean that an object of the device outlived it.
    EXPECT_EQ(D3D9StandIn::GetLiveObjectCount(), 0);
}
