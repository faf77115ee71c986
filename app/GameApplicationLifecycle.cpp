// The application's start-up and exit: one table of paired steps. Start-up runs the steps phase by
// phase, each phase its own rows from the top; Exit runs every row's stop in the exit's order (ExitStep),
// so no start can lose its stop.
#include "app/GameApplication.h"

#include "app/BuildStamp.h"
#include "app/Cheats.h"
#include "app/Engine.h"
#include "app/GameOstrix.h"
#include "app/gamestates/GameStateParameters.h"
#include "app/services/AnimationServices.h"
#include "app/services/AudioServices.h"
#include "app/services/FlashServices.h"
#include "app/services/GameFlowServices.h"
#include "app/services/MiniGameServices.h"
#include "app/services/WorldServices.h"
#include "data/serialization/CastManager.h"
#include "data/xml/Settings.h"
#include "data/xml/TextManager.h"
#include "foundation/core/AsyncTaskDispatcher.h"
#include "foundation/core/ServiceSlot.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/core/WorkerThread.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/Log.h"
#include "input/InputController.h"
#include "input/feedback/ForceFeedback.h"
#include "input/gestures/InputUtil.h"
#include "input/mappers/InputMapperGame.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/ViewPort.h"
#include "render/screen/ScreenLayout.h"
#include "render/services/SceneServices.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kStartStateSection = "Common/GameState";
constexpr const char* kTextSheetPath = "[PP]/Common/Text/german.csv";
constexpr std::uint32_t kStartupStackSize = 0x10000;
constexpr std::uint32_t kStartupPollMilliseconds = 1;
constexpr const char* kStartupWait = "GameApplication: the start-up thread";
constexpr std::int32_t kSoundDriverKind = 1;
// Channel 0 comes with the sound engine; the application adds the others.
constexpr std::int32_t kFirstAddedChannel = 1;
constexpr std::int32_t kVoiceChannel = 1;
constexpr std::int32_t kMusicChannel = 2;
constexpr float kChannelVolumes[] = {0.8f, 0.8f, 0.5f, 0.8f};
constexpr std::int32_t kChannelCount = static_cast<std::int32_t>(std::size(kChannelVolumes));
constexpr float kBackgroundAspectRatio = 16.0f / 9.0f;

// The game environment: one for the program, made before the main function runs and empty until the
// start-up installs it.
GameEnvironment g_environment;

std::vector<std::pair<String, String>> ReadStartStateAttributes()
{
    std::vector<std::pair<String, String>> attributes;
    Settings::Instance()->GetAttributes(kStartStateSection, attributes);
    return attributes;
}

AudioServices& Audio()
{
    return ServiceSlot<AudioServices>::Get();
}

FlashServices& Flash()
{
    return ServiceSlot<FlashServices>::Get();
}

SceneServices& Scene()
{
    return ServiceSlot<SceneServices>::Get();
}

GameFlowServices& GameFlow()
{
    return ServiceSlot<GameFlowServices>::Get();
}

MiniGameServices& MiniGames()
{
    return ServiceSlot<MiniGameServices>::Get();
}

// Every menu, button and message of the game is in the text sheet. Without it the game would start as
// though all were well and show "***TEXT*NOT*FOUND***" in place of each of them, every button alike, so
// that no menu can be told apart and the game cannot be played: a failure passed off as a working start.
// Ending here says so on the fatal-error screen, which names the file, where the text manager's own
// line on standard error goes unseen by a player who started the game from a desktop. A sheet that yields no text at all is as good as none; one damaged further
// on has been reported, and the texts it lost show their markers.
void LoadTextSheet()
{
    TextManager& texts = *Singleton<TextManager>::GetInstance();
    if (!texts.LoadTextFile(kTextSheetPath, "", true))
        ReportFatalError("The game's texts could not be read from \"%s\". Start the game in the folder that holds "
                         "its data folder \"DvdPc\".", kTextSheetPath);
    if (texts.GetRowCount() == 0)
        ReportFatalError("The game's text sheet \"%s\" holds no text: it is damaged.", kTextSheetPath);
}

void DeleteCheats()
{
    Cheats* cheats = Cheats::GetInstance();
    Cheats::SetInstance(nullptr);
    delete cheats;
}

void StartSoundEngine()
{
    AudioServices& audio = Audio();
    audio.InitializeSoundEngine(kSoundDriverKind, 1);
    for (std::int32_t channel = kFirstAddedChannel; channel < kChannelCount; ++channel)
        audio.CreateChannel(channel);
    for (std::int32_t channel = 0; channel < kChannelCount; ++channel)
        audio.SetChannelVolume(channel, kChannelVolumes[channel]);
    audio.SetDriverValues(1.0f, 0.0f);
}

