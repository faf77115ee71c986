// The shuffleboard game's loading, input, physics step, drawing, head tracking and release.
#include "minigames/action/shuffleboard/ShuffleboardMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "data/xml/TextManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "foundation/math/Vector4.h"
#include "input/InputController.h"
#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "minigames/framework/scenes/Scene.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/ModelData.h"
#include "models/sampling/AnimationControl.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"
#include "render/immediate/ImmediateDraw.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialLoader.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudStatistics.h"
#include "ui/hud/HudToolCount.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <iterator>

FACTORY_REGISTER(MiniGame, ShuffleboardMiniGame);

namespace
{
constexpr const char* kShuffleFolder = "[PP]/Common/MiniGames/ShuffleboardMiniGame/";
constexpr const char* kShuffleVoiceTable = "[PP]/Common/MiniGames/ShuffleboardMiniGame/VoiceOvers/Shuffleboard.csv";
constexpr const char* kShuffleVoiceFolder = "[PP]/Common/MiniGames/ShuffleboardMiniGame/VoiceOvers";
constexpr const char* kShuffleTextures = "[PP]/Common/MiniGames/ShuffleboardMiniGame/Textures";
constexpr const char* kShuffleSoundFolder = "[PP]/Common/MiniGames/ShuffleboardMiniGame/AudioSamples/";
constexpr const char* kShufflePaddleModel = "[CHARP]/Props/Paddle/paddle.gr2";
constexpr const char* kShufflePaddleClips = "[CHARP]/Animation/Props/Paddle/";
constexpr const char* kShufflePlayerClips = "[CHARP]/Animation/Tamo/Shuffle/";
constexpr const char* kShuffleSideChangeMovie = "[CP]/Gui/hud/HudNumberSmall.swf";
constexpr std::int32_t kShuffleStaticCast = 1;
constexpr std::int32_t kShuffleTextureMipMode = 2;
constexpr std::int32_t kShufflePowerSkin = 2;
constexpr std::int32_t kShuffleStatisticsSlots = 4;
constexpr std::int32_t kShuffleTextColumn = 1;
constexpr std::uint32_t kShuffleYellow = 0xFFFFD800u;
constexpr std::uint32_t kShuffleBlack = 0xFF202020u;
constexpr std::uint32_t kShuffleWhite = 0xFFFFFFFFu;

struct ShuffleCast
{
    const char* name;
    const char* file;
    const char* member;
};
constexpr ShuffleCast kShuffleBoardCast{"Props/ShuffleboardMiniGame/Materials",
                                        "[PP]/Common/MiniGames/ShuffleboardMiniGame/Materials.xml", "Materials"};
constexpr ShuffleCast kShuffleYellowCast{"Props/ShuffleboardMiniGame/MaterialsYellow",
                                         "[PP]/Common/MiniGames/ShuffleboardMiniGame/MaterialsYellow.xml", "MaterialsYellow"};
constexpr ShuffleCast kShuffleBlackCast{"Props/ShuffleboardMiniGame/MaterialBlack",
                                        "[PP]/Common/MiniGames/ShuffleboardMiniGame/MaterialBlack.xml", "MaterialBlack"};

constexpr PlayerClip kShuffleClips[] = {
    {"pushStrong_1", false}, {"pushStrong_2", false}, {"pushStrongHold", true}, {"pushWeak_1", false},
    {"pushWeak_2", false},   {"pushWeakHold", true},  {"stand", true},          {"standToReady", false},
    {"ready", true},
};

Cast* ShuffleLoadCast(const ShuffleCast& cast)
{
    CastManager* casts = CastManager::GetInstance();
    if (casts == nullptr)
        return nullptr;
    Cast* loaded = casts->GetOrCreateCast(cast.name, kShuffleStaticCast);
    loaded->SetFileName(cast.file);
    loaded->SetMemberType(cast.member);
    casts->LoadCast(cast.name);
    return loaded;
}

// The cast if it is still there: a material loader removes it when the models took none of its materials.
Cast* ShuffleKeptCast(const ShuffleCast& cast)
{
    CastManager* casts = CastManager::GetInstance();
    return casts != nullptr ? casts->FindCast(String(cast.name)) : nullptr;
}

void ShuffleRemoveCast(Cast*& cast)
{
    if (cast != nullptr)
    {
        if (CastManager* casts = CastManager::GetInstance())
            casts->RemoveCast(cast);
    }
    cast = nullptr;
}
} // namespace

