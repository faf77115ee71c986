#include "gameflow/minigame/MiniGameState.h"

#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "data/serialization/Factory.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/math/Quaternion.h"
#include "foundation/text/Utf16ToUtf8.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "gameflow/services/StateRendering.h"
#include "input/InputController.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "render/cameras/CameraStack.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderDevice.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/postprocessing/PostProcessor.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueParameters.h"
#include "ui/game/UiMiniGames.h"
#include "ui/screens/TutorialScreen.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterIds.h"
#include "world/characters/ShowCharacters.h"
#include "world/players/Player.h"

#include <algorithm>
#include <string>
#include <string_view>

FACTORY_REGISTER(GameState, MiniGameState);

namespace
{
constexpr RenderQueueKeyPart kMiniGameKeyLayout[] = {{6, 8, 4}, {7, 8, 3}, {4, 8, 2}, {2, 8, 1}, {0, 8, 0}};
// The shared states groups, which take the queue's lowest ids in this order.
constexpr const char* kMiniGameStatesGroups[] = {"Default", "Light shaft blending", "Alpha blending",
                                               "Downsampling Group"};

const Vector3 kStateCameraPosition(-2.06f, 18.52f, -50.26f);
const Vector3 kStateCameraAxis(0.55f, 0.83f, 0.0f);
constexpr float kStateCameraAngle = 0.09f;
constexpr const char* kStateCameraName = "stateCamera";
constexpr const char* kFreeCameraName = "freeCamera";
constexpr const char* kCharacterLoaderName = "AsyncCaller Thread";
constexpr std::int32_t kSideOne = 0;
constexpr std::int32_t kSideTwo = 1;
constexpr const char* kStatisticMoneyWon = "totalMoneyWon";
constexpr const char* kStatisticGamesLost = "gamesPlayerLostAgainstTamo";

bool ReadsAsTrue(const String& text)
{
    return text.CompareNoCase("true") == 0 || text == "1";
}

std::uint32_t CappedSum(std::uint32_t value, std::uint32_t added)
{
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(value) + added, ZMK3SaveData::MAX_CASH));
}
} // namespace

MiniGameState::MiniGameState() : m_characterLoader(String(kCharacterLoaderName))
{
}

MiniGameState::~MiniGameState() = default;

std::int32_t MiniGameState::ModeFromText(const String& text)
{
    if (text.CompareNoCase("Team") == 0)
        return MiniGameManager::MODE_TEAM;
    if (text.CompareNoCase("Practice") == 0)
        return MiniGameManager::MODE_PRACTICE;
    return MiniGameManager::MODE_SHOW;
}

MiniGameState::ShowEnd MiniGameState::DecideShowEnd(std::int32_t mode, bool finished, bool playerTwoAhead)
{
    ShowEnd end;
    if (mode == MiniGameManager::MODE_PRACTICE)
    {
        end.startMinigame = 1;
        return end;
    }
    if (!finished)
        return end;
    end.paysOut = true;
    end.prize = mode == MiniGameManager::MODE_TEAM ? TEAM_PRIZE : playerTwoAhead ? 0 : SHOW_PRIZE;
    end.nextState = NEXT_STATE_END;
    return end;
}

void MiniGameState::PayOut(ZMK3SaveData& data, std::int32_t mode, std::uint32_t prize, bool playerTwoAhead)
{
    data.SetAvailableCash(CappedSum(data.GetAvailableCash(), prize));
    data.GetGameProgress(mode).SetInUse(false);
    // Summed wide, so that whatever the statistic holds (a damaged save may hold less than 0) it grows by
    // the prize up to the cap.
    const std::int64_t won = static_cast<std::int64_t>(data.GetStatisticInt(kStatisticMoneyWon)) + prize;
    data.SetStatisticInt(kStatisticMoneyWon,
                         static_cast<std::int32_t>(std::min<std::int64_t>(won, ZMK3SaveData::MAX_CASH)));
    if (playerTwoAhead)
        data.SetStatisticInt(kStatisticGamesLost, data.GetStatisticInt(kStatisticGamesLost) + 1);
}

