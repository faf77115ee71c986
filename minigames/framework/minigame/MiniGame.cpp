#include "minigames/framework/minigame/MiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastMember.h"
#include "foundation/core/AsyncCaller.h"
#include "minigames/framework/assets/AssetRequestList.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "input/gestures/InputUtil.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/scenes/Scene.h"
#include "render/shaders/TimeInfo.h"
#include "scene/renderables/PropList.h"
#include "scene/materials/MaterialRegistry.h"
#include "input/InputController.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/hud/HudReadyUp.h"
#include "world/characters/Character.h"
#include "world/objects/GameObject.h"
#include "world/players/Player.h"
#include "world/stage/Stage.h"

#include <algorithm>

const String MINIGAME_EVENT_INTRO_VOICE_FINISHED("MINIGAME_EVENT_INTRO_VOICE_FINISHED");
const String MINIGAME_EVENT_INTRO_CAMERA_FINISHED("MINIGAME_EVENT_INTRO_CAMERA_FINISHED");
const String MINIGAME_EVENT_SKIP("MINIGAME_EVENT_SKIP");
const String MINIGAME_EVENT_READY_UP_FINISHED("MINIGAME_EVENT_READY_UP_FINISHED");
const String MINIGAME_EVENT_RESULT("SHUFFLEBOARD_STATE_FADEOUT_DISC_SCORE");

namespace
{
constexpr const char* kDefaultSceneName = "DEFAULT";
// Keeps a fade-in time of 0 from dividing by zero.
constexpr float kMinimumFadeInTime = 0.001f;

// The manager's difficulty kept to 0 to 2 (logged): the games index their per-difficulty settings and
// opponents by it, and a profile of a damaged save file could hold any number.
std::int32_t ClampDifficulty(std::int32_t difficulty)
{
    const std::int32_t clamped = std::clamp(difficulty, MiniGame::MIN_DIFFICULTY, MiniGame::MAX_DIFFICULTY);
    if (clamped != difficulty)
        Log("MiniGame: difficulty %i is out of range, using %i", difficulty, clamped);
    return clamped;
}
} // namespace

MiniGame::MiniGame()
    : m_voiceApparatus(std::make_unique<VoiceApparatus>())
    , m_defaultScene(std::make_unique<Scene>())
{
    m_currentScene = m_defaultScene.get();
    m_currentSceneName = m_defaultScene->GetName();
    m_defaultScene->SetName(kDefaultSceneName);

    m_stateTimer = CreateTimer();
    m_endTimer = CreateTimer();
    m_manager = MiniGameManager::GetInstance();
    m_assetRequests = std::make_unique<AssetRequestList>();
    m_tieBreakerTimer = CreateTimer();
    m_asyncCaller = std::make_unique<AsyncCaller>("MiniGame Async Caller");
    m_soundManager = std::make_unique<SoundManager>();
    const Player* second = m_manager->GetPlayer(1);
    m_firstPersonView = m_manager->IsFirstPersonView() && second != nullptr && second->IsComputer();
    m_difficulty = ClampDifficulty(m_manager->GetDifficulty());
    m_tieBreakerTimer->SetCallback(Timer::Callback(this, &MiniGame::HideTieBreaker));

    CreateStandardStates();
}

MiniGame::~MiniGame()
{
    // A loading that still runs ends first (within the wait limit).
    m_asyncCaller.reset();
    // Without Exit the data sets still hold the settings objects and the default scene, the screen
    // textures keep their references for the rest of the program, and the players, who outlive the
    // minigame, still point at its HUD panels, which go with it: the manager's next call on a panel
    // would use freed memory. After Exit all three find nothing left to do.
    if (m_rootCast != nullptr)
        CastManager::GetInstance()->RemoveCast(m_rootCast);
    ReleaseScreenTextures();
    DetachPlayerPanels();
    // The characters outlive the minigame: they must not call back into it. A game left before it was
    // initialised (the program closed while its data loaded or its title card showed) never took the
    // show's moderator.
    if (m_moderator != nullptr)
    {
        m_moderator->SetNamedEventHandler(Character::NamedEventHandler());
        m_moderator->SetFrameCallback(Character::FrameCallback());
    }
    for (std::int32_t index = 0; index < 2; ++index)
    {
        Player* player = GetPlayer(index);
        player->GetCharacter()->SetNamedEventHandler(Character::NamedEventHandler());
        if (player->GetArms() != nullptr)
            player->GetArms()->SetNamedEventHandler(Character::NamedEventHandler());
    }
    m_voiceApparatus.reset();
    m_soundManager.reset();
    m_defaultScene.reset();
    m_timers.clear();
    m_assetRequests.reset();
}

