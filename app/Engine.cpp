#include "app/Engine.h"

#include "app/VantorelUserApplication.h"
#include "data/files/File.h"
#include "data/files/FileSystem.h"
#include "data/xml/Settings.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Environment.h"
#include "foundation/memory/Memory.h"
#include "foundation/text/FormatString.h"
#include "input/InputController.h"
#include "input/devices/DxInput.h"
#include "input/devices/KeyboardInputDx.h"
#include "input/devices/MouseInputPc.h"
#include "input/devices/TabletInputPc.h"
#include "input/mappers/InputMapperDefault.h"
#include "input/mappers/InputMapperVantorel.h"
#include "platform/windows/Clock.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowDragDrop.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/DisplayConfiguration.h"
#include "render/device/RenderDevice.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/MaterialShaderAssembly.h"
#include "render/shaders/MatrixStack.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
std::atomic<Engine*> g_engine{nullptr};

constexpr const char* kWindowClassName = "Vantorel";
constexpr const char* kChildWindowClassName = "VantorelChildWindow";
constexpr const char* kTabletKey = "Q7Input/Windows/tabletInput";
constexpr const char* kSeedKey = "Debug/Random/seed";
constexpr std::int32_t kMaximumTabletControls = 4;

std::uint32_t MillisecondsOfDay()
{
    SYSTEMTIME time{};
    GetLocalTime(&time);
    return time.hour * 3600000u + time.minute * 60000u + time.second * 1000u + time.milliseconds;
}
} // namespace

Engine::Engine(int argumentCount, const char* const* arguments, VantorelUserApplication* application)
    : m_application(application), m_windowClass(std::make_unique<WindowClassInfo>())
{
    m_fileDropListeners.reserve(4);
    g_engine.store(this);

    RecordStartupStep("arguments");
    Environment& environment = *Singleton<Environment>::GetInstance();
    environment.SetArguments(argumentCount, arguments);

    StartFileSystem();
    StartWindowAndDevice();
    StartInput();
    SeedRandomGenerator();
    StartManagers();

    RecordStartupStep("out-of-memory handler");
    Memory::OutOfMemoryHandler.store(&Engine::OnOutOfMemory);

    RecordStartupStep("application");
    m_application->Init(this);
}

Engine::~Engine()
{
    if (g_engine.load() == this)
        g_engine.store(nullptr);
}

Engine* Engine::GetCurrent()
{
    return g_engine.load();
}

void Engine::RecordStartupStep(const char* step)
{
    m_startupSteps.push_back(step);
}

void Engine::StartFileSystem()
{
    RecordStartupStep("file system and configuration");
    FileSystem& fileSystem = *Singleton<FileSystem>::GetInstance();
    fileSystem.SetEngineActive(true);
    fileSystem.AddShortcut("[PP]", m_application->GetProjectPath());
    fileSystem.AddShortcut("[CP]", "[PP]/Common");
    fileSystem.AddShortcut("[SP]", m_application->GetShaderPath());
    m_application->AddShortcuts();

    // The configuration is read in place: the text lives as long as the program. It is the engine's
    // only settings document; a run's own settings ("--settings=FILE") are loaded as overrides of it.
    const char* configuration = m_application->GetConfigXml();
    File file;
    // A memory file fails to open only when memory for its record ran out; the defaults then stand.
    if (file.OpenMemory(const_cast<char*>(configuration), static_cast<std::uint32_t>(std::strlen(configuration)), false))
        Settings::Instance()->Load(file);
}

void Engine::StartWindowAndDevice()
{
    RecordStartupStep("window and render device");
    RenderDevice::SetInstance(new RenderDevice());

    const DisplayConfiguration configuration = ReadDisplayConfiguration(*Settings::Instance());
    const std::int32_t windowMode = configuration.fullScreen ? 2 : m_application->GetWindowMode();
    m_displaySettings = MakeDisplaySettings(configuration, nullptr);
    CreateWindows(windowMode);
    m_displaySettings.window = m_renderWindow;
    m_displaySettings.refreshRate = ReadRefreshRate(*Settings::Instance());
    SetCurrentWindow(m_renderWindow);

    RenderDevice::GetInstance()->CreateDevice(m_displaySettings, GetDriverKind(configuration));
    MatrixStack::SetInstance(new MatrixStack());
    m_screenCamera = new OrthogonalCamera(static_cast<float>(m_displaySettings.width),
                                          static_cast<float>(m_displaySettings.height));
}

