#include "app/GameApplication.h"

#include "app/Cheats.h"
#include "app/Engine.h"
#include "app/GameOstrix.h"
#include "app/Launcher.h"
#include "app/services/AnimationServices.h"
#include "app/services/AudioServices.h"
#include "app/services/FlashServices.h"
#include "app/services/GameFlowServices.h"
#include "app/services/MiniGameServices.h"
#include "app/services/SceneServices.h"
#include "app/services/ServiceSlot.h"
#include "app/services/WorldServices.h"
#include "app/ScreenLayout.h"
#include "app/gamestates/GameStateParameters.h"
#include "data/serialization/CastManager.h"
#include "data/xml/Settings.h"
#include "data/xml/TextManager.h"
#include "foundation/core/AsyncTaskDispatcher.h"
#include "foundation/core/WorkerThread.h"
#include "foundation/diagnostics/Environment.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/FormatString.h"
#include "input/InputController.h"
#include "input/feedback/ForceFeedback.h"
#include "input/gestures/InputUtil.h"
#include "input/mappers/InputMapperGame.h"
#include "platform/windows/Clock.h"
#include "platform/windows/ThreadApi.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/ViewPort.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace
{
std::atomic<GameApplication*> g_application{nullptr};

constexpr const char* kConfigTemplate =
    "<Config><Vantorel><Windows><BackBuffer width=\"%d\" height=\"%d\" refreshRate=\"%d\" fullScreen=\"true\" "
    "vSync=\"true\" format=\"R8G8B8A8\" antiAliasing=\"none\"/></Windows></Vantorel><Common><GameState "
    "name=\"StartupState\"/></Common></Config>";
constexpr const char* kStartStateSection = "Common/GameState";
constexpr std::uint32_t kClearAll = 7;
constexpr std::uint32_t kStartupStackSize = 0x10000;
constexpr std::int32_t kSoundDriverKind = 1;
constexpr float kChannelVolumes[] = {0.8f, 0.8f, 0.5f, 0.8f};
constexpr float kBackgroundAspectRatio = 16.0f / 9.0f;

void ClearBackBuffer()
{
    DeviceLock lock;
    RenderDevice& device = *RenderDevice::GetInstance();
    RenderBuffer backBuffer(*device.GetContext());
    device.Clear(kClearAll, Engine::CLEAR_COLOUR, 1.0f, 0);
}

std::vector<std::pair<String, String>> ReadStartStateAttributes()
{
    std::vector<std::pair<String, String>> attributes;
    Settings::Instance()->GetAttributes(kStartStateSection, attributes);
    return attributes;
}
} // namespace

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
    if (m_configXml.empty())
    {
        char text[512];
        FormatString(text, sizeof(text), kConfigTemplate, g_chosenDisplayMode.width, g_chosenDisplayMode.height,
                     g_chosenDisplayMode.refreshRate);
        m_configXml = text;
    }
    return m_configXml.c_str();
}

void GameApplication::Init(Engine* engine)
{
    const Environment& environment = *Singleton<Environment>::GetInstance();
    Log("GameApplication: Init start");
    Log("Built On:       %s\n", environment.GetBuildMachine().GetCString());
    Log("Build Date:     %s\n", environment.GetBuildTime().GetCString());
    Log("Source Version: %s\n", environment.GetSourceVersion().GetCString());

    m_engine = engine;
    engine->SetShowCursor(false);
    engine->SetAllowSystemKeys(false);

    m_taskDispatcher = new AsyncTaskDispatcher(-1);
    ServiceSlot<AnimationServices>::Get().SetTaskDispatcher(m_taskDispatcher);

    {
        WorkerThread startup(0, kStartupStackSize, 1, "Startup");
        startup.Start(WorkerJob(this, &GameApplication::RunStartup), engine);
        ClearBackBuffer();
        while (!startup.IsIdle())
            Sleep(1);
    }
    {
        DeviceLock lock;
        m_viewPort->Apply();
    }

    Log("GameApplication: Initializing SoundEngine");
    AudioServices& audio = ServiceSlot<AudioServices>::Get();
    audio.InitializeSoundEngine(kSoundDriverKind, 1);
    for (std::int32_t channel = 1; channel <= 3; ++channel)
        audio.CreateChannel(channel);
    for (std::int32_t channel = 0; channel <= 3; ++channel)
        audio.SetChannelVolume(channel, kChannelVolumes[channel]);
    audio.SetDriverValues(1.0f, 0.0f);

    m_initAsync.Call(AsyncCall(this, &GameApplication::RunInitAsync), nullptr);
    Log("Starting into %s\n", START_STATE);

    // The start state is always the same; the settings only give its parameters.
    auto* parameters = new GameStateParameters(START_STATE);
    Log("Starting gamestate %s\n", parameters->GetStateName().GetCString());
    for (const std::pair<String, String>& attribute : ReadStartStateAttributes())
        parameters->SetString(attribute.first, attribute.second);
    m_stack.QueuePush(parameters);

    ServiceSlot<FlashServices>::Get().SwitchLoadingScreenOff();
}