ShuffleboardMiniGame::~ShuffleboardMiniGame()
{
    Unload();
}

bool ShuffleboardMiniGame::IsClearLead() const
{
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    return first != nullptr && second != nullptr && first->GetPoints() > second->GetPoints() && m_clearLead;
}

void ShuffleboardMiniGame::LoadContent()
{
    if (auto* settings = dynamic_cast<ShuffleboardMiniGameInfo*>(GetInfo()))
        m_settings = settings;
    else
        Log("ShuffleboardMiniGame: no shuffleboard settings; playing on the defaults");
    m_board = ShuffleboardBoard(*m_settings);
    LoadCasts();
    m_board.Rebuild();
    GetVoiceApparatus().LoadVoiceOvers(kShuffleVoiceTable, kShuffleVoiceFolder, true);
    if (TextureManager* textures = TextureManager::GetInstance())
        m_arrowTexture = textures->LoadTexture(ARROW_TEXTURE, kShuffleTextureMipMode);
    CreateHudWidgets();
    if (const Player* first = GetPlayer(0); first != nullptr && first->GetArms() != nullptr)
    {
        m_hookedModel = first->GetArms();
        m_hookedModel->SetFrameCallback(Character::FrameCallback(this, &ShuffleboardMiniGame::TrackDiscWithHead));
    }
}

void ShuffleboardMiniGame::LoadCasts()
{
    m_boardMaterials = ShuffleLoadCast(kShuffleBoardCast);
    for (std::unique_ptr<Character>& paddle : m_paddles)
        paddle = std::make_unique<Character>("propPaddle", kShufflePaddleModel, "Default");
    m_paddleBone = -1;
    if (MeshGroupAnimator* animator = m_paddles[0]->GetAnimator())
        m_paddleBone = animator->GetSampler().GetModel().FindBoneIndex(PADDLE_BONE);
    for (std::int32_t index = 0; index < ShuffleboardPhysics::DISCS; ++index)
    {
        const bool yellow = index < ShuffleboardShot::DISCS_PER_PLAYER;
        m_discs[static_cast<std::size_t>(index)] = std::make_unique<Disc>(m_settings, yellow ? kShuffleYellow : kShuffleBlack);
    }
    m_yellowMaterials = ShuffleLoadCast(kShuffleYellowCast);
    {
        const MaterialLoader loader(m_yellowMaterials, kShuffleTextures);
        for (std::int32_t index = 0; index < ShuffleboardShot::DISCS_PER_PLAYER; ++index)
            m_discs[static_cast<std::size_t>(index)]->LoadModel();
    }
    m_yellowMaterials = ShuffleKeptCast(kShuffleYellowCast);
    m_blackMaterials = ShuffleLoadCast(kShuffleBlackCast);
    {
        const MaterialLoader loader(m_blackMaterials, kShuffleTextures);
        for (std::int32_t index = ShuffleboardShot::DISCS_PER_PLAYER; index < ShuffleboardPhysics::DISCS; ++index)
            m_discs[static_cast<std::size_t>(index)]->LoadModel();
    }
    m_blackMaterials = ShuffleKeptCast(kShuffleBlackCast);
    std::array<Disc*, ShuffleboardPhysics::DISCS> discs{};
    for (std::size_t index = 0; index < discs.size(); ++index)
        discs[index] = m_discs[index].get();
    m_physics.SetDiscs(discs);
}

