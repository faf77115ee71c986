#include "app/gamestates/GameStateStack.h"

#include "app/gamestates/GameState.h"
#include "app/gamestates/GameStateParameters.h"
#include "data/serialization/Factory.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/memory/Memory.h"
#include "input/InputController.h"
#include "platform/windows/Clock.h"
#include "render/device/DeviceLock.h"

#include <algorithm>

namespace
{
constexpr float LOADING_SCREEN_FADE_SPEED = 0.25f;
constexpr float LOAD_COUNT_FADE_SPEED = 1.0f;
constexpr std::int32_t CONNECTED_CONTROLLERS = 2;

void SetAllInputMappersEnabled(bool enabled)
{
    InputController::GetInstance()->SetAllEnabled(enabled);
}

// The pause screen comes up at once over the game it pauses; every other state loads behind the
// loading screen.
bool ShowsLoadingScreen(const GameState& state)
{
    return state.GetName() != "PauseState";
}
} // namespace

GameStateStack::GameStateStack()
    : m_loader(LOADER_PRIORITY, LOADER_STACK_SIZE, 0, String("Loader"))
    , m_controllerConfig(std::make_unique<ControllerConfig>())
{
    m_controllerConfig->SetConnectedCount(CONNECTED_CONTROLLERS);
}

GameStateStack::~GameStateStack()
{
    PopAllNow();
}

void GameStateStack::SetCameras(GameStateCameras* cameras)
{
    m_cameras = cameras != nullptr ? cameras : &m_noCameras;
}

void GameStateStack::SetLoadingIndicator(LoadingIndicator* loadingIndicator)
{
    m_loadingIndicator = loadingIndicator != nullptr ? loadingIndicator : &m_noLoadingIndicator;
}

void GameStateStack::SetPopupUi(PopupUi* popupUi)
{
    m_popupUi = popupUi != nullptr ? popupUi : &m_noPopupUi;
}

void GameStateStack::SetControllerConfig(std::unique_ptr<ControllerConfig> config)
{
    // The stack reads its configuration every frame; a null one would be gone through there, so the
    // current one stays.
    if (config != nullptr)
        m_controllerConfig = std::move(config);
}

void GameStateStack::QueuePush(GameStateParameters* parameters)
{
    m_commands.push_back({CommandKind::Push, nullptr, parameters});
}

void GameStateStack::QueuePop(GameState* state)
{
    m_commands.push_back({CommandKind::Pop, state, nullptr});
}

void GameStateStack::QueueReplace(GameStateParameters* parameters, GameState* state)
{
    QueuePop(state);
    QueuePush(parameters);
}

void GameStateStack::QueuePopAll()
{
    for (auto state = m_states.rbegin(); state != m_states.rend(); ++state)
        QueuePop(*state);
}

void GameStateStack::QueueDeferredPop(GameState* state)
{
    m_commands.push_back({CommandKind::DeferredPop, state, nullptr});
}

bool GameStateStack::ProcessCommands(float dt)
{
    if (m_quitRequested)
        return m_quitHandler.IsBound() && m_quitHandler();

    // While a state loads, its Load may use anything its Initialize set up: leave everything alone.
    if (!m_loader.IsIdle())
    {
        CheckLoad();
        Sleep(LOADER_BUSY_SLEEP_MILLISECONDS);
        return false;
    }

    bool answer = false;
    while (!m_commands.empty())
    {
        Command& command = m_commands.front();
        if (command.kind == CommandKind::Push)
        {
            answer = RunPush(command);
            if (!answer)
                break;
        }
        else if (command.kind == CommandKind::Pop)
        {
            RunPop(command.state);
            answer = true;
        }
        else
        {
            m_deferredPops.push_back(command.state);
            m_deferredPopsDue = true;
            answer = true;
        }
        m_commands.pop_front();
    }

    if (m_deferredPopsDue)
    {
        for (GameState* state : m_deferredPops)
            QueuePop(state);
        m_deferredPops.clear();
        m_deferredPopsDue = false;
    }

    if (!m_controllerChecksEnabled)
        return answer;
    if (!m_states.empty() && m_popupMode != POPUP_NONE && Popup() != nullptr && !Popup()->IsVisible())
        Popup()->SetVisible(true);
    return CheckControllers(dt);
}