void MiniGameState::Initialize(GameStateParameters& /*parameters*/)
{
}

void MiniGameState::Load(GameStateParameters& parameters)
{
    m_mode = ModeFromText(parameters.Has("MiniGameMode") ? parameters.GetString("MiniGameMode") : String());
    if (parameters.Has("MiniGameName"))
        m_names.push_back(parameters.GetString("MiniGameName"));
    m_manager = MiniGameManager::GetInstance();
    m_manager->SetCamera(dynamic_cast<ZMKCamera*>(GetCamera()));
    if (m_manager->GetState() == MiniGameManager::STATE_UNINITIALISED)
        m_manager->LoadMiniGames(MINIGAME_FOLDER);
    ReadNames(parameters);
    PrepareManager();

    m_characters.push_back(MakeShowCharacter(GetMarvikCharacterId(), String()));
    m_manager->SetModerator(m_characters.front().get());
    if (m_manager->HasNoPlayers())
        StartDirectly(parameters);
    else
        LoadCharacters();

    SetUpCameras();
    MaterialRegistry::GetInstance()->NotifyAll();
    CreateRenderQueue();
    m_renderingCast = LoadRenderingSettings(*m_postProcessor, *m_renderQueueParameters);
    m_manager->SetMode(m_mode);
    // The show the screen opens, for the headless run's transcript (Transcript.h).
    Transcript::Record("minigame state mode %d games %zu", m_mode, m_names.size());
}

void MiniGameState::ReadNames(GameStateParameters& parameters)
{
    if (!parameters.Has("MiniGameCount"))
        return;
    const std::int32_t count = parameters.GetInt("MiniGameCount");
    for (std::int32_t index = 0; index < count; ++index)
        m_names.push_back(parameters.GetString(String::Format("MiniGame%d", index)));
}

void MiniGameState::PrepareManager()
{
    if (m_manager->GetState() != MiniGameManager::STATE_DESCRIPTIONS_LOADED)
        return;
    m_manager->Init();
    // The set-up runs on the manager's loader and ends by marking the manager ready, which the show's
    // start below changes. The poll sleeps between its looks (a poll without a pause would hold a core
    // the loading thread needs), and a set-up that takes long is reported once past the wait limit and
    // still waited for (the program's rule that no wait passes unseen).
    UnboundedWait wait("MiniGameState: the minigame manager's set-up");
    wait.Until([this] { return m_manager->IsReady(); }, READY_POLL_MILLISECONDS);
}

void MiniGameState::StartDirectly(GameStateParameters& parameters)
{
    const String first = parameters.GetString("Character1");
    const String second = parameters.GetString("Character2");
    const bool secondIsAi = ReadsAsTrue(parameters.GetString("SecondPlayerIsAI"));
    Character* firstCharacter = AddCharacter(first, String());
    Character* secondCharacter = AddCharacter(second, String());
    Character* firstArms = AddArms(first);
    Character* secondArms = secondIsAi ? nullptr : AddArms(second);

    const PlayerListEntry playerOne{NAME_INDEX_PLAYER_ONE, Text(first.GetCString()), first, 0, IsFemaleCharacter(first)};
    const PlayerListEntry playerTwo{secondIsAi ? NAME_INDEX_HOST : NAME_INDEX_PLAYER_TWO, Text(second.GetCString()), second,
                                    0, IsFemaleCharacter(second)};
    m_manager->AddPlayer(playerOne, firstCharacter, firstArms, false, kSideOne);
    m_manager->AddPlayer(playerTwo, secondCharacter, secondArms, secondIsAi, kSideTwo);
    m_manager->AddToPlayerList(playerOne, kSideOne);
    m_manager->AddToPlayerList(playerTwo, kSideTwo);
}