// The voice-over and music channels are released; the sound engine's shutdown deletes the others.
void StopSoundEngine()
{
    AudioServices& audio = Audio();
    for (std::int32_t channel : {kVoiceChannel, kMusicChannel})
        audio.ReleaseChannel(channel);
    audio.ShutdownSoundEngine();
}

void LogStartStateAttributes()
{
    for (const std::pair<String, String>& attribute : ReadStartStateAttributes())
        Log("%s: %s", attribute.first.GetCString(), attribute.second.GetCString());
}

// The order in which Exit stops the steps, first to last: the states and the game's data around them, the
// cast manager, the managers and the Flash layer, the task dispatcher, renderer and view, input, the asset
// loader and the cheats, then the sound engine, the paths and the save data.
enum class ExitStep
{
    States,
    MiniGames,
    FastForwardState,
    CameraSkeleton,
    CameraManager,
    PauseMenu,
    Popup,
    VoiceApparatus,
    CastManager,
    RenderStatesGroups,
    LoadingScreen,
    Background,
    Music,
    InterfaceSounds,
    MaterialDefinitions,
    FlashPlayer,
    FlashHeap,
    ForceFeedback,
    TaskDispatcher,
    RendererAndView,
    StateCameras,
    InputMapper,
    AssetLoader,
    Cheats,
    SoundEngine,
    Paths,
    SaveGame,
    // A step that leaves nothing to undo.
    None,
};
} // namespace

// Where a step runs: on the main thread before and after the "Startup" thread's job, in that job (the
// first part holding the application's mutex), or in the asynchronous phase.
enum class GameApplication::Phase
{
    InitBeforeStartup,
    StartupLocked,
    Startup,
    InitAfterStartup,
    InitAsync,
};

struct GameApplication::LifecycleStep
{
    using Action = void (*)(GameApplication& game);

    Phase phase;
    // Logged before the action when set.
    const char* startMessage;
    Action start;
    const char* stopMessage;
    // Null for a step that leaves nothing to undo.
    Action stop;
    ExitStep exit;
};