void MiniGame::SetWorld(Character* moderator, Stage* stage, ZMKCamera* camera)
{
    m_moderator = moderator;
    m_stage = stage;
    m_camera = camera;
    m_voiceApparatus->SetSpeakers(moderator, GetPlayer(0), GetPlayer(1));
}

void MiniGame::SetCasts(Cast* gameObjects, Cast* globalScenes, Cast* scenes)
{
    m_gameObjects = gameObjects;
    m_globalScenes = globalScenes;
    m_scenes = scenes;
}

Timer* MiniGame::CreateTimer()
{
    m_timers.push_back(std::make_unique<Timer>());
    Timer* timer = m_timers.back().get();
    timer->SetCallback(GetPostEventDelegate());
    return timer;
}

void MiniGame::SetDifficulty(std::int32_t difficulty)
{
    // A difficulty outside 0 to 2 is refused (logged) and the current one kept: the games index their
    // per-difficulty settings and opponents by it. A quiz game's opponent keeps its own then, as it
    // ignores such a value.
    if (difficulty < MIN_DIFFICULTY || difficulty > MAX_DIFFICULTY)
    {
        Log("MiniGame: difficulty %i is out of range, keeping %i", difficulty, m_difficulty);
        return;
    }
    m_difficulty = difficulty;
    OnDifficultyChanged(m_difficulty);
}

void MiniGame::AddGameObject(GameObject* object)
{
    // Before the data is loaded there is no cast to add to. The object would be lost without a word, and a
    // game that loses its objects is what a tester must see with logging off.
    if (m_gameObjects == nullptr)
    {
        LogError("MiniGame::AddGameObject: the minigame has no game objects");
        return;
    }
    m_gameObjects->CreateMember(object, 1);
}

void MiniGame::RemoveGameObject(GameObject* object)
{
    if (m_gameObjects != nullptr && object != nullptr)
        m_gameObjects->RemoveMember(object);
}

void MiniGame::Start()
{
    UpdateScene();
    MaterialRegistry::GetInstance()->NotifyAll();
    const PostEventDelegate& post = GetPostEventDelegate();
    // The voice apparatus's handler of queued event names; its own description calls it
    // SetNamedEventHandler, beside the handler of event codes.
    m_voiceApparatus->SetNamedEventHandler(post);
    m_moderator->SetNamedEventHandler(post);
    m_moderator->SetFrameCallback(Character::FrameCallback(this, &MiniGame::TrackCamera));
    for (std::int32_t index = 0; index < 2; ++index)
    {
        Player* player = GetPlayer(index);
        player->GetCharacter()->SetNamedEventHandler(post);
        if (player->GetArms() != nullptr)
            player->GetArms()->SetNamedEventHandler(post);
    }
    UpdateHudElements();
    m_lookCursorPopped = OwnsLookCursor();
    MiniGameSaveData::Current().SaveIfRequested();
}

void MiniGame::PrepareFirstFrame()
{
    TimeInfo& time = *TimeInfo::GetInstance();
    time.ResetTotal();
    time.Update(1.0f, 1.0f);
    if (m_screenTexture != nullptr && m_stage != nullptr)
        m_stage->RegisterTextWalls(m_screenTexture);
}

void MiniGame::StartIntro()
{
    SetState(m_introState);
}

void MiniGame::LateUpdate()
{
    UpdateHudElements();
}

void MiniGame::Update(float dt)
{
    const float scaled = m_fastForward ? dt * FAST_FORWARD_FACTOR : dt;
    for (const std::unique_ptr<Timer>& timer : m_timers)
        timer->Update(scaled);
    InputUtil::GetInstance()->Update(dt);
    HandleInput(dt);
    StateMachine::Update(scaled);
    UpdateMoods();
    UpdateWorld(scaled);
    GameUpdate(scaled);
    if (m_stage != nullptr)
        m_stage->Update(scaled);
    m_voiceApparatus->Update(scaled);
    m_soundManager->Update(scaled);
    UpdateReadyUp(dt);
    HandleSkip();
    UpdateLookCursor();
    RunFixedSteps(scaled);
    UpdateCurrentCamera(dt, scaled);
    UpdateFade(dt);
    UpdateHudElements();
}

void MiniGame::UpdateMoods()
{
    Player* first = GetPlayer(0);
    Player* second = GetPlayer(1);
    const std::int32_t lead = first->GetPoints() - second->GetPoints();
    std::int32_t firstMood = MOOD_NORMAL;
    std::int32_t secondMood = MOOD_NORMAL;
    if (lead >= 2)
    {
        firstMood = MOOD_RELAXED;
        secondMood = MOOD_STRESSED;
    }
    else if (lead <= -2)
    {
        firstMood = MOOD_STRESSED;
        secondMood = MOOD_RELAXED;
    }
    first->SetMood(firstMood);
    second->SetMood(secondMood);
}