Character* MiniGameState::AddCharacter(const String& id, const String& variation)
{
    m_characters.push_back(MakeShowCharacter(id, variation));
    return m_characters.back().get();
}

Character* MiniGameState::AddArms(const String& id)
{
    m_characters.push_back(MakeShowArms(id));
    return m_characters.back().get();
}

void MiniGameState::LoadCharacters()
{
    const auto sideCharacter = [this](std::int32_t side) {
        const String id = m_manager->GetCurrentCharacterName(side);
        return AddCharacter(id, String::Format("Variation%d", m_manager->GetCurrentOutfit(side)));
    };
    const bool hostPlays = m_manager->HasNoTeamList2();
    const PlayerListEntry& firstEntry = CurrentEntry(kSideOne);
    const PlayerListEntry* secondEntry = hostPlays ? nullptr : &CurrentEntry(kSideTwo);
    Character* first = sideCharacter(kSideOne);
    Character* second = hostPlays ? AddCharacter(GetTamoCharacterId(), String()) : sideCharacter(kSideTwo);
    Character* firstArms = AddArms(m_manager->GetCurrentCharacterName(kSideOne));
    Character* secondArms = hostPlays ? nullptr : AddArms(m_manager->GetCurrentCharacterName(kSideTwo));

    m_manager->AddPlayer(firstEntry, first, firstArms, false, kSideOne);
    if (hostPlays)
    {
        const PlayerListEntry host{NAME_INDEX_HOST, Text(GetOrvandCharacterId().GetCString()), GetTamoCharacterId(), 0,
                                   false};
        m_manager->AddPlayer(host, second, nullptr, true, kSideTwo);
    }
    else
    {
        m_manager->AddPlayer(*secondEntry, second, secondArms, false, kSideTwo);
    }
    m_manager->ClearWaitingForPlayers();
}

const PlayerListEntry& MiniGameState::CurrentEntry(std::int32_t side) const
{
    // The menu fills player list one, and list two unless the host plays, before it asks for a show; a
    // side without a member is a fault of the game's own code, not of a file. Going on would play a side
    // without a name or a character, so the game stops and says why.
    const PlayerListEntry* entry = m_manager->GetCurrentListEntry(side);
    if (entry == nullptr)
        ReportFatalError("The game cannot go on: player list %d of the show is empty.", side + 1);
    return *entry;
}

void MiniGameState::LoadCharactersCall(void* /*argument*/)
{
    LoadCharacters();
}

void MiniGameState::SetUpCameras()
{
    // The scene layer gives every state of the program a ZMKCamera.
    auto* camera = static_cast<ZMKCamera*>(GetCamera());
    camera->SetName(kStateCameraName);
    camera->SetTransform(Transform(kStateCameraPosition, Quaternion(kStateCameraAxis, kStateCameraAngle), Vector3(1.0f, 1.0f, 1.0f)));
    camera->SetPublished(true);
    m_freeCamera = std::make_unique<ZMKCamera>(kFreeCameraName);
    m_freeCamera->SetFieldOfView(camera->GetFieldOfView());
    m_freeCamera->SetAspect(camera->GetAspect());
    m_freeCamera->SetNear(camera->GetNear());
    m_freeCamera->SetFar(camera->GetFar());
    m_freeCamera->SetControllerMode(ZMKCamera::MODE_FREE_FLY);
}

void MiniGameState::CreateRenderQueue()
{
    m_postProcessor = std::make_unique<PostProcessor>(ApplicationResizeHooks());
    m_renderQueue = std::make_unique<RenderQueue>();
    m_manager->SetRenderQueue(m_renderQueue.get());
    m_renderQueueParameters = SetUpRenderQueueWithParameters(*m_renderQueue, kMiniGameKeyLayout, kMiniGameStatesGroups);
    m_manager->SetRenderQueueParameters(m_renderQueueParameters.get());
}