std::span<const GameApplication::LifecycleStep> GameApplication::GetLifecycleSteps()
{
    using G = GameApplication;
    static const LifecycleStep steps[] = {
        {Phase::InitBeforeStartup, nullptr, [](G& game) { game.CreateTaskDispatcher(); },
         "GameApplication: Deleting task dispatcher", [](G& game) { game.DeleteTaskDispatcher(); },
         ExitStep::TaskDispatcher},

        // Deleting the cast manager removes every cast left, "Characters" and "MetaData" among them; they
        // are not removed ahead of the voice-over apparatus, which keeps its settings in "MetaData" until
        // it has shut down.
        {Phase::StartupLocked, "GameApplication: Initializing CastManager",
         [](G& game) {
             CastManager::SetInstance(new CastManager());
             game.m_ostrix = GameOstrix::Create();
         },
         "GameApplication: Deinitializing CastManager",
         [](G& game) {
             GameOstrix::Delete(game.m_ostrix);
             game.m_ostrix = nullptr;
             CastManager::DeleteInstance();
         },
         ExitStep::CastManager},
        {Phase::StartupLocked, "GameApplication: Initializing Cheats",
         [](G&) { Cheats::ReadEntries(*Settings::Instance()); }, nullptr, [](G&) { DeleteCheats(); }, ExitStep::Cheats},
        {Phase::StartupLocked, nullptr, [](G&) { g_environment.Initialize(); }, nullptr,
         [](G&) { g_environment.Shutdown(); }, ExitStep::Paths},
        {Phase::StartupLocked, nullptr, [](G&) { ScreenLayout::Initialize(); }, nullptr, nullptr, ExitStep::None},
        {Phase::StartupLocked, "GameApplication: Registering game input mapper",
         [](G& game) { game.RegisterInputMapper(); }, "GameApplication: Unregistering game input mapper",
         [](G&) { InputController::GetInstance()->UnregisterInputMapper("game"); }, ExitStep::InputMapper},
        {Phase::StartupLocked, "GameApplication: Adding default renderer",
         [](G& game) {
             game.m_renderer = std::make_unique<ImmediateRenderer>();
             ImmediateRenderer::SetCurrent(game.m_renderer.get());
             game.CreateView();
         },
         "GameApplication: Deleting default renderer",
         // The viewport goes with the view that holds it: deleted ahead of the view, it would leave view 0
         // of the camera stack pointing at freed memory.
         [](G& game) {
             ImmediateRenderer::SetCurrent(nullptr);
             game.DeleteView();
             game.m_renderer.reset();
         },
         ExitStep::RendererAndView},
        // The stack gives each state it adopts its cameras from the scene services' camera stack; this layer
        // cannot make that stack (it belongs to the scene above), so the start-up hands it over here.
        {Phase::StartupLocked, nullptr, [](G& game) { game.m_stack.SetCameras(Scene().GetGameStateCameras()); },
         nullptr, [](G& game) { game.m_stack.SetCameras(nullptr); }, ExitStep::StateCameras},
        {Phase::StartupLocked, "GameApplication: Registering render states groups",
         [](G&) { Scene().RegisterRenderStatesGroups(); }, "GameApplication: Unregistering render states groups",
         [](G&) { Scene().UnregisterRenderStatesGroups(); }, ExitStep::RenderStatesGroups},

        {Phase::Startup, nullptr, [](G&) { Scene().InitializeCameraManager(); }, nullptr,
         [](G&) { Scene().ShutdownCameraManager(); }, ExitStep::CameraManager},
        {Phase::Startup, nullptr, [](G&) { Scene().LoadCameraSkeleton(); }, nullptr,
         [](G&) { Scene().ReleaseCameraSkeleton(); }, ExitStep::CameraSkeleton},
        {Phase::Startup, nullptr, [](G&) { Scene().LoadMaterialDefinitions("[MP]"); }, nullptr,
         [](G&) { Scene().DeleteMaterialDefinitions(); }, ExitStep::MaterialDefinitions},
        {Phase::Startup, nullptr, [](G&) { Flash().InitializeBackground(kBackgroundAspectRatio); }, nullptr,
         [](G&) { Flash().ReleaseBackground(); }, ExitStep::Background},
        {Phase::Startup, nullptr,
         [](G&) {
             Flash().LoadLoadingScreen("[CP]/Gui/LoadingScreen/ZMK3Logo.tga", "[CP]/Gui/LoadingScreen/LoadingRing.png");
         },
         nullptr, [](G&) { Flash().ReleaseLoadingScreen(); }, ExitStep::LoadingScreen},
        {Phase::Startup, nullptr, [](G&) { MiniGames().CreateAssetLoader(); }, nullptr,
         [](G&) { MiniGames().DeleteAssetLoader(); }, ExitStep::AssetLoader},

        {Phase::InitAfterStartup, nullptr, [](G& game) { game.ApplyViewPort(); }, nullptr, nullptr, ExitStep::None},
        {Phase::InitAfterStartup, "GameApplication: Initializing SoundEngine", [](G&) { StartSoundEngine(); },
         "GameApplication: Deinitializing SoundEngine", [](G&) { StopSoundEngine(); }, ExitStep::SoundEngine},
        // Exit waits for the asynchronous phase before it stops anything.
        {Phase::InitAfterStartup, nullptr, [](G& game) { game.StartInitAsync(); }, nullptr, nullptr, ExitStep::None},

        {Phase::InitAsync, nullptr, [](G&) { ForceFeedback::GetInstance()->LoadConfigs(); }, nullptr,
         [](G&) { ForceFeedback::GetInstance()->ReleaseConfigs(); }, ExitStep::ForceFeedback},
        {Phase::InitAsync, nullptr, [](G&) { LogStartStateAttributes(); }, nullptr, nullptr, ExitStep::None},
        {Phase::InitAsync, nullptr, [](G&) { LoadTextSheet(); }, nullptr, nullptr, ExitStep::None},
        {Phase::InitAsync, nullptr, [](G&) { Audio().CreateMusicManager("[PP]/Common/Audio/Music/Music.csv"); },
         nullptr, [](G&) { Audio().DeleteMusicManager(); }, ExitStep::Music},
        {Phase::InitAsync, nullptr, [](G&) { Audio().CreateInterfaceSounds(); }, nullptr,
         [](G&) { Audio().DeleteInterfaceSounds(); }, ExitStep::InterfaceSounds},
        {Phase::InitAsync, nullptr, [](G&) { Flash().CreateHeap(); }, nullptr, [](G&) { Flash().DestroyHeap(); },
         ExitStep::FlashHeap},
        {Phase::InitAsync, nullptr, [](G&) { Flash().InitializePlayer(); }, nullptr,
         [](G&) { Flash().ShutdownPlayer(); }, ExitStep::FlashPlayer},
        // The game components have no shutdown step beside the voice-over apparatus: no registry of
        // component classes exists in this game. A component is made by the game object that owns it and
        // goes with it, so once the states and the stage have gone no component is left to shut down.
        {Phase::InitAsync, nullptr, [](G&) { Audio().StartVoiceApparatus(); }, nullptr,
         [](G&) { Audio().ShutdownVoiceApparatus(); }, ExitStep::VoiceApparatus},
        // The render-states groups stand already (registered by the start-up job): registering them again
        // changes nothing.
        {Phase::InitAsync, nullptr, [](G&) { Scene().RegisterRenderStatesGroups(); }, nullptr, nullptr,
         ExitStep::None},
        {Phase::InitAsync, nullptr, [](G& game) { game.CreatePopup(); }, nullptr, [](G& game) { game.DeletePopup(); },
         ExitStep::Popup},
        {Phase::InitAsync, nullptr, [](G&) { MiniGames().LoadMiniGames("[PP]/Common/MiniGames"); }, nullptr,
         [](G&) { MiniGames().UnloadMiniGames(); }, ExitStep::MiniGames},
        {Phase::InitAsync, nullptr, [](G&) { GameFlow().LoadSaveGame(); }, nullptr,
         [](G&) { GameFlow().DiscardSaveGame(); }, ExitStep::SaveGame},
        {Phase::InitAsync, nullptr, [](G&) { GameFlow().PreloadPauseMenu(); }, nullptr,
         [](G&) { GameFlow().ReleasePauseMenu(); }, ExitStep::PauseMenu},
        // The unlockables data comes and goes with the save data above: the save data's own description
        // gives each of its four profiles an unlock record (reached through the active profile), which the
        // shop and the menus change and the save file stores. A program-wide record made
        // here beside them would be one that no save writes: what a player unlocked in it would be lost at
        // the next start. The game flow's own start-up step follows: the fast-forward state that the
        // post-processor reads.
        {Phase::InitAsync, nullptr, [](G&) { GameFlow().CreateFastForwardState(); }, nullptr,
         [](G&) { GameFlow().DeleteFastForwardState(); }, ExitStep::FastForwardState},

        // The states come last and go first: everything above serves them, and the minigames, the cameras
        // and the pause menu stopped under a state that still runs would fail it.
        {Phase::InitAfterStartup, nullptr, [](G& game) { game.QueueStartState(); }, nullptr,
         [](G& game) { game.RemoveStates(); }, ExitStep::States},
        {Phase::InitAfterStartup, nullptr, [](G&) { Flash().SwitchLoadingScreenOff(); }, nullptr, nullptr,
         ExitStep::None},
    };
    return steps;
}

