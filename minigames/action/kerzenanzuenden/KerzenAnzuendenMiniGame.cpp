// The candle game's loading, its per-frame update, drawing and release.
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Transform.h"
#include "minigames/action/kerzenanzuenden/Flame.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "minigames/framework/scenes/Scene.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/ModelData.h"
#include "render/shaders/MatrixStack.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/materials/MaterialLoader.h"
#include "scene/renderables/PropList.h"
#include "ui/hud/HudCandle.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudTreeCandle.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <iterator>
#include <optional>

FACTORY_REGISTER(MiniGame, KerzenAnzuendenMiniGame);

namespace
{
constexpr const char* kKerzenVoiceTable = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/VoiceOvers/KerzenAnzuenden.csv";
constexpr const char* kKerzenVoiceFolder = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/VoiceOvers";
constexpr const char* kKerzenMaterialsCasts[2] = {"Props/KerzenAnzuendenMiniGame/MaterialsPlayer1",
                                                  "Props/KerzenAnzuendenMiniGame/MaterialsPlayer2"};
constexpr const char* kKerzenMaterialsFiles[2] = {"[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/Materials1.xml",
                                                  "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/Materials2.xml"};
constexpr const char* kKerzenTextures = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/Textures";
constexpr const char* kKerzenCandleModel = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/candle.gr2";
constexpr const char* kKerzenMatchModel = "[CHARP]/Props/Match/match.gr2";
constexpr const char* kKerzenMatchboxModel = "[CHARP]/Props/Matchbox/matchbox.gr2";
constexpr const char* kKerzenFemaleMatchModel = "[CHARP]/Props/Match1stPerson/match1stPersonFemale.gr2";
constexpr const char* kKerzenMaleMatchModel = "[CHARP]/Props/Match1stPerson/match1stPersonMale.gr2";
constexpr const char* kKerzenPropName = "propCandle";
constexpr const char* kKerzenPlayerClips = "[CHARP]/Animation/Tamo/Candle";
constexpr const char* kKerzenMatchClips = "[CHARP]/Animation/Props/Match";
constexpr const char* kKerzenMatchboxClips = "[CHARP]/Animation/Props/Matchbox";
constexpr const char* kKerzenFirstPersonClips = "[CHARP]/Animation/Props/Match1stPerson";
constexpr const char* kKerzenSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/KerzenAnzuendenMiniGame/";
constexpr std::int32_t kKerzenStaticCast = 1;
constexpr std::int32_t kKerzenNumberLarge = 0;

constexpr PlayerClip kKerzenPlayerClipList[] = {
    {"defeat", false}, {"defeatIdle", true}, {"defeatV2", false},        {"defeatV2Idle", true},
    {"lightCandle", true}, {"moveToNextCandle", false}, {"stand", true}, {"standToLightCandle", false},
};
constexpr PlayerClip kKerzenMatchClipList[] = {
    {"lightCandle", true}, {"moveToNextCandle", false}, {"stand", true}, {"standToLightCandle", false}};
constexpr PlayerClip kKerzenMatchboxClipList[] = {{"stand", true}, {"standToLightCandle", false}};

void KerzenLoadClips(Character* model, const char* folder, const PlayerClip* clips, std::size_t count)
{
    if (model == nullptr)
        return;
    for (std::size_t index = 0; index < count; ++index)
        model->LoadAnimations(folder, clips[index].name, clips[index].loop);
}

// The first-person match of a character: the female hand for the two women.
bool KerzenFemaleHand(const Character* character)
{
    return character != nullptr && (character->GetId() == String("SchoolTeacher") || character->GetId() == String("HippyGirl"));
}

bool KerzenBlackHand(const Character* character)
{
    return character != nullptr && character->GetId() == String("HippyGirl");
}
} // namespace

KerzenAnzuendenMiniGame::~KerzenAnzuendenMiniGame()
{
    Unload();
}

bool KerzenAnzuendenMiniGame::IsComputer(std::int32_t index) const
{
    const Player* player = GetPlayer(index);
    return player != nullptr && player->IsComputer();
}