bool GameStateStack::RunPush(Command& command)
{
    if (m_pending == nullptr)
    {
        BeginPush(*command.parameters);
        return false;
    }
    CompletePush(command);
    return true;
}

void GameStateStack::BeginPush(GameStateParameters& parameters)
{
    const String& name = parameters.GetStateName();
    Log("GameStateStack: Pushing Gamestate (%s)", name.GetCString());
    if (Transcript::IsOpen())
    {
        const String values = parameters.Describe();
        // A scripted or headless run of this port has no screen: its transcript (Transcript.h) is the
        // record of what the screen showed, which the run's summary and the replay checks read. Each
        // screen the stack shows or leaves is recorded there; nothing is recorded unless a transcript is
        // open.
        // The screen the game moves to.
        Transcript::Record("state push %s%s%s", name.GetCString(), values.IsEmpty() ? "" : " ", values.GetCString());
    }
    SetAllInputMappersEnabled(false);
    // Every state the game pushes is named by its code: a name that no state answers is a program built
    // without that state, which cannot go on.
    GameState* state = Factory::Create(GameStateRegistry::Get(), name, true);
    Adopt(state);
    state->Initialize(parameters);
    if (ShowsLoadingScreen(*state))
    {
        m_loadingIndicator->StartShowing(LOADING_SCREEN_FADE_SPEED);
        m_loadingIndicator->AddLoad(LOAD_COUNT_FADE_SPEED);
    }
    m_pending = state;
    m_loadWhat = String::Format("GameStateStack: the loader (%s)", name.GetCString());
    m_loadWait.emplace(m_loadWhat.GetCString());
    // A "Loader" thread that cannot be started would leave the state unloaded and the game standing at
    // its loading screen until the wait gives up; loaded here instead, as when loading on the thread is
    // off, the game goes on.
    if (!m_loadOnThread || !m_loader.Start(WorkerJob(this, &GameStateStack::RunLoad), &parameters))
        RunLoad(&parameters);
}

void GameStateStack::CheckLoad()
{
    // A load takes as long as it takes (a slow disk, a machine of two cores), while the loading screen
    // goes on drawing; past the wait limit one line says what the game still waits for. Only a load whose
    // thread has ended will never come, and the game cannot go on without the state it asked for.
    m_loadWait->LookedAgain();
    if (!m_loader.HasFailed())
        return;
    LogError("%s: the thread ended before the state had loaded\n", m_loadWhat.GetCString());
    ReportFatalError("The game cannot go on: the state %s did not finish loading.", m_pending->GetName().GetCString());
}

void GameStateStack::RunLoad(void* parameters)
{
    m_pending->Load(*static_cast<GameStateParameters*>(parameters));
}

void GameStateStack::CompletePush(Command& command)
{
    GameState* state = m_pending;
    if (ShowsLoadingScreen(*state))
    {
        m_loadingIndicator->RemoveLoad(LOAD_COUNT_FADE_SPEED);
        m_loadingIndicator->StartHiding(LOADING_SCREEN_FADE_SPEED);
    }
    state->OnLoaded(*command.parameters);
    DeleteCommand(command);
    if (GameState* covered = GetTop())
        covered->OnCovered(state);
    m_states.push_back(state);
    ShowView(state);
    m_pending = nullptr;
    // The screen now shown (recorded as the push is).
    Transcript::Record("state loaded %s", state->GetName().GetCString());
    Memory::FlushHeaps();
    SetAllInputMappersEnabled(true);
}