void GameApplication::RunSteps(Phase phase)
{
    for (const LifecycleStep& step : GetLifecycleSteps())
    {
        if (step.phase != phase)
            continue;
        if (step.startMessage != nullptr)
            Log(step.startMessage);
        step.start(*this);
    }
}

void GameApplication::Init(Engine* engine)
{
    // The stamp fields as they stand in the program, stamped or not.
    Log("GameApplication: Init start");
    Log("Built On:       %s\n", BuildStamp::GetMachine());
    Log("Build Date:     %s\n", BuildStamp::GetDate());
    Log("Source Version: %s\n", BuildStamp::GetSourceVersion());

    m_engine = engine;
    engine->SetShowCursor(false);
    engine->SetAllowSystemKeys(false);

    RunSteps(Phase::InitBeforeStartup);
    {
        WorkerThread startup(0, kStartupStackSize, 1, "Startup");
        // A worker whose thread the system refused takes no job, and its wait then returns at once: the
        // game would go on as started with no cast manager, input mapper, renderer or camera and fail
        // far from the cause. It ends here and says why.
        if (!startup.Start(WorkerJob(this, &GameApplication::RunStartup), engine))
            ReportFatalError("The game cannot start: the start-up thread could not be created.");
        ClearBackBuffer();
        // However long the job takes (a slow machine, a slow data drive), the game waits for it. A thread
        // that ended inside the job never finishes it: the game would go on half started.
        UnboundedWait(kStartupWait).Until([&startup] { return startup.IsIdle() || startup.HasFailed(); },
                                          kStartupPollMilliseconds);
        if (startup.HasFailed())
            ReportFatalError(STARTUP_UNFINISHED);
        RunSteps(Phase::InitAfterStartup);
    }
}

void GameApplication::RunStartup(void*)
{
    m_mutex.Lock();
    RunSteps(Phase::StartupLocked);
    m_mutex.Unlock();
    RunSteps(Phase::Startup);
}