void MiniGame::UpdateWorld(float dt)
{
    m_moderator->Update(dt);
    for (std::int32_t index = 0; index < 2; ++index)
        GetPlayer(index)->Update(dt);
    for (GameObject* object : CollectGameObjects())
        object->Update(dt);
}

std::vector<GameObject*> MiniGame::CollectGameObjects() const
{
    std::vector<GameObject*> objects;
    for (std::int32_t index = 0; index < m_gameObjects->GetMemberCount(); ++index)
    {
        if (auto* object = dynamic_cast<GameObject*>(m_gameObjects->GetMember(index)->GetObject()))
            objects.push_back(object);
    }
    return objects;
}

void MiniGame::UpdateReadyUp(float dt)
{
    if (!m_readyUpActive)
        return;
    m_readyUpTime += dt;
    if (m_readyCount < m_readyRequired || m_readyUpTime < m_readyUpMinTime)
        return;
    m_readyUpActive = false;
    if (m_readyUpHud != nullptr)
        m_readyUpHud->SetVisible(false);
    PostEvent(MINIGAME_EVENT_READY_UP_FINISHED);
}

bool MiniGame::OwnsLookCursor() const
{
    const Player* first = GetPlayer(0);
    return first != nullptr && first->IsHuman() && m_manager->GetActivePlayer() == first;
}

void MiniGame::UpdateLookCursor()
{
    const Player* second = GetPlayer(1);
    if (second == nullptr || !second->IsComputer() || !m_firstPersonView || m_showBackground ||
        m_platform == PLATFORM_WITHOUT_LOOK_CURSOR || !OwnsLookCursor())
        return;
    const bool looking = InputController::GetInstance()->GetValue(ACTION_LOOK, ANY_CONTROLLER, 0) != 0.0f;
    if (!looking && m_lookCursorPopped)
    {
        FlashCursor::PushCursorType(GetPlayer(0)->GetCursorType());
        m_lookCursorPopped = false;
    }
    else if (looking && !m_lookCursorPopped)
    {
        FlashCursor::PopCursorType();
        m_lookCursorPopped = true;
    }
}

void MiniGame::RunFixedSteps(float dt)
{
    m_fixedStepTime += dt;
    while (m_fixedStepTime >= FIXED_STEP)
    {
        FixedUpdate(FIXED_STEP);
        m_fixedStepTime -= FIXED_STEP;
    }
}

void MiniGame::UpdateCurrentCamera(float dt, float scaledDt)
{
    // The key frame is that of the view on screen. Two humans with the first-person switch on still see
    // the third-person view; the first-person block's flag would freeze that view's drift or run its
    // animation when its own key frame is off.
    const bool firstPerson = IsFirstPersonView();
    if (!m_currentScene->UsesKeyFrame(firstPerson) && !(firstPerson && m_currentScene->SupportsFirstPerson()))
        return;
    m_currentScene->AdvanceTime(scaledDt);
    UpdateCamera(*m_currentScene, dt);
}

void MiniGame::UpdateFade(float dt)
{
    if (m_fadeAlpha <= 0.0f)
    {
        m_fadeTime = 0.0f;
        return;
    }
    m_fadeTime += dt;
    m_fadeAlpha = 1.0f - m_fadeTime / std::max(m_info->GetFadeInTime(), kMinimumFadeInTime);
}

void MiniGame::UpdateHudElements()
{
    for (const std::unique_ptr<UiBase>& element : m_hudElements)
        element->Update();
}

MiniGameHost& MiniGame::GetMiniGameHost() const
{
    return *m_manager;
}

Player* MiniGame::GetPlayer(std::int32_t index) const
{
    return m_manager->GetPlayer(index);
}

Character* MiniGame::GetPlayerCharacter(std::int32_t index) const
{
    const Player* player = GetPlayer(index);
    return player != nullptr ? player->GetActiveCharacter() : nullptr;
}

Audience* MiniGame::GetAudience() const
{
    return m_stage != nullptr ? m_stage->GetAudience() : nullptr;
}

void MiniGame::OnEnteringState(const String& event, const State& state)
{
    if (!Transcript::IsOpen())
        return;
    // This port runs without a screen; its transcript (Transcript.h) stands in for it, and the input
    // script that plays the human side waits on its lines as a player waits for what the screen shows.
    // The step of the game the screen shows goes there; without an open transcript nothing is built or
    // recorded, and recording changes nothing in the game.
    if (!event.IsEmpty())
        Transcript::Record("minigame event %s", event.GetCString());
    Transcript::Record("minigame enters %s", state.GetName().GetCString());
}

void MiniGame::LogPlayingOnDefaults(const char* what) const
{
    Log("%s: no %s settings; playing on the defaults", GetName(), what);
}