void GameApplication::RunStartup(void*)
{
    m_mutex.Lock();
    Log("GameApplication: Initializing CastManager");
    CastManager::SetInstance(new CastManager());
    m_ostrix = new GameOstrix();
    GameOstrix::SetInstance(m_ostrix);

    Log("GameApplication: Initializing Cheats");
    Cheats::ReadEntries(*Settings::Instance());
    m_environment.Initialize();
    ScreenLayout::Initialize();

    Log("GameApplication: Registering game input mapper");
    InputController::GetInstance()->RegisterInputMapper("game", new InputMapperGame(m_pointerLayout));
    InputUtil::GetInstance();
    Log("GameApplication: Adding default renderer");
    ImmediateRenderer::SetCurrent(&m_renderer);
    const RenderContext& context = *RenderDevice::GetInstance()->GetContext();
    m_camera = new OrthogonalCamera(static_cast<float>(context.GetWidth()), static_cast<float>(context.GetHeight()));
    CameraStack& cameras = *CameraStack::GetInstance();
    cameras.SetViewCount(1);
    m_viewPort = new ViewPort(0, 0, static_cast<std::uint32_t>(context.GetWidth()),
                              static_cast<std::uint32_t>(context.GetHeight()), 0.0f, 1.0f);
    m_view = new CameraView{nullptr, m_camera, m_viewPort};
    cameras.SetView(0, m_view);
    m_stack.SetDefaultCamera(m_camera);

    Log("GameApplication: Registering render states groups");
    SceneServices& scene = ServiceSlot<SceneServices>::Get();
    if (GameStateCameras* stateCameras = scene.GetGameStateCameras())
        m_stack.SetCameras(stateCameras);
    scene.RegisterRenderStatesGroups();
    m_mutex.Unlock();

    scene.InitializeCameraManager();
    scene.LoadCameraSkeleton();
    scene.LoadMaterialDefinitions("[MP]");
    FlashServices& flash = ServiceSlot<FlashServices>::Get();
    flash.InitializeBackground(kBackgroundAspectRatio);
    flash.LoadLoadingScreen("[CP]/Gui/LoadingScreen/ZMK3Logo.tga", "[CP]/Gui/LoadingScreen/LoadingRing.png");
    ServiceSlot<MiniGameServices>::Get().CreateAssetLoader();
}

void GameApplication::RunInitAsync(void*)
{
    ForceFeedback::GetInstance()->LoadConfigs();
    for (const std::pair<String, String>& attribute : ReadStartStateAttributes())
        Log("%s: %s", attribute.first.GetCString(), attribute.second.GetCString());

    Singleton<TextManager>::GetInstance()->LoadTextFile("[PP]/Common/Text/german.csv", "", true);

    AudioServices& audio = ServiceSlot<AudioServices>::Get();
    audio.CreateMusicManager("[PP]/Common/Audio/Music/Music.csv");
    audio.CreateInterfaceSounds();

    FlashServices& flash = ServiceSlot<FlashServices>::Get();
    flash.CreateHeap();
    flash.InitializePlayer();
    audio.StartVoiceApparatus();
    ServiceSlot<SceneServices>::Get().RegisterRenderStatesGroups();

    m_popup = flash.CreatePopupBox();
    m_stack.SetPopup(m_popup);
    ServiceSlot<MiniGameServices>::Get().LoadMiniGames("[PP]/Common/MiniGames");
    GameFlowServices& gameFlow = ServiceSlot<GameFlowServices>::Get();
    gameFlow.LoadSaveGame();
    gameFlow.PreloadPauseMenu();
    gameFlow.CreateUnlockables();
    Log("GameApplication: Init end");
}