void GameApplication::RunInitAsync(void*)
{
    RunSteps(Phase::InitAsync);
    Log("GameApplication: Init end");
}

void GameApplication::Exit()
{
    // The asynchronous phase starts what the exit stops: a quit that comes early waits for it, however
    // long it takes, since stopping the steps under a phase that still runs would free what it uses.
    m_initAsync.Stop();
    if (!m_initAsync.LastCallReturned())
        ReportFatalError("The game cannot shut down: its start-up did not finish.");
    m_mutex.Lock();
    Log("GameApplication: Exit start");
    std::vector<const LifecycleStep*> stops;
    for (const LifecycleStep& step : GetLifecycleSteps())
        if (step.stop != nullptr)
            stops.push_back(&step);
    std::sort(stops.begin(), stops.end(),
              [](const LifecycleStep* left, const LifecycleStep* right) { return left->exit < right->exit; });
    for (const LifecycleStep* step : stops)
    {
        if (step->stopMessage != nullptr)
            Log(step->stopMessage);
        step->stop(*this);
    }
    Log("GameApplication: Exit end");
    m_mutex.Unlock();
}

// ---- steps of more than one line ----------------------------------------------------------------------

void GameApplication::CreateTaskDispatcher()
{
    m_taskDispatcher = new AsyncTaskDispatcher(-1);
    ServiceSlot<AnimationServices>::Get().SetTaskDispatcher(m_taskDispatcher);
}

void GameApplication::DeleteTaskDispatcher()
{
    ServiceSlot<AnimationServices>::Get().SetTaskDispatcher(nullptr);
    delete m_taskDispatcher;
    m_taskDispatcher = nullptr;
}

void GameApplication::RegisterInputMapper()
{
    InputController::GetInstance()->RegisterInputMapper("game", new InputMapperGame(m_pointerLayout));
    InputUtil::GetInstance();
}

void GameApplication::CreateView()
{
    const RenderContext& context = *RenderDevice::GetInstance()->GetContext();
    m_camera = new OrthogonalCamera(static_cast<float>(context.GetWidth()), static_cast<float>(context.GetHeight()));
    CameraStack& cameras = *CameraStack::GetInstance();
    cameras.SetViewCount(1);
    m_view = new CameraView{nullptr, m_camera,
                            ViewPort(0, 0, static_cast<std::uint32_t>(context.GetWidth()),
                                     static_cast<std::uint32_t>(context.GetHeight()), 0.0f, 1.0f)};
    cameras.SetView(0, m_view);
    m_stack.SetDefaultCamera(m_camera);
}

void GameApplication::DeleteView()
{
    // View 0 is cleared before the view record and its camera are deleted: the camera stack
    // holds the view, which holds the camera, so the stack never holds a view whose camera is freed.
    CameraStack& cameras = *CameraStack::GetInstance();
    cameras.SetView(0, nullptr);
    cameras.SetViewCount(0);
    m_stack.SetDefaultCamera(nullptr);
    delete m_view;
    m_view = nullptr;
    delete m_camera;
    m_camera = nullptr;
}

void GameApplication::ApplyViewPort()
{
    DeviceLock lock;
    m_view->viewPort.Apply();
}

void GameApplication::StartInitAsync()
{
    m_initAsync.Call(AsyncCall(this, &GameApplication::RunInitAsync), nullptr);
    Log("Starting into %s\n", START_STATE);
}

void GameApplication::CreatePopup()
{
    m_popup = Flash().CreatePopupBox();
    m_stack.SetPopup(m_popup);
}

void GameApplication::DeletePopup()
{
    m_stack.SetPopup(nullptr);
    Flash().DeletePopupBox(m_popup);
    m_popup = nullptr;
}

GameStateParameters* GameApplication::MakeStartStateParameters(
    const std::vector<std::pair<String, String>>& attributes)
{
    auto* parameters = new GameStateParameters(START_STATE);
    for (const std::pair<String, String>& attribute : attributes)
        parameters->SetString(attribute.first, attribute.second);
    return parameters;
}

void GameApplication::QueueStartState()
{
    GameStateParameters* parameters = MakeStartStateParameters(ReadStartStateAttributes());
    Log("Starting gamestate %s\n", parameters->GetStateName().GetCString());
    m_stack.QueuePush(parameters);
}

void GameApplication::RemoveStates()
{
    m_stack.PopAllNow();
    ServiceSlot<WorldServices>::Get().ClearStage();
}
