// The minigame's loading after its data (Initialize on the main thread, Init on the minigame's worker)
// and its teardown (Exit).
#include "minigames/framework/minigame/MiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/AsyncCaller.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "input/InputController.h"
#include "input/gestures/InputUtil.h"
#include "input/mappers/InputMapperGame.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/assets/AssetRequestList.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/scenes/Scene.h"
#include "scene/cameras/TimelineCameraController.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/renderables/PropList.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"
#include "world/stage/Stage.h"

namespace
{
constexpr const char* kLoadingGameMapper = "game";
constexpr const char* kNoCommonVoiceOvers = "ToveskMiniGame";
constexpr const char* kCommonVoiceOverTable = "[PP]/Common/MiniGames/Common/General.csv";
constexpr const char* kCommonVoiceOverFolder = "[PP]/Common/MiniGames/Common/VoiceOvers";
constexpr const char* kPropsCast = "Props";
// Mouse-cursor types of the players: one shared cursor against the computer, one each for two humans.
constexpr std::int32_t kSharedCursor = 0;
constexpr std::int32_t kFirstPlayerCursor = 1;
constexpr std::int32_t kSecondPlayerCursor = 2;

std::uint32_t MillisecondsOfDay(const DateTime& now)
{
    return static_cast<std::uint32_t>(now.hour * 3600000 + now.minute * 60000 + now.second * 1000 + now.millisecond);
}

// The second seed of the loading: the seconds of the day plus 1000, in milliseconds.
std::uint32_t LoadingSeed(const DateTime& now)
{
    return static_cast<std::uint32_t>((now.second + now.minute * 60 + now.hour * 3600 + 1000) * 1000 + now.millisecond);
}
} // namespace

void MiniGame::Initialize(ZMKCamera* camera)
{
    Log("Initializing mini game '%s'", GetName());
    SetRunState(RUN_STATE_INITIALIZING);
    m_camera = camera;
    m_flashInputBefore = FlashFile::IsInputEnabled();
    g_randomGenerator->SetSeed(MillisecondsOfDay(DateTime::Now()));
    if (auto* mapper = dynamic_cast<InputMapperGame*>(InputController::GetInstance()->FindMapper(kLoadingGameMapper)))
    {
        // The mapper's float state cleared: its idle time, and the stick-driven pointer's speed and
        // dynamics back at their start values.
        mapper->ResetIdleTime();
        mapper->SetPointerSpeed(0.5f, 0.5f);
        mapper->SetCursorDynamics(1.0f, 2.0f, 0.5f);
    }

    m_moderator = m_manager->GetModerator();
    Player* first = GetPlayer(0);
    Player* second = GetPlayer(1);
    for (Player* player : {first, second})
    {
        player->SetPoints(0);
        player->SetHuman(true);
    }
    m_voiceApparatus->SetSpeakers(m_moderator, first, second);
    const bool computer = second->IsComputer();
    first->SetCursorType(computer ? kSharedCursor : kFirstPlayerCursor);
    second->SetCursorType(computer ? kSharedCursor : kSecondPlayerCursor);

    // Without its worker the game would stay initialising for ever, and the manager and Exit, which
    // wait for Init without a limit, with it: it loads on this thread instead, and the frame's stall is
    // explained on standard error.
    if (m_asyncCaller->Call(AsyncCall(this, &MiniGame::Init), nullptr) == nullptr)
    {
        LogError("MiniGame::Initialize: '%s' could not start its loader; loading on this thread", GetName());
        Init(nullptr);
    }
}

void MiniGame::Init(void* /*unused*/)
{
    Log("Init called.");
    InitSteps();
    // The run state hands the game over to the main thread, which may exit it at once: nothing of the
    // game is touched after it.
    SetRunState(RUN_STATE_INITIALIZED);
    Log("Init finished.");
}

void MiniGame::InitSteps()
{
    m_stage = m_manager->SwitchStageFor(String(GetName()));
    CreateHud();
    g_randomGenerator->SetSeed(LoadingSeed(DateTime::Now()));
    InputUtil::GetInstance()->Reset();

    PreloadSceneCameras();
    // The request list's wait is bounded as every wait in this program where giving up frees nothing
    // another thread holds: the requests stay held and go on loading. Where it gives up is said on
    // standard error.
    if (!m_assetRequests->WaitUntilLoaded())
        LogError("MiniGame::Init: the camera animations of '%s' did not load in time", GetName());
    LoadScreenTextures();
    LoadQuizCard();
    if (m_manager->GetCurrentName() != String(kNoCommonVoiceOvers))
        m_voiceApparatus->LoadVoiceOvers(kCommonVoiceOverTable, kCommonVoiceOverFolder, false);

    if (Player* second = GetPlayer(1); second->IsComputer())
        second->SetHuman(false);
    m_moderator->SetStateGraphEnabled(true);

    LoadContent();
    LoadSounds();
    LoadAnimations();
    LoadInterfaceSounds();
    CreateReadyUpHud();
    CastManager::GetInstance()->LoadCast(m_gameObjects->GetPath());

    // No wait in this program lasts for ever where giving up frees nothing that another thread holds (a
    // stage that hangs would freeze the game for good), and giving up frees nothing here: the stage stays
    // with whatever loads it, and a stage that has not loaded is neither updated nor drawn.
    BoundedWait wait("MiniGame::Init: the stage");
    if (!wait.Until([this] { return m_stage->IsLoaded(); }, LOADING_POLL_MILLISECONDS))
        LogError("MiniGame::Init: '%s' goes on without its stage loaded", GetName());
}