void GameApplication::Update(float dt)
{
    if (m_paused)
        dt = 0.0f;
    FlashServices& flash = ServiceSlot<FlashServices>::Get();
    if (!m_initialised)
    {
        m_stack.ProcessCommands(dt);
        m_stack.Update(dt);
        m_camera->Update(dt);
        if (m_initAsync.IsIdle())
            m_initialised = true;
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
    PushCamera(m_camera);
    flash.DrawHotspotDebugShapes();
    PopCamera();
    // The loading screen lies above the Flash layer, except while the message popup shows.
    const bool popupVisible = m_stack.IsPopupVisible();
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
    const auto found = std::find(m_windowResizeListeners.begin(), m_windowResizeListeners.end(), listener);
    if (found != m_windowResizeListeners.end())
        m_windowResizeListeners.erase(found);
}

void GameApplication::Exit()
{
    // The asynchronous phase creates what the exit deletes: a quit that comes early waits for it.
    while (!m_initAsync.IsIdle())
        Sleep(1);
    m_mutex.Lock();
    Log("GameApplication: Exit start");
    MiniGameServices& miniGames = ServiceSlot<MiniGameServices>::Get();
    GameFlowServices& gameFlow = ServiceSlot<GameFlowServices>::Get();
    SceneServices& scene = ServiceSlot<SceneServices>::Get();
    FlashServices& flash = ServiceSlot<FlashServices>::Get();
    AudioServices& audio = ServiceSlot<AudioServices>::Get();
    miniGames.UnloadMiniGames();
    gameFlow.DeleteUnlockables();
    scene.ShutdownCameraManager();
    scene.ReleaseCameraSkeleton();
    gameFlow.ReleasePauseMenu();

    m_stack.SetPopup(nullptr);
    flash.DeletePopupBox(m_popup);
    m_popup = nullptr;
    m_stack.PopAllNow();
    ServiceSlot<WorldServices>::Get().ClearStage();

    CastManager* castManager = CastManager::GetInstance();
    castManager->RemoveCast(String("Characters"));
    castManager->RemoveCast(String("MetaData"));
    audio.ShutdownVoiceApparatus();
    ServiceSlot<WorldServices>::Get().ShutdownGameComponents();

    Log("GameApplication: Deinitializing CastManager");
    GameOstrix::SetInstance(nullptr);
    delete m_ostrix;
    m_ostrix = nullptr;
    CastManager::SetInstance(nullptr);
    delete castManager;

    Log("GameApplication: Unregistering render states groups");
    scene.UnregisterRenderStatesGroups();
    flash.ReleaseLoadingScreen();
    flash.ReleaseBackground();
    audio.DeleteMusicManager();
    audio.DeleteInterfaceSounds();
    scene.DeleteMaterialDefinitions();
    flash.ShutdownPlayer();
    flash.DestroyHeap();
    ForceFeedback::GetInstance()->ReleaseConfigs();

    Log("GameApplication: Deleting task dispatcher");
    ServiceSlot<AnimationServices>::Get().SetTaskDispatcher(nullptr);
    delete m_taskDispatcher;
    m_taskDispatcher = nullptr;

    Log("GameApplication: Deleting default renderer");
    ImmediateRenderer::SetCurrent(nullptr);
    CameraStack& cameras = *CameraStack::GetInstance();
    cameras.SetView(0, nullptr);
    cameras.SetViewCount(0);
    delete m_view;
    m_view = nullptr;
    delete m_camera;
    m_camera = nullptr;
    delete m_viewPort;
    m_viewPort = nullptr;

    Log("GameApplication: Unregistering game input mapper");
    InputController::GetInstance()->UnregisterInputMapper("game");
    miniGames.DeleteAssetLoader();
    Cheats* cheats = Cheats::GetInstance();
    Cheats::SetInstance(nullptr);
    delete cheats;

    Log("GameApplication: Deinitializing SoundEngine");
    audio.ReleaseChannel(1);
    audio.ReleaseChannel(2);
    audio.ShutdownSoundEngine();
    m_environment.Shutdown();
    gameFlow.DiscardSaveGame();
    Log("GameApplication: Exit end");
    m_mutex.Unlock();
}