void ShuffleboardMiniGame::CreateHudWidgets()
{
    m_scoreNumber = new HudNumber(0);
    m_scoreNumber->SetVisible(false);
    AddHudElement(m_scoreNumber);
    m_statistics = TurnShooting::CreateStatistics(*this, kShuffleStatisticsSlots);
    m_statistics->SetFirstResult(Text("0"));
    m_statistics->SetSecondResult(Text("0"));
    m_discCounter = new HudToolCount();
    m_discCounter->SetMaxToolCount(ShuffleboardShot::DISCS_PER_PLAYER);
    m_discCounter->SetToolCount(ShuffleboardShot::DISCS_PER_PLAYER);
    m_discCounter->SetToolType(0);
    m_discCounter->SetVisible(false);
    AddHudElement(m_discCounter);
    m_powerBar = new HudPercent(kShufflePowerSkin);
    m_powerBar->SetFirstMarkerVisible(false);
    m_powerBar->SetSecondMarkerVisible(false);
    m_powerBar->SetPercent(0.0f);
    m_powerBar->SetVisible(false);
    AddHudElement(m_powerBar);
    // The small number movie carries the side-change text; it shows when it fades in.
    m_sideChange = new HudNumber(1);
    m_sideChange->SetNumber(TextManager::GetInstance()->GetText(TEXT_SIDE_CHANGE, kShuffleTextColumn));
    m_sideChange->SetVisible(true);
    AddHudElement(m_sideChange);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (Player* player = GetPlayer(index))
            player->SetCursorType(0);
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetPointsVisible(false);
            panel->SetSideText(Text("0"));
        }
    }
}

void ShuffleboardMiniGame::LoadAnimations()
{
    ActionMiniGame::LoadAnimations();
    for (const std::unique_ptr<Character>& paddle : m_paddles)
    {
        if (paddle == nullptr)
            continue;
        for (const PlayerClip& clip : kShuffleClips)
            paddle->LoadAnimations(kShufflePaddleClips, clip.name, clip.loop);
    }
    LoadPlayerAnimations(*this, kShufflePlayerClips, kShuffleClips, std::size(kShuffleClips));
}

void ShuffleboardMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    SoundEngine* engine = SoundEngine::GetInstance();
    const String folder(kShuffleSoundFolder);
    if (engine != nullptr)
    {
        m_slideSample = engine->LoadSound(folder + "sfx_puck_slide_loop.wav");
        for (std::int32_t index = 0; index < ShuffleboardPhysics::IMPACT_SOUNDS; ++index)
        {
            m_impactSamples[index] = engine->LoadSound(folder + ShuffleboardPhysics::IMPACT_SOUND_FILES[index]);
            if (m_impactSamples[index] != nullptr)
                m_impactSounds[index] = engine->CreateControl(m_impactSamples[index], 0);
        }
    }
    m_physics.SetImpactSounds(m_impactSounds);
    for (const char* name : {"sfx_push_puck_01", "sfx_push_puck_02"})
        GetSoundManager().RegisterSound(kShuffleSoundFolder, name);
}

void ShuffleboardMiniGame::Start()
{
    MiniGame::Start();
    for (const std::unique_ptr<Disc>& disc : m_discs)
    {
        if (disc != nullptr)
            disc->CreateSlideSound(m_slideSample);
    }
}

void ShuffleboardMiniGame::Unload()
{
    // A game left while a human aims or pushes gives the shooter's character back shown.
    for (std::int32_t player = 0; player < 2; ++player)
        SetCharacterVisible(player, true);
    if (m_hookedModel != nullptr)
        m_hookedModel->SetFrameCallback(Character::FrameCallback());
    m_hookedModel = nullptr;
    if (m_arrowTexture != nullptr)
    {
        if (TextureManager* textures = TextureManager::GetInstance())
            textures->UnloadTexture(m_arrowTexture);
    }
    m_arrowTexture = nullptr;
    for (std::unique_ptr<Character>& paddle : m_paddles)
        paddle.reset();
    m_paddleBone = -1;
    for (std::unique_ptr<Disc>& disc : m_discs)
        disc.reset();
    m_physics.SetDiscs({});
    m_physics.SetImpactSounds({});
    ShuffleRemoveCast(m_boardMaterials);
    ShuffleRemoveCast(m_yellowMaterials);
    ShuffleRemoveCast(m_blackMaterials);
    SoundEngine* engine = SoundEngine::GetInstance();
    for (std::size_t index = 0; index < m_impactSounds.size(); ++index)
    {
        if (m_impactSounds[index] != nullptr)
            engine->ReleaseControl(&m_impactSounds[index]);
        m_impactSounds[index] = nullptr;
        if (m_impactSamples[index] != nullptr)
            m_impactSamples[index]->Release();
        m_impactSamples[index] = nullptr;
    }
    if (m_slideSample != nullptr)
        m_slideSample->Release();
    m_slideSample = nullptr;
}