void MiniGame::Exit()
{
    // Init builds what the teardown below deletes (the HUD, the casts, the settings, the textures), so
    // the exit waits for it without a limit rather than tear the game down under its worker. A player
    // who leaves a minigame whose load hangs then sees the game stand still with nothing to tell why;
    // as every wait in this program that cannot give up, it writes one "still waiting" line to standard
    // error and the log once the wait limit has passed, so the hang is named where it happens.
    UnboundedWait wait("MiniGame::Exit: Init");
    wait.Until([this] { return GetRunState() != RUN_STATE_INITIALIZING; }, LOADING_POLL_MILLISECONDS);
    SetRunState(RUN_STATE_EXITING);
    Log("Exiting mini game '%s'", GetName());

    StopShow();
    ReleaseContent();
    UnloadWorld();

    Log("Exit called.");
    Unload();
    // A game left before Initialize has no moderator (see m_moderator).
    if (m_moderator != nullptr)
        m_moderator->SetStateGraphEnabled(false);
    SetRunState(RUN_STATE_EXITED);
    Log("Exit finished.");

    m_soundManager.reset();
    CastManager& casts = *CastManager::GetInstance();
    if (Cast* props = casts.FindCast(String(kPropsCast)))
        casts.RemoveCast(props);
    Log("ExitAsync finished.");
}

void MiniGame::StopShow()
{
    ShowSkipHint(false);
    // A game left before Initialize has no camera (see m_camera).
    if (m_camera != nullptr)
        m_camera->GetTimelineController().ClearEvents();
    FlashCursor::ClearCursorTypes();
    MiniGameSaveData& save = MiniGameSaveData::Current();
    save.SetQuizAborted(String(GetName()), false);
    save.SaveCurrent();
    MusicManager::GetInstance()->StopMusic(false);
    if (Audience* audience = GetAudience())
    {
        audience->StopSounds(true);
        audience->StopCheering();
    }
}

void MiniGame::DetachPlayerPanels()
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (Player* player = GetPlayer(index); player != nullptr && player->GetHudPanel() == m_hudPlayers[index])
            player->SetHudPanel(nullptr);
        m_hudPlayers[index] = nullptr;
    }
}

void MiniGame::ReleaseContent()
{
    m_quizCard.reset();
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.SetActiveElement(nullptr);
    hotspots.ClearHotspots();

    // The players' panels go with the widgets.
    DetachPlayerPanels();
    m_readyUpHud = nullptr;
    m_tieBreakerHud = nullptr;
    m_hudCameraSwitch = nullptr;
    m_hudElements.clear();

    FlashFile::SetFocusedFile(nullptr);
    // A game hands back what it changed of the whole program, as every minigame must between games (the
    // minigame runs check it): the movies' input switch holds for every movie, and a game left while it
    // had turned input off (waiting for a buzz or an answer, then the show aborted or a tryout restarted)
    // would leave each later screen that does not turn input on itself deaf to the player's clicks.
    FlashFile::SetInputEnabled(m_flashInputBefore);
    m_globalScenes->RemoveMember(m_defaultScene.get());
    CastManager& casts = *CastManager::GetInstance();
    for (Cast* cast : {m_rootCast, m_quizCardMaterials})
    {
        if (cast != nullptr)
            casts.RemoveCast(cast);
    }
    m_rootCast = nullptr;
    m_gameObjects = nullptr;
    m_globalScenes = nullptr;
    m_scenes = nullptr;
    m_quizCardMaterials = nullptr;
    // The scenes went with their casts.
    m_currentScene = m_defaultScene.get();

    m_info = nullptr;
    m_infos.clear();
    m_voiceApparatus->SetSpeakers(nullptr, nullptr, nullptr);
}

void MiniGame::UnloadWorld()
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        Player* player = GetPlayer(index);
        player->ClearActionWait();
        // Both models: the one not shown at the end still holds the game's clips and its queues'
        // clock, which the next game's events would be timed on.
        for (Character* model : {player->GetCharacter(), player->GetArms()})
        {
            if (model != nullptr)
                model->UnloadAnimations();
        }
    }
    // A game left before Initialize has no moderator (see m_moderator).
    if (m_moderator != nullptr)
        m_moderator->UnloadAnimations();

    m_assetRequests->ReleaseAll();
    ReleaseScreenTextures();
    MusicManager::GetInstance()->SetPaused(false);
}
