#include "gameflow/gameend/GameEndState.h"

#include "app/gamestates/GameStateParameters.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "data/xml/CsvTable.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/Text.h"
#include "gameflow/gameend/GameEndInfo.h"
#include "gameflow/services/StateRendering.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/assets/AssetRequestList.h"
#include "models/sampling/AnimationControl.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/postprocessing/PostProcessor.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueParameters.h"
#include "ui/game/UiMiniGames.h"
#include "ui/hud/HudGeneric.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterIds.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"
#include "world/stage/Stage.h"

FACTORY_REGISTER(GameState, GameEndState);

namespace
{
// The end screen's sort-key layout, and the states groups that take the queue's lowest ids in order.
constexpr RenderQueueKeyPart kEndScreenKeyLayout[] = {{6, 4, 4}, {7, 2, 3}, {4, 4, 2}, {2, 8, 1}, {0, 8, 0}};
constexpr const char* kEndScreenStatesGroups[] = {"Default", "Light shaft blending", "Alpha blending", "Mirror group",
                                                  "Downsampling Group"};
constexpr std::int32_t kScreenTextureMipMode = 2;
constexpr std::int32_t kHostController = 1;

std::unique_ptr<Character> MakeCharacter(const String& id, const String& variation)
{
    const String model = String::Format(GameEndState::MODEL_FORMAT, id.GetCString(), id.GetCString());
    auto character = std::make_unique<Character>(id, model, variation);
    character->SetMirrored(true);
    return character;
}

} // namespace

GameEndState::GameEndState() : m_voice(std::make_unique<VoiceApparatus>())
{
}

GameEndState::~GameEndState()
{
    m_confetti.Release();
}

void GameEndState::Load(GameStateParameters& parameters)
{
    LoadCreditsTable(String(CREDITS_TABLE));
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    m_winner = manager.IsPlayerTwoAhead() ? 1 : 0;
    Log("Winning Team is: %d\n", m_winner);
    m_mode = manager.GetMode();
    m_info = GameEndInfo::Load();

    CreateRenderQueue();
    CreateModerator();
    CreateHost(parameters, manager.GetPlayerList(m_winner));
    CreateMoneyBags();

    std::vector<PlayerListEntry> side;
    if (parameters.Has("RandomCharacter"))
    {
        const String& id = GetRandomContestantId();
        side.push_back(PlayerListEntry{0, Text(id.GetCString()), id, 0, true});
    }
    else
        side = manager.GetPlayerList(m_mode == MiniGameManager::MODE_SHOW && m_winner == 1 ? 0 : m_winner);
    CreateShownSide(side);

    LoadCreditsMovie();
    StartCamera();
    CreatePlayers(side);
    WaitForStage();
    RegisterScreenTexture();

    m_confetti.Init(GetStateCamera().GetShaderMaterial());
    for (std::int32_t step = 0; step < CONFETTI_WARM_UP_STEPS; ++step)
        m_confetti.Update(CONFETTI_WARM_UP_STEP, m_info);
}

void GameEndState::CreateRenderQueue()
{
    m_renderQueue = std::make_unique<RenderQueue>();
    m_renderQueueParameters =
        SetUpRenderQueueWithParameters(*m_renderQueue, kEndScreenKeyLayout, kEndScreenStatesGroups);
    m_postProcessor = std::make_unique<PostProcessor>(ApplicationResizeHooks());
}

void GameEndState::CreateModerator()
{
    m_moderator = MakeCharacter(GetMarvikCharacterId(), String());
    m_moderator->SetStateGraphEnabled(true);
    m_moderator->LoadStateGraph(MODERATOR_GRAPH, MODERATOR_FOLDER, String());
}