void ShuffleboardMiniGame::UpdateScene()
{
    MiniGame::UpdateScene();
    m_board.Rebuild();
    const float radius = m_settings->discRadius;
    Disc::SetShared(radius, m_settings->discMass);
    m_physics.SetMaxVelocity(m_settings->maxVelocity);
    const Vector3& centre = m_settings->boardCenter;
    const float x0 = centre.x - m_settings->totalBoardLength / 2.0f + m_settings->shootingZoneLength +
                     m_settings->tenOffLength - radius - radius / 4.0f;
    m_startPositions[0] = Vector2(x0, centre.z - m_settings->totalBoardWidth / 4.0f);
    m_startPositions[1] = Vector2(x0, centre.z + m_settings->totalBoardWidth / 4.0f);
    AttachPaddles();
    if (m_aiming && !IsComputer(m_currentPlayer))
        SetCharacterVisible(m_currentPlayer, m_settings->isAimingCharacterVisible);
}

void ShuffleboardMiniGame::OnFinalWideshot()
{
    for (const std::unique_ptr<Character>& paddle : m_paddles)
    {
        if (paddle != nullptr)
            paddle->SetVisible(false);
    }
    if (m_statistics != nullptr)
        m_statistics->SetVisible(true);
}

void ShuffleboardMiniGame::OnSceneChanged(const String& /*sceneName*/)
{
    AttachPaddles();
    if (m_placement)
        PlaceCharacters();
}

void ShuffleboardMiniGame::GameUpdate(float dt)
{
    if (m_aimUpdate)
    {
        const Player* current = GetPlayer(m_currentPlayer);
        m_aimPoint = GetMouseAimPoint(current != nullptr ? static_cast<std::int32_t>(current->GetController()) : 0);
        if (const Disc* disc = GetCurrentDisc())
            m_aimAngle = ShuffleboardShot::AimAngle(disc->position, m_aimPoint);
        TurnPaddle(m_aimAngle);
    }
    if (m_discHeld)
        AttachDiscToPaddle();
    for (const std::unique_ptr<Character>& paddle : m_paddles)
    {
        if (paddle != nullptr)
            paddle->Update(dt);
    }
}

void ShuffleboardMiniGame::PlayIdleAnimation(Player* player, bool crossFade)
{
    const float phase = g_randomGenerator->GetFloat();
    const std::int32_t index = IsFirstPlayer(player) ? 0 : 1;
    for (Character* model : {player != nullptr ? player->GetActiveCharacter() : nullptr, m_paddles[index].get()})
    {
        if (model == nullptr)
            continue;
        if (AnimationControl* control = model->PlayAnimation("stand", crossFade, true))
            control->SetLocalClockOffset(phase * control->GetDuration());
    }
}

void ShuffleboardMiniGame::HandleInput(float /*dt*/)
{
    const Player* current = GetPlayer(m_currentPlayer);
    InputController* input = InputController::GetInstance();
    if (current == nullptr || input == nullptr)
        return;
    const auto controller = static_cast<std::int32_t>(current->GetController());
    const std::pair<std::uint32_t, const String*> actions[] = {{ACTION_POWERBAR, &EVENT_POWERBAR_STARTED},
                                                               {ACTION_PUSH, &EVENT_SHOT},
                                                               {ACTION_ZOOM_ON, &EVENT_ZOOM_ACTIVATED},
                                                               {ACTION_ZOOM_OFF, &EVENT_ZOOM_DEACTIVATED}};
    for (const auto& [action, event] : actions)
    {
        if (input->GetValue(action, controller, 0) != 0.0f)
            PostEvent(*event);
    }
}

void ShuffleboardMiniGame::FixedUpdate(float step)
{
    if (!m_physicsOn)
        return;
    if (m_physics.Step(step))
        PostEvent(EVENT_ALL_DISCS_AT_REST);
}

Vector3 ShuffleboardMiniGame::GetMouseAimPoint(std::int32_t controller) const
{
    InputController* input = InputController::GetInstance();
    const float cursor = input != nullptr ? input->GetValue(ACTION_CURSOR_X, controller, 0) : 0.0f;
    return ShuffleboardShot::MouseAimPoint(*m_settings, cursor);
}

void ShuffleboardMiniGame::TurnPaddle(float angle)
{
    Character* paddle = CurrentPaddle();
    if (paddle == nullptr)
        return;
    const Scene* scene = GetCurrentScene();
    const float placement = scene != nullptr ? scene->GetPlacementOrientation(m_currentPlayer) : 0.0f;
    paddle->GetTransform().SetRotation(Quaternion(Vector3::UnitY, placement * 3.14159265f / 180.0f + angle));
}