void GameStateStack::RunPop(GameState* state)
{
    const auto found = std::find(m_states.begin(), m_states.end(), state);
    if (found == m_states.end())
        return;
    // The screen the game leaves (recorded as the push is).
    Transcript::Record("state pop %s", state->GetName().GetCString());
    state->Shutdown();
    Release(state);
    m_states.erase(found);
    if (GameState* top = GetTop())
    {
        top->OnUncovered(state);
        ShowView(top);
    }
    else
    {
        m_cameras->SetCurrentView(nullptr, m_defaultCamera);
    }
    delete state;
    Memory::FlushHeaps();
}

void GameStateStack::PopAllNow()
{
    AbandonPendingPush();
    for (Command& command : m_commands)
        DeleteCommand(command);
    m_commands.clear();
    while (GameState* top = GetTop())
        RunPop(top);
}

void GameStateStack::AbandonPendingPush()
{
    if (m_pending == nullptr)
        return;
    // Load reads the parameters of the push command, which is still at the front: freeing them under it
    // would leave it reading freed memory, so it finishes first.
    const bool loaded = m_loader.WaitIdle("GameStateStack: the loader");
    // A load that still runs uses the managers that the exit stops next, and stopping them under it
    // could only crash: the program ends at once instead.
    if (!loaded && !m_loader.HasFailed())
        ReportFatalError("The game cannot shut down: the state %s did not finish loading.",
                         m_pending->GetName().GetCString());
    if (loaded)
    {
        // The state never reached the stack, so no pop will end it; yet its Initialize and Load took
        // sounds, textures, models and its cameras from the managers that the exit stops right after
        // the states. Left as it is, it would hold them for ever and be stopped under: it is shut down
        // and deleted as a pop would, without OnLoaded, which would start its music and voices at exit.
        m_pending->Shutdown();
        Release(m_pending);
        delete m_pending;
    }
    else
    {
        // A load whose thread ended inside it leaves its state half-built: the state and its parameters
        // (and the state its cameras) are kept as they are rather than shut down.
        LeaveToHungThread(m_pending);
        LeaveToHungThread(m_commands.front().parameters);
        m_commands.front().parameters = nullptr;
    }
    m_pending = nullptr;
    // The push turned every input mapper off until it completed, and it never will: the mappers belong
    // to the input controller, which outlives the stack, and would stay off for whoever reads them next.
    SetAllInputMappersEnabled(true);
}

void GameStateStack::Update(float dt)
{
    if (IsPopupVisible())
    {
        if (m_popupUi->GetCursorType() != PopupUi::NO_CURSOR)
            TakePopupInput();
        return;
    }
    for (std::size_t index = 0; index < m_states.size(); ++index)
    {
        GameState* state = m_states[index];
        ShowView(state);
        state->Update(dt, index + 1 == m_states.size() && m_pending == nullptr);
    }
}

void GameStateStack::PrepareRenderAll()
{
    DeviceLock lock;
    for (GameState* state : m_states)
    {
        ShowView(state);
        state->PrepareRender();
    }
}

void GameStateStack::RenderTop()
{
    if (GameState* top = GetTop())
    {
        ShowView(top);
        top->Render();
    }
}

void GameStateStack::Adopt(GameState* state)
{
    state->m_stack = this;
    state->m_sceneCamera = m_cameras->CreateSceneCamera(state->GetName() + ":DefaultCamera");
    state->m_screenCamera = m_cameras->CreateScreenCamera();
}

void GameStateStack::Release(GameState* state)
{
    m_cameras->DestroyCameras(state->m_sceneCamera, state->m_screenCamera);
    state->m_sceneCamera = nullptr;
    state->m_screenCamera = nullptr;
    state->m_stack = nullptr;
}

void GameStateStack::ShowView(const GameState* state)
{
    m_cameras->SetCurrentView(state->m_sceneCamera, state->m_screenCamera);
}

void GameStateStack::DeleteCommand(Command& command)
{
    delete command.parameters;
    command.parameters = nullptr;
}