void MiniGameState::OnLoaded(GameStateParameters& /*parameters*/)
{
    if (m_mode == MiniGameManager::MODE_PRACTICE)
        m_manager->StartShow(m_names);
}

void MiniGameState::Shutdown()
{
    // A reload of the players' characters still running appends to the characters and hands them to the
    // manager's players, both torn down below: it ends first, or it would write into freed characters.
    m_characterLoader.Stop();
    if (m_manager != nullptr)
    {
        // A game still running (the program closed mid-game) uses the characters and the queue deleted
        // below: it is left first. The players and the moderator point at the characters as well.
        m_manager->ExitMiniGame();
        m_manager->ResetPlayers();
        m_manager->SetModerator(nullptr);
        m_manager->SetRenderQueue(nullptr);
        m_manager->SetRenderQueueParameters(nullptr);
    }
    m_characters.clear();
    if (m_renderingCast != nullptr)
        UnloadRenderingSettings();
    m_renderingCast = nullptr;
    if (m_renderQueue != nullptr)
    {
        CriticalSection& lock = m_renderQueue->GetLock();
        lock.Lock();
        m_renderQueue->ReleaseItems();
        m_renderQueue->Reset();
        lock.Unlock();
    }
    m_renderQueueParameters.reset();
    m_renderQueue.reset();
    m_postProcessor.reset();
    m_freeCamera.reset();
}

void MiniGameState::Update(float dt, bool /*isTop*/)
{
    // Played while this state is the top of the stack, also while a push over it loads (the pause menu
    // takes a frame or more): the stack's isTop is false then, and the game would stand still meanwhile.
    if (GetStack()->GetTop() != this)
        return;
    if (RequestPause())
        return;
    // The screen camera only: the stage moves every game camera once a frame, updated by the running
    // game (on the game's time) or by the show's intro screen.
    GetStack()->GetCameras().UpdateCameras(nullptr, GetOrthogonalCamera(), dt);
    m_manager->Update(dt);
    RecordManagerChanges();
    if (m_manager->GetState() == MiniGameManager::STATE_SHOW_INTRO_DONE)
        m_manager->StartShow(m_names);
    if (m_manager->IsRebuildPlayersRequested())
        RebuildPlayers();
    if (m_manager->IsShowEndRequested())
        EndShow();
    if (m_postProcessor != nullptr)
        m_postProcessor->UpdateFastForward(dt);
}

bool MiniGameState::RequestPause()
{
    if (m_manager->IsWaitingForPlayers() || !m_manager->IsMiniGameRunning())
        return false;
    InputController* input = InputController::GetInstance();
    bool pressed = false;
    for (std::int32_t index = 0; index < 2; ++index)
    {
        const Player* player = m_manager->GetPlayer(index);
        if (player != nullptr && !player->IsComputer() &&
            input->GetValue(ACTION_PAUSE, static_cast<std::int32_t>(player->GetController()), 0) != 0.0f)
            pressed = true;
    }
    if (!pressed)
        return false;
    GameStateStack* stack = GetStack();
    // A second press while the pause menu loads reads nothing: the stack turns every input mapper off
    // from the start of a push until it completes, so no second pause menu is asked for.
    const GameState* top = stack->GetTop();
    if (top != nullptr && top->GetName() == PAUSE_STATE)
        return true;
    const String& name = m_manager->GetCurrentName();
    auto* request = new GameStateParameters(PAUSE_STATE);
    request->SetInt("isTryout", m_manager->IsTryout() ? 1 : 0);
    request->SetInt("minigameNumber", m_manager->GetMiniGameId(name));
    request->SetInt("isMove", m_manager->GetPlatform() == MiniGameManager::PLATFORM_MOTION_CONTROLLER ? 1 : 0);
    request->SetInt("isPractice", m_mode == MiniGameManager::MODE_PRACTICE ? 1 : 0);
    request->SetString("minigameName", name);
    stack->QueuePush(request);
    return true;
}