void Engine::CreateWindows(std::int32_t windowMode)
{
    const bool windowed = m_displaySettings.windowed != 0;
    *m_windowClass = WindowClassInfo{};
    m_windowClass->style = CS_CLASSDC | CS_DBLCLKS;
    m_windowClass->background = GetStockObject(GRAY_BRUSH);
    m_windowClass->name = kWindowClassName;
    switch (windowMode)
    {
    case 0:
        m_windowClass->procedure = &Engine::FixedWindowProc;
        break;
    case 1:
        m_windowClass->procedure = &Engine::ResizableWindowProc;
        break;
    case 3:
        m_windowClass->procedure = &Engine::ScrollingHostWindowProc;
        break;
    default:
        m_windowClass->procedure = &Engine::NotifyingWindowProc;
        break;
    }
    RegisterClassExA(m_windowClass.get());

    std::uint32_t style = WS_POPUP;
    RECT outer{0, 0, m_displaySettings.width, m_displaySettings.height};
    if (windowed)
    {
        style = windowMode == 0 ? (WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME) : WS_OVERLAPPEDWINDOW;
        AdjustWindowRect(&outer, style, false);
    }
    m_mainWindow = CreateWindowExA(0, kWindowClassName, "RenderWindow", style, 0, 0, outer.right - outer.left,
                                   outer.bottom - outer.top, GetDesktopWindow(), nullptr, nullptr, nullptr);
    m_renderWindow = m_mainWindow;

    if (windowMode == 3)
    {
        WindowClassInfo childClass = *m_windowClass;
        childClass.background = nullptr;
        childClass.procedure = &Engine::ChildWindowProc;
        childClass.name = kChildWindowClassName;
        RegisterClassExA(&childClass);
        RECT client{};
        GetClientRect(m_mainWindow, &client);
        m_renderWindow = CreateWindowExA(0, kChildWindowClassName, "SpecialRenderWindow", WS_CHILD, 0, 0,
                                         client.right, client.bottom, m_mainWindow, nullptr, nullptr, nullptr);
    }

    DragAcceptFiles(m_renderWindow, true);
    if (m_mainWindow != m_renderWindow)
        ShowWindow(m_mainWindow, SW_SHOW);
    ShowWindow(m_renderWindow, SW_SHOW);
}

void Engine::StartInput()
{
    RecordStartupStep("input");
    DxInput::GetInstance()->Initialize(m_renderWindow, nullptr);
    KeyboardInputDx::GetInstance()->Initialize();
    MouseInputPc::GetInstance()->RegisterWindow(m_renderWindow);

    const Settings& settings = *Settings::Instance();
    if (settings.HasVariable(kTabletKey))
        m_tabletEnabled = settings.GetBool(kTabletKey);
    TabletInputPc& tablet = *TabletInputPc::GetInstance();
    if (m_tabletEnabled && tablet.Load(m_renderWindow, nullptr))
    {
        for (std::int32_t key = 0; key < std::min(kMaximumTabletControls, tablet.GetExpressKeyCount()); ++key)
            tablet.EnableExpressKey(key);
        for (std::int32_t strip = 0; strip < tablet.GetTouchStripCount(); ++strip)
            tablet.EnableTouchStrip(strip);
    }

    InputController& controller = *InputController::GetInstance();
    controller.Initialize();
    controller.RegisterInputMapper("default", new InputMapperDefault());
    controller.RegisterInputMapper("vantorel", new InputMapperVantorel());
}

void Engine::SeedRandomGenerator()
{
    RecordStartupStep("random seed");
    const Settings& settings = *Settings::Instance();
    const std::uint32_t seed = settings.HasVariable(kSeedKey) ? static_cast<std::uint32_t>(settings.GetInt(kSeedKey))
                                                              : MillisecondsOfDay();
    g_randomGenerator->SetSeed(seed);
}

int Engine::OnOutOfMemory(std::size_t size, int* heapId)
{
    // Sizes are 64 bits wide here, and "%d" prints 32: a request past 2 GiB shows as the largest value
    // the message can hold instead of a wrapped or negative one.
    char message[256];
    FormatString(message, sizeof(message), "Out of Memory (Heap: %d Size: %d bytes)", *heapId,
                 static_cast<std::int32_t>(std::min<std::size_t>(size, 0x7FFFFFFF)));
    // The text stays in the handler's buffer, where a debugger stopped here reads it: logging from
    // inside a failed allocation would run a sink that may allocate from the exhausted heap again.
    // The request then answers null, and its caller tests that and says what it could not do.
    return Memory::OutOfMemoryGiveUp;
}

void Engine::Shutdown()
{
    m_application->Exit();
    Memory::OutOfMemoryHandler.store(nullptr);
    ShutdownManagers();
    ShutdownInput();
    ShutdownWindowAndDevice();
    ShutdownFileSystem();
    g_engine.store(nullptr);
    m_fileDropListeners.clear();
}

void Engine::ShutdownInput()
{
    InputController& controller = *InputController::GetInstance();
    controller.UnregisterInputMapper("vantorel");
    controller.UnregisterInputMapper("default");
    controller.Shutdown();
    TabletInputPc::GetInstance()->Unload();
    MouseInputPc::GetInstance()->UnregisterAll();
    KeyboardInputDx::GetInstance()->ReleaseAll();
    DxInput::GetInstance()->Release();
}

void Engine::ShutdownWindowAndDevice()
{
    delete m_screenCamera;
    m_screenCamera = nullptr;
    MatrixStack* matrixStack = MatrixStack::GetInstance();
    MatrixStack::SetInstance(nullptr);
    delete matrixStack;
    // The material assembly's callbacks and the immediate primitives' scratch memory serve the device
    // and go with it: each of them is ended by the engine here, and nothing else would end it.
    MaterialShaderAssembly::Clear();
    ImmediatePrimitive::Shutdown();
    RenderDevice* device = RenderDevice::GetInstance();
    RenderDevice::SetInstance(nullptr);
    delete device;

    DestroyWindow(m_renderWindow);
    // In the scrolling-host mode the render window is the host's child, and the host is of the class
    // "Vantorel": the system refuses to unregister a class while a window of it exists, so the host goes
    // too, or the class would stay registered.
    if (m_mainWindow != m_renderWindow)
        DestroyWindow(m_mainWindow);
    UnregisterClassA(kWindowClassName, nullptr);
    m_renderWindow = nullptr;
    m_mainWindow = nullptr;
}

void Engine::ShutdownFileSystem()
{
    DeleteTextureManager();
    Settings::Instance()->Clear();
    Singleton<FileSystem>::GetInstance()->SetEngineActive(false);
}