Character* KerzenAnzuendenMiniGame::CurrentCharacter() const
{
    const Player* player = CurrentPlayer();
    return player != nullptr ? player->GetActiveCharacter() : nullptr;
}

Candle* KerzenAnzuendenMiniGame::GetNextCandle() const
{
    if (m_candlesLit >= static_cast<std::uint32_t>(CANDLE_COUNT) || m_candles.size() < static_cast<std::size_t>(CANDLE_COUNT))
        return nullptr;
    return m_candles[static_cast<std::size_t>(CANDLE_COUNT - 1) - m_candlesLit];
}

void KerzenAnzuendenMiniGame::LoadContent()
{
    if (auto* settings = dynamic_cast<KerzenAnzuendenMiniGameInfo*>(GetInfo()))
        m_settings = settings;
    else
        Log("KerzenAnzuendenMiniGame: no candle settings; playing on the defaults");
    m_blips = std::make_unique<KerzenBlipRows>(*m_settings, GetDifficulty());
    GetVoiceApparatus().LoadVoiceOvers(kKerzenVoiceTable, kKerzenVoiceFolder, true);
    m_currentPlayer = IsComputer(1) ? 0 : g_randomGenerator->GetInt(0, 2);
    m_startingPlayer = m_currentPlayer;
    LoadCandleMeshes();
    LoadProps();
    for (std::int32_t index = 0; index < CANDLE_COUNT; ++index)
    {
        auto* candle = new Candle(*m_candleMeshes[static_cast<std::size_t>(m_currentPlayer)], CANDLE_FLAME_SIZE);
        m_candles.push_back(candle);
    }
    PlaceCandles();
    CreateHudWidgets();
}

void KerzenAnzuendenMiniGame::LoadCandleMeshes()
{
    CastManager* casts = CastManager::GetInstance();
    for (std::size_t index = 0; index < m_candleMeshes.size(); ++index)
    {
        m_candleMeshes[index] = std::make_unique<PropList>();
        if (casts == nullptr)
            continue;
        Cast* materials = casts->GetOrCreateCast(kKerzenMaterialsCasts[index], kKerzenStaticCast);
        materials->SetFileName(kKerzenMaterialsFiles[index]);
        materials->SetMemberType("Material");
        casts->LoadCast(kKerzenMaterialsCasts[index]);
        m_materialCasts.push_back(materials);
        const MaterialLoader loader(materials, kKerzenTextures);
        m_candleMeshes[index]->Load(kKerzenCandleModel);
    }
}

void KerzenAnzuendenMiniGame::LoadProps()
{
    m_matchProp = std::make_unique<Character>(kKerzenPropName, kKerzenMatchModel, "Default");
    m_matchbox = std::make_unique<Character>(kKerzenPropName, kKerzenMatchboxModel, "Default");
    for (std::int32_t index = 0; index < 2; ++index)
    {
        const Player* player = GetPlayer(index);
        const Character* character = player != nullptr ? player->GetCharacter() : nullptr;
        m_firstPersonMatch[static_cast<std::size_t>(index)] = std::make_unique<Character>(
            kKerzenPropName, KerzenFemaleHand(character) ? kKerzenFemaleMatchModel : kKerzenMaleMatchModel,
            KerzenBlackHand(character) ? "Black" : "Default");
    }
    for (Character* prop : {m_matchProp.get(), m_matchbox.get(), m_firstPersonMatch[0].get(), m_firstPersonMatch[1].get()})
        prop->SetVisible(false);
    m_matchFlame = std::make_unique<Flame>(m_settings->matchFlameSize);
    m_firstPersonFlame = std::make_unique<Flame>(m_settings->matchFlameSize);
    auto findBone = [](const Character* model, const char* bone) {
        MeshGroupAnimator* animator = model != nullptr ? model->GetAnimator() : nullptr;
        return animator != nullptr ? animator->GetSampler().GetModel().FindBoneIndex(bone) : -1;
    };
    m_matchFlameBone = findBone(m_matchProp.get(), FLAME_BONE);
    m_firstPersonFlameBone = findBone(m_firstPersonMatch[0].get(), FLAME_BONE);
    m_opponentBodyBone = IsComputer(1) ? findBone(GetPlayerCharacter(1), COG_BONE) : -1;
}

