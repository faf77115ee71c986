/*
 * Advances and draws the game frame by frame. m_initialised splits both paths: until
 * CheckInitAsync sees the asynchronous start-up phase end, Update and Render handle only the state
 * stack, camera, background and loading screen; afterwards the Flash layer, force feedback and
 * audio join in. A quit request passes through the state stack to RequestQuit, which sets the flag
 * behind WantsQuit. Init must have run first, since both paths dereference m_camera.
 */
#include "app/GameApplication.h"

#include "app/Engine.h"
#include "app/Launcher.h"
#include "app/services/AudioServices.h"
#include "app/services/FlashServices.h"
#include "foundation/core/ServiceSlot.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/text/FormatString.h"
#include "input/feedback/ForceFeedback.h"
#include "platform/windows/ThreadApi.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderDevice.h"
#include "render/screen/ScreenLayout.h"

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<GameApplication*> g_application{nullptr};

constexpr const char* kConfigTemplate =
    "<Config><Vantorel><Windows><BackBuffer width=\"%d\" height=\"%d\" refreshRate=\"%d\" fullScreen=\"true\" "
    "vSync=\"true\" format=\"R8G8B8A8\" antiAliasing=\"none\"/></Windows></Vantorel><Common><GameState "
    "name=\"StartupState\"/></Common></Config>";
constexpr std::uint32_t kGameApplicationClearAll = 7;
} // namespace

void GameApplication::ClearBackBuffer()
{
    // Init calls this while the start-up thread is running, so the device is held throughout.
    // Declared first, the lock is released only after backBuffer is destroyed.
    DeviceLock lock;
    RenderDevice& device = *RenderDevice::GetInstance();
    RenderBuffer backBuffer(*device.GetContext());
    device.Clear(kGameApplicationClearAll, device.GetClearColour(), 1.0f, 0);
}

GameApplication::GameApplication() : m_mainThreadId(GetCurrentThreadId())
{
    m_stack.SetQuitHandler(GameStateStack::QuitHandler(this, &GameApplication::RequestQuit));
}

bool GameApplication::RequestQuit()
{
    m_quit = true;
    return true;
}

GameApplication::~GameApplication()
{
    // Another application may have been published since; its pointer must survive this destructor.
    if (g_application.load() == this)
        g_application.store(nullptr);
}

GameApplication* GameApplication::GetInstance()
{
    return g_application.load();
}

void GameApplication::SetInstance(GameApplication* application)
{
    g_application.store(application);
}

const char* GameApplication::GetTitle()
{
    return GameEnvironment::TITLE;
}

const char* GameApplication::GetConfigXml()
{
    // The text is cached, so a display mode chosen after the first call has no effect. The
    // returned pointer refers to m_configXml and is valid no longer than the application.
    if (m_configXml.empty())
    {
        char text[512];
        FormatString(text, sizeof(text), kConfigTemplate, g_chosenDisplayMode.width, g_chosenDisplayMode.height,
                     g_chosenDisplayMode.refreshRate);
        m_configXml = text;
    }
    return m_configXml.c_str();
}

void GameApplication::Update(float dt)
{
    // Zeroing dt instead of returning keeps state commands, music and the start-up check running
    // during a pause.
    if (m_paused)
        dt = 0.0f;
    FlashServices& flash = ServiceSlot<FlashServices>::Get();
    if (!m_initialised)
    {
        m_stack.ProcessCommands(dt);
        m_stack.Update(dt);
        m_camera->Update(dt);
        // Coming last, this leaves the full branch to the next Update, while a Render in between
        // already draws the interface.
        CheckInitAsync();
    }
    else
    {
        m_frameRateCounter.Update();
        ForceFeedback::GetInstance()->Update(dt);
        m_stack.ProcessCommands(dt);
        m_stack.Update(dt);
        m_stack.PrepareRenderAll();
        flash.TickAll(dt);
        m_camera->Update(dt);
        AudioServices& audio = ServiceSlot<AudioServices>::Get();
        audio.UpdateMusic(dt);
        audio.UpdateInterfaceSounds(dt);
    }
    flash.UpdateBackground(dt);
    flash.UpdateLoadingScreen(dt);
}

void GameApplication::CheckInitAsync()
{
    // Polls without waiting, so the loading screen keeps moving.
    if (!m_initAsync.IsIdle())
        return;
    // A phase whose thread ended inside it never finished its steps: the game would go on half started.
    if (!m_initAsync.LastCallReturned())
        ReportFatalError(STARTUP_UNFINISHED);
    m_initialised = true;
}

void GameApplication::Render()
{
    FlashServices& flash = ServiceSlot<FlashServices>::Get();
    flash.DrawBackground();
    ClearBackBuffer();
    m_stack.RenderTop();
    if (m_initialised)
        DrawInterface();
    else
        flash.DrawLoadingScreen();
    ScreenLayout::DrawBars(*m_camera);
}

void GameApplication::DrawInterface()
{
    FlashServices& flash = ServiceSlot<FlashServices>::Get();
    // Each push is popped before Flash draws, so DrawAll does not run under this camera.
    PushCamera(m_camera);
    flash.DrawHotspotDebugShapes();
    PopCamera();
    // The loading screen lies above the Flash layer, except while the message popup shows.
    const bool popupVisible = m_stack.IsPopupVisible();
    // Both tests use the one stored value, so the loading screen is drawn exactly once per call.
    if (popupVisible)
        flash.DrawLoadingScreen();
    flash.DrawAll();
    PushCamera(m_camera);
    flash.DrawHotspotDebugShapes();
    PopCamera();
    if (!popupVisible)
        flash.DrawLoadingScreen();
}

void GameApplication::OnWindowResized(Window* window)
{
    // Iterating over a copy lets a listener add or remove listeners during its call; such changes
    // count from the next resize.
    const std::vector<WindowResizeListener> listeners = m_windowResizeListeners;
    for (const WindowResizeListener& listener : listeners)
        listener(window);
}

void GameApplication::AddWindowResizeListener(const WindowResizeListener& listener)
{
    m_windowResizeListeners.push_back(listener);
}

void GameApplication::RemoveWindowResizeListener(const WindowResizeListener& listener)
{
    // Removes the first match only: a listener added twice must be removed twice, and an unknown
    // one is ignored.
    const auto found = std::find(m_windowResizeListeners.begin(), m_windowResizeListeners.end(), listener);
    if (found != m_windowResizeListeners.end())
        m_windowResizeListeners.erase(found);
}