void ShuffleboardMiniGame::RenderScene()
{
    MiniGame::RenderScene();
    for (const std::unique_ptr<Disc>& disc : m_discs)
    {
        if (disc != nullptr)
            disc->Render();
    }
    for (const std::unique_ptr<Character>& paddle : m_paddles)
    {
        if (paddle != nullptr && paddle->IsVisible())
            paddle->Draw(false);
    }
}

void ShuffleboardMiniGame::RenderEffects()
{
    MiniGame::RenderEffects();
    if (m_arrowShown)
        DrawAimArrow();
}

void ShuffleboardMiniGame::DrawAimArrow()
{
    const Disc* disc = GetCurrentDisc();
    if (disc == nullptr)
        return;
    const float length = m_settings->arrowLength;
    const float radius = Disc::GetRadius();
    const float y = Disc::GetHeight() / 2.0f;
    const Vector3 corners[4] = {Vector3(length, y, radius), Vector3(length, y, -radius), Vector3(0.0f, y, -radius),
                                Vector3(0.0f, y, radius)};
    const Matrix4 place = Matrix4::Translation(Vector3(disc->position.x, 0.0f, disc->position.y)) *
                          Matrix4::RotationAxis(Vector3::UnitY, m_aimAngle);
    Vector3 points[4];
    for (std::size_t index = 0; index < 4; ++index)
        points[index] = place.TransformPoint(corners[index]);
    const std::uint32_t colours[4] = {kShuffleWhite, kShuffleWhite, kShuffleWhite, kShuffleWhite};
    const Vector2 coordinates[4] = {Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f), Vector2(0.0f, 0.0f)};
    ImmediateDraw::TexturedQuad(points, colours, coordinates, m_arrowTexture);
}

Matrix4 ShuffleboardMiniGame::BoneWorld(Character& model, std::int32_t bone, const char* name) const
{
    Matrix4 matrix;
    MeshGroupAnimator* animator = model.GetAnimator();
    if (animator != nullptr && bone >= 0)
    {
        animator->GetWorldPose()->GetBoneMatrix(bone, matrix);
        return matrix;
    }
    if (!m_boneWarningGiven)
    {
        m_boneWarningGiven = true;
        LogDataProblem("ShuffleboardMiniGame: the model of '%s' has no bone '%s'; its origin stands in\n",
                       model.GetId().GetCString(), name);
    }
    return matrix;
}

void ShuffleboardMiniGame::AttachDiscToPaddle()
{
    Character* paddle = CurrentPaddle();
    Disc* disc = GetCurrentDisc();
    if (paddle == nullptr || disc == nullptr)
        return;
    const Vector3 bone = BoneWorld(*paddle, m_paddleBone, PADDLE_BONE).GetTranslation();
    const Vector3 at = paddle->GetTransform().GetMatrix().TransformPoint(bone - Vector3(0.0f, 0.0f, Disc::GetRadius()));
    disc->position = Vector2(at.x, at.z);
}

void ShuffleboardMiniGame::TrackDiscWithHead(Character& model, float /*dt*/)
{
    const Disc* disc = GetCurrentDisc();
    MeshGroupAnimator* animator = model.GetAnimator();
    if (!m_followByHead || disc == nullptr || animator == nullptr)
        return;
    const std::int32_t bone = animator->GetSampler().GetModel().FindBoneIndex(HEAD_BONE);
    const Matrix4 head = model.GetTransform().GetMatrix() * BoneWorld(model, bone, HEAD_BONE);
    if (bone < 0)
        return;
    const Vector4 facing = head.Transform(Vector4(0.0f, 0.0f, -1.0f, 0.0f));
    const Vector3& at = model.GetTransform().GetPosition();
    float angle = 0.0f;
    if (!ShuffleboardShot::HeadTurn(Vector3(facing.x, facing.y, facing.z), Vector2(at.x, at.z), disc->position, angle))
        return;
    LocalPose& local = *animator->GetLocalPose();
    Transform transform;
    local.GetBoneTransform(bone, transform);
    transform.SetRotation(Quaternion(Vector3::UnitZ, angle) * transform.GetRotation());
    local.SetBoneTransform(bone, transform);
}