void GameEndState::CreateHost(GameStateParameters& parameters, const std::vector<PlayerListEntry>& winners)
{
    const bool team = m_mode == MiniGameManager::MODE_TEAM;
    if (!team && m_mode != MiniGameManager::MODE_SHOW && !parameters.Has("CharacterCount"))
        return;
    if (team)
    {
        bool hostInTeam = false;
        for (const PlayerListEntry& entry : winners)
        {
            String name = entry.name.ToAscii();
            name.Trim();
            Log("Name :%s\n", name.GetCString());
            hostInTeam = hostInTeam || name.CompareNoCase(GetOrvandCharacterId().GetCString()) == 0;
        }
        if (hostInTeam)
            return;
    }
    m_host = MakeCharacter(GetTamoCharacterId(), String());
    if (team)
    {
        m_host->LoadAnimations(IDLE_FOLDER, IDLE_CLIP, true);
        // A model or clip missing from the data plays nothing and gives no control to offset: problems
        // with the data reach standard error (the character's load and LoadAnimations name the missing
        // file) and the game goes on, the host standing without his idle clip.
        if (AnimationControl* control = m_host->PlayAnimation(IDLE_CLIP, true, true))
            control->SetLocalClockOffset(g_randomGenerator->GetFloat() * control->GetDuration());
        return;
    }
    m_host->SetStateGraphEnabled(true);
    const String graph = String(GENERIC_FOLDER) + (m_winner == 1 ? WIN_GRAPH : LOSE_GRAPH);
    m_host->LoadStateGraph(graph, GENERIC_FOLDER, String());
}

void GameEndState::CreateMoneyBags()
{
    for (std::unique_ptr<Character>& bag : m_moneyBags)
    {
        bag = std::make_unique<Character>(String(MONEY_BAG_ID), String(MONEY_BAG_MODEL), String());
        bag->SetMirrored(true);
    }
}

void GameEndState::CreateShownSide(const std::vector<PlayerListEntry>& side)
{
    // In a show lost to the host the human side is shown losing.
    const char* graph = m_mode == MiniGameManager::MODE_SHOW && m_winner == 1 ? LOSE_GRAPH : WIN_GRAPH;
    for (const PlayerListEntry& entry : side)
    {
        const String variation = entry.outfit != 0 ? String::Format(VARIATION_FORMAT, entry.outfit) : String();
        std::unique_ptr<Character> character = MakeCharacter(entry.characterId, variation);
        character->SetStateGraphEnabled(true);
        character->LoadStateGraph(String(GENERIC_FOLDER) + graph, GENERIC_FOLDER, String());
        m_sideCharacters.push_back(std::move(character));
    }
    if (m_sideCharacters.size() > GameEndInfo::CHARACTER_COUNT)
        Log("GameEndState: %d characters on the shown side; those beyond %d stand at the last placement\n",
            static_cast<std::int32_t>(m_sideCharacters.size()), GameEndInfo::CHARACTER_COUNT);
}

void GameEndState::CreatePlayers(const std::vector<PlayerListEntry>& side)
{
    const PlayerListEntry& first = side.front();
    m_player1 = std::make_unique<Player>(m_sideCharacters.front().get(), nullptr, 0);
    m_player1->SetName(first.name);
    m_player1->SetNameIndex(first.voiceNumber == 0 ? 1 : first.voiceNumber);
    m_player1->SetFemale(first.female);
    m_player2 = std::make_unique<Player>(m_host.get(), nullptr, kHostController);
    m_player2->SetName(Text(GetOrvandCharacterId().GetCString()));
    m_player2->SetNameIndex(HOST_NAME_INDEX);
    m_player2->SetFemale(false);
    m_voice->SetSpeakers(m_moderator.get(), m_player1.get(), m_player2.get());
    m_voice->LoadVoiceOvers(VOICE_TABLE, VOICE_FOLDER, false);
}

ZMKCamera& GameEndState::GetStateCamera() const
{
    return dynamic_cast<ZMKCamera&>(*GetCamera());
}

void GameEndState::StartCamera()
{
    ZMKCamera& camera = GetStateCamera();
    camera.GetShaderMaterial()->SetName(PostProcessor::CAMERA_MATERIAL);
    camera.SetPublished(true);
    m_stage = Stage::SwitchTo(STAGE, SIDE_STAGE, String(), String());
    PlayCameraAnimation(m_info->cameraAnimation);
}