void MiniGameState::RebuildPlayers()
{
    if (!m_manager->HasNoPlayerLists())
    {
        m_manager->ResetPlayers();
        m_characters.erase(m_characters.begin() + 1, m_characters.end());
        m_characterLoader.Call(AsyncCall(this, &MiniGameState::LoadCharactersCall), nullptr);
    }
    else
        m_manager->ClearWaitingForPlayers();
    m_manager->ClearRebuildPlayersRequest();
}

void MiniGameState::EndShow()
{
    const MiniGame* running = m_manager->GetRunningMiniGame();
    const std::int32_t mode = m_manager->GetMode();
    const bool playerTwoAhead = m_manager->IsPlayerTwoAhead();
    const ShowEnd end = DecideShowEnd(mode, running != nullptr && running->IsFinished(), playerTwoAhead);
    // The show's end and its prize on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("show end mode %d paid %d prize %u player two ahead %d next %s startMinigame %d", mode,
                       end.paysOut ? 1 : 0, end.prize, playerTwoAhead ? 1 : 0, end.nextState, end.startMinigame);
    if (end.paysOut)
    {
        RecordShowScore(playerTwoAhead);
        ZMK3SaveData& data = *ZMK3SaveData::GetCurrent();
        PayOut(data, mode, end.prize, playerTwoAhead);
        std::int32_t played = 0;
        for (std::int32_t game = 0; game < ZMK3SaveData::MINIGAME_COUNT; ++game)
            played += data.GetPlayedCount(game);
        // The profile the show's end leaves, for the headless run's transcript (Transcript.h).
        Transcript::Record("show end profile cash %u totalMoneyWon %d gamesPlayerLostAgainstTamo %d progress in use %d "
                           "played %d volumes %.2f %.2f %.2f",
                           data.GetAvailableCash(), data.GetStatisticInt(kStatisticMoneyWon),
                           data.GetStatisticInt(kStatisticGamesLost), data.GetGameProgress(mode).IsInUse() ? 1 : 0,
                           played, static_cast<double>(data.GetSoundVolumeVoice()),
                           static_cast<double>(data.GetSoundVolumeMusic()), static_cast<double>(data.GetSoundVolumeSfx()));
    }
    m_manager->ExitMiniGame();
    m_manager->ClearShowEndRequest();
    GameStateStack* stack = GetStack();
    auto* request = new GameStateParameters(end.nextState);
    if (end.nextState == std::string_view(NEXT_STATE_MENU))
        request->SetInt("startMinigame", end.startMinigame);
    stack->QueueReplace(request, this);
}

void MiniGameState::RecordShowScore(bool playerTwoAhead) const
{
    if (!Transcript::IsOpen())
        return;
    std::int32_t side1 = 0;
    std::int32_t side2 = 0;
    m_manager->GetPoints(side1, side2);
    const auto& results = m_manager->GetResults();
    const auto decided = std::count_if(results.begin(), results.end(),
                                       [](const ShowResult& result) { return result.decision != ShowResult::UNDECIDED; });
    const Player* winner = m_manager->GetPlayer(playerTwoAhead ? 1 : 0);
    const char16_t* name = winner != nullptr ? winner->GetName().GetWideCString() : u"";
    std::string utf8(Utf8LengthOfUtf16(name), '\0');
    ConvertUtf16ToUtf8(name, utf8.data());
    // The show's score screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("show score games %d points %d %d winner %d %s", static_cast<int>(decided), side1, side2,
                       playerTwoAhead ? 2 : 1, utf8.c_str());
}