void KerzenAnzuendenMiniGame::CreateHudWidgets()
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetActive(false);
            panel->SetPointsVisible(false);
            panel->SetSideTextVisible(true);
        }
        SetScore(index, 0);
    }
    m_countdownHud = new HudNumber(kKerzenNumberLarge);
    m_countdownHud->SetVisible(false);
    AddHudElement(m_countdownHud);
    m_resultHud = new HudTreeCandle(false);
    m_resultHud->SetVisible(false);
    AddHudElement(m_resultHud);
    m_candleHud = new HudCandle();
    m_candleHud->SetVisible(false);
    AddHudElement(m_candleHud);
}

void KerzenAnzuendenMiniGame::LoadAnimations()
{
    ActionMiniGame::LoadAnimations();
    LoadPlayerAnimations(*this, kKerzenPlayerClips, kKerzenPlayerClipList, std::size(kKerzenPlayerClipList));
    KerzenLoadClips(m_matchProp.get(), kKerzenMatchClips, kKerzenMatchClipList, std::size(kKerzenMatchClipList));
    KerzenLoadClips(m_matchbox.get(), kKerzenMatchboxClips, kKerzenMatchboxClipList, std::size(kKerzenMatchboxClipList));
    for (const std::unique_ptr<Character>& match : m_firstPersonMatch)
    {
        if (match != nullptr)
            match->LoadAnimations(kKerzenFirstPersonClips, "burn", false);
    }
}

void KerzenAnzuendenMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    SoundManager& sounds = GetSoundManager();
    for (const char* name : {"candle_lit", "light_match_01", "light_match_02", "light_match_03", "match_out", "match_button",
                             "match_button_miss", "match_button_success"})
        sounds.RegisterSound(kKerzenSoundFolder, name);
    sounds.RegisterSound(SOUND_FOLDER, "sfx_countdown");
    sounds.RegisterSound(SOUND_FOLDER, "sfx_countdown_end");
}

void KerzenAnzuendenMiniGame::ApplyFlameSettings(Flame& flame) const
{
    flame.radius = m_settings->flameAnimationRadius;
    flame.speed = m_settings->flameAnimationSpeed;
    flame.minVelocity = m_settings->minFlameVelocity;
    flame.maxVelocity = m_settings->maxFlameVelocity;
    flame.dampening = m_settings->flameAnimationDampening;
}

void KerzenAnzuendenMiniGame::PlaceCandles()
{
    for (std::size_t index = 0; index < m_candles.size(); ++index)
    {
        Candle& candle = *m_candles[index];
        candle.previousPosition = candle.position;
        candle.position = m_settings->GetCandlePosition(static_cast<std::int32_t>(index));
        candle.offset = m_settings->candleToFlameOffset;
    }
}

void KerzenAnzuendenMiniGame::UpdateScene()
{
    MiniGame::UpdateScene();
    PlaceCandles();
    for (Candle* candle : m_candles)
        ApplyFlameSettings(*candle);
    for (Flame* flame : {m_matchFlame.get(), m_firstPersonFlame.get()})
    {
        if (flame == nullptr)
            continue;
        flame->size = m_settings->matchFlameSize;
        flame->BuildGeometry();
        ApplyFlameSettings(*flame);
        flame->borderCut = m_settings->flameBorderCut;
    }
    m_lightingDuration = m_settings->candleLightingDuration;
}

void KerzenAnzuendenMiniGame::OnFinalWideshot()
{
    SetWinner(m_winnerChoice);
}

bool KerzenAnzuendenMiniGame::IsClearLead() const
{
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    return first != nullptr && second != nullptr && KerzenIsClearLead(first->GetPoints(), second->GetPoints());
}