void GameEndState::PlayCameraAnimation(const String& file)
{
    if (m_cameraAnimationFile == nullptr)
        m_cameraAnimationFile = std::make_unique<AssetRequestList>();
    // The file of an earlier animation is no longer needed.
    m_cameraAnimationFile->ReleaseAll();
    m_cameraAnimationFile->AddGr2File(AssetLoader::GetInstance()->RequestGr2File(file));
    ZMKCamera& camera = GetStateCamera();
    camera.SetControllerMode(ZMKCamera::MODE_ANIMATED);
    camera.PlayAnimation(file);
}

void GameEndState::WaitForStage()
{
    // The stage is only still loading when an earlier asynchronous load of it runs on. What follows
    // hands its text walls a texture and then updates and draws it every frame, so this wait never gives
    // up. Past the wait limit it names itself once on standard error, as every wait of the game for
    // another thread does, so that a hang never passes unseen (README, "No wait passes unseen").
    UnboundedWait wait("GameEndState::Load: the stage");
    wait.Until([this] { return m_stage->IsLoaded(); }, STAGE_POLL_MILLISECONDS);
}

void GameEndState::RegisterScreenTexture()
{
    TextureBase<TextureImpl>* texture = TextureManager::GetInstance()->LoadTexture(SCREEN_TEXTURE, kScreenTextureMipMode);
    // A file missing from the data comes back as the placeholder texture, named on standard error, and
    // the walls show that; there is no texture only when the heap had no room for one, and then the
    // walls keep what they had while the game goes on.
    if (texture == nullptr)
        return;
    m_stage->RegisterTextWalls(texture);
    // The text walls' materials hold their own counts; the screen keeps none.
    texture->Release();
}

void GameEndState::OnLoaded(GameStateParameters& /*parameters*/)
{
    MaterialRegistry::GetInstance()->NotifyAll();
    MusicManager::GetInstance()->PlayMusic(MUSIC, true);
    Audience& audience = *m_stage->GetAudience();
    audience.StartCheering(1.0f, 0.0f);
    audience.PlaySound(AUDIENCE_SOUND, 0.0f);
    PlayResultVoiceOver();
    m_creditsMovie->SetVisible(true);
}

void GameEndState::PlayResultVoiceOver()
{
    VoiceOverId line;
    if (m_mode == MiniGameManager::MODE_SHOW && m_winner == 1)
        line = VoiceOverId::ID_WINTAMO;
    else if (m_mode == MiniGameManager::MODE_SHOW)
        line = MiniGameManager::GetInstance()->GetPlayerList(0).size() > 1 ? VoiceOverId::ID_WINTEAM
                                                                            : VoiceOverId::ID_WINPLAYER;
    else if (m_mode == MiniGameManager::MODE_TEAM)
        line = VoiceOverId::ID_WINTEAM;
    else
        return;
    m_voice->ClearAndPlayVoiceOver(line, 0.0f, m_winner);
    m_voice->PlayVoiceOver(VoiceOverId::ID_BYE, BYE_DELAY, 0);
}

void GameEndState::Shutdown()
{
    Audience& audience = *m_stage->GetAudience();
    audience.StopCheering();
    audience.StopSounds(false);
    m_cameraAnimationFile.reset();
    m_confetti.Release();
    m_voice->SetSpeakers(nullptr, nullptr, nullptr);
    m_sideCharacters.clear();
    m_player1.reset();
    m_player2.reset();
    m_moderator.reset();
    m_host.reset();
    for (std::unique_ptr<Character>& bag : m_moneyBags)
        bag.reset();
    m_renderQueueParameters.reset();
    m_renderQueue.reset();
    m_postProcessor.reset();
    GameEndInfo::Unload(m_info);
    m_credits.reset();
    m_creditsMovie.reset();
    MiniGameManager::GetInstance()->ResetPlayers();
    MusicManager::GetInstance()->StopMusic(false);
}