void MiniGameState::RecordManagerChanges()
{
    if (!Transcript::IsOpen())
        return;
    const std::int32_t state = m_manager->GetState();
    if (state != m_recorded.managerState)
    {
        m_recorded.managerState = state;
        // The step of the show the screen shows, for the headless run's transcript (Transcript.h).
        Transcript::Record("manager state %d", state);
    }
    const std::int32_t runState = m_manager->GetMiniGameState();
    if (runState != m_recorded.runState)
    {
        m_recorded.runState = runState;
        // The game the screen brings on, for the headless run's transcript (Transcript.h).
        Transcript::Record("manager run state %d %s", runState, m_manager->GetCurrentName().GetCString());
        // The title card the screen opens the game with, for the headless run's transcript (Transcript.h):
        // its number in the show, 0 in practice, -2 the match ball, -3 the tie-breaker.
        if (runState == MiniGameManager::RUN_STATE_INIT_REQUESTED)
            Transcript::Record("title card %d", m_manager->GetIntroLogo().GetGameNumber());
        // The game the screen now plays, for the headless run's transcript (Transcript.h).
        if (runState == MiniGameManager::RUN_STATE_RUNNING)
            Transcript::Record("show game %d %s", ++m_recorded.gamesPlayed, m_manager->GetCurrentName().GetCString());
        const Player* first = m_manager->GetPlayer(0);
        const Player* second = m_manager->GetPlayer(1);
        // The game's end and points on the screen, for the headless run's transcript (Transcript.h).
        if (runState == MiniGame::RUN_STATE_FINISHED && first != nullptr && second != nullptr)
            Transcript::Record("minigame end %s points %d %d", m_manager->GetCurrentName().GetCString(),
                               first->GetPoints(), second->GetPoints());
    }
    const TutorialScreen* tutorial = m_manager->GetTutorialScreen();
    const std::int32_t tutorialState = tutorial != nullptr ? static_cast<std::int32_t>(tutorial->GetState()) : -1;
    if (tutorialState != m_recorded.tutorialState)
    {
        m_recorded.tutorialState = tutorialState;
        // The tutorial screen's step, for the headless run's transcript (Transcript.h).
        Transcript::Record("tutorial screen %d", tutorialState);
    }
    const bool scoreShown = m_manager->IsScoreScreenShown();
    if (scoreShown != m_recorded.scoreScreenShown)
    {
        m_recorded.scoreScreenShown = scoreShown;
        if (scoreShown)
        {
            std::string decisions;
            for (const ShowResult& result : m_manager->GetResults())
            {
                decisions.push_back(' ');
                decisions.append(result.decision == ShowResult::UNDECIDED ? "-" : std::to_string(result.decision));
            }
            // The score screen, for the headless run's transcript (Transcript.h).
            Transcript::Record("score screen decisions%s", decisions.c_str());
        }
    }
}

void MiniGameState::PrepareRender()
{
    const bool reflections =
        m_manager->IsMiniGameRunning() || m_manager->GetState() == MiniGameManager::STATE_SHOW_INTRO;
    FillRenderQueue(*m_renderQueue, GetCamera(), m_postProcessor->GetSceneTarget(), false, reflections,
                    Delegate<void>(this, &MiniGameState::DrawScene));
}

void MiniGameState::DrawScene()
{
    m_manager->RenderScene();
}

void MiniGameState::Render()
{
    m_manager->RenderOffscreen();
    PushCamera(GetCamera());
    m_renderQueue->Execute(m_postProcessor->GetDepthTarget());
    {
        const DeviceLock device;
        const RenderBuffer scene(*m_postProcessor->GetSceneTarget(), 0);
        m_manager->RenderView();
    }
    PopCamera();
    {
        const DeviceLock device;
        PushCamera(GetOrthogonalCamera());
        m_postProcessor->Render();
        {
            const RenderBuffer backBuffer(*RenderDevice::GetInstance()->GetContext());
            m_manager->DrawOverlay();
        }
        PopCamera();
    }
    if (m_manager->GetState() == MiniGameManager::STATE_MINIGAME_ACTIVE && m_manager->IsMiniGameRunning())
        m_manager->PostRender();
}

void MiniGameState::OnControllerAbort()
{
    if (m_manager != nullptr)
        m_manager->AbortShow();
}