void KerzenAnzuendenMiniGame::Update(float dt)
{
    MiniGame::Update(dt);
    if (m_candles.empty())
        return;
    const bool computersTurn = IsComputer(m_currentPlayer);
    const String& scene = GetCurrentSceneName();
    if (!computersTurn && !IsComputer(1))
    {
        if (scene != String("SCENE_COUNTDOWN") && !scene.EndsWith("MATCH_OUT"))
            UpdateLookAtCamera(dt);
    }
    else
    {
        UpdateLookAtCamera(dt);
        if (computersTurn)
        {
            if (Character* first = GetPlayerCharacter(0))
                first->SetVisible(true);
            if (m_camera != nullptr)
                m_camera->Update(0.0f);
            Flame::firstPersonMode = false;
        }
    }
    if ((scene == String("SCENE_LIGHTING_CLOSEUP") || scene == String("SCENE_LIGHTING")) && !computersTurn)
    {
        Flame::firstPersonMode = true;
        if (m_camera != nullptr)
            m_camera->SetTransform(m_lookAt.GetTransform());
    }
}

void KerzenAnzuendenMiniGame::GameUpdate(float dt)
{
    m_swayClock += m_settings->swaySpeedFactor * dt;
    m_opponentSwayClock += m_settings->tamoSwayMatchSpeed * dt;
    const String& scene = GetCurrentSceneName();
    if (scene == String("SCENE_LIGHTING_CLOSEUP") || scene == String("SCENE_LIGHTING"))
        UpdateMatchShader();
    for (Timer* timer : {m_animationTimer.get(), m_countdownTimer.get(), m_fadeTimer.get()})
        timer->Update(dt);
    PlaceCandles();
    for (Candle* candle : m_candles)
        candle->Update(dt);
    for (Character* prop : {m_matchbox.get(), m_matchProp.get(), GetFirstPersonMatch(m_currentPlayer)})
    {
        if (prop != nullptr)
            prop->Update(dt);
    }
    PlaceMatchFlame(dt);
    Burn(dt);
}

void KerzenAnzuendenMiniGame::RenderScene()
{
    MiniGame::RenderScene();
    MatrixStack* matrices = MatrixStack::GetInstance();
    if (matrices == nullptr)
        return;
    if (const Character* holder = CurrentCharacter())
    {
        matrices->PushWorld(holder->GetTransform().GetMatrix());
        for (Character* prop : {m_matchbox.get(), m_matchProp.get()})
        {
            if (prop != nullptr)
                prop->Draw(true);
        }
        matrices->PopWorld();
    }
    for (Candle* candle : m_candles)
        candle->Draw();
    const String& scene = GetCurrentSceneName();
    Character* match = GetFirstPersonMatch(m_currentPlayer);
    if (match != nullptr && IsHumansTurn() && (scene == String("SCENE_LIGHTING_CLOSEUP") || scene == String("SCENE_LIGHTING")))
    {
        matrices->PushWorld(m_firstPersonMatchOffset);
        match->Draw(true);
        matrices->PopWorld();
    }
}

void KerzenAnzuendenMiniGame::RenderEffects()
{
    MiniGame::RenderEffects();
    for (Candle* candle : m_candles)
        candle->Render();
    for (Flame* flame : {m_matchFlame.get(), m_firstPersonFlame.get()})
    {
        if (flame != nullptr)
            flame->Render();
    }
}

void KerzenAnzuendenMiniGame::Unload()
{
    m_matchProp.reset();
    for (std::unique_ptr<Character>& match : m_firstPersonMatch)
        match.reset();
    m_matchFlame.reset();
    m_firstPersonFlame.reset();
    m_matchbox.reset();
    for (Candle* candle : m_candles)
        delete candle;
    m_candles.clear();
    for (std::unique_ptr<PropList>& meshes : m_candleMeshes)
        meshes.reset();
    if (CastManager* casts = CastManager::GetInstance())
    {
        for (Cast* cast : m_materialCasts)
            casts->RemoveCast(cast);
    }
    m_materialCasts.clear();
    m_blips.reset();
    Flame::firstPersonMode = false;
    // A game left during a human's turn gives the player's character back shown.
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (Character* character = GetPlayerCharacter(index))
            character->SetVisible(true);
    }
}
