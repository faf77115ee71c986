// The tire-rolling game's loading, input, rolling step, head tracking and release.
#include "minigames/action/autoreifen/AutoreifenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/engine/SoundControl.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/math/Matrix4.h"
#include "input/InputController.h"
#include "input/gestures/StrengthGesture.h"
#include "minigames/action/autoreifen/AutoreifenMiniGameInfo.h"
#include "minigames/action/autoreifen/Tire.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/LocalPose.h"
#include "scene/materials/MaterialLoader.h"
#include "ui/hud/HudAngle.h"
#include "ui/hud/HudAutoreifen.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudPlayer.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"
#include "world/players/Player.h"

#include <algorithm>
#include <cmath>

FACTORY_REGISTER(MiniGame, AutoreifenMiniGame);

namespace
{
constexpr const char* kTireVoiceTable = "[PP]/Common/MiniGames/AutoreifenMiniGame/VoiceOvers/Autoreifen.csv";
constexpr const char* kTireVoiceFolder = "[PP]/Common/MiniGames/AutoreifenMiniGame/VoiceOvers";
constexpr const char* kTireMaterialsCast = "MiniGame/Materials";
constexpr const char* kTireMaterialsFile = "[PP]/Common/MiniGames/AutoreifenMiniGame/Materials.xml";
constexpr const char* kTireTextures = "[PP]/Common/MiniGames/AutoreifenMiniGame/Textures";
constexpr const char* kTirePlayerGraph = "[PP]/Common/Characters/Animation/Tamo/Tire/Tire.gsf";
constexpr const char* kTirePlayerGraphFolder = "[PP]/Common/Characters/Animation/Tamo/Tire/";
constexpr const char* kTireSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/AutoreifenMiniGame/";
constexpr const char* kTireHeadBone = "bjHead";
constexpr std::int32_t kTireStaticCast = 1;
constexpr std::int32_t kTirePowerSkin = 4;
} // namespace

AutoreifenMiniGame::~AutoreifenMiniGame()
{
    Unload();
}

bool AutoreifenMiniGame::IsClearLead() const
{
    return FirstLeadsBy(2);
}

void AutoreifenMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(m_defaultSettings.get(), "tire-rolling");
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetPointsVisible(false);
        if (Player* player = GetPlayer(index))
            player->SetCursorType(0);
    }
    for (Character* model : PlayerModels())
        model->SetStateGraphEnabled(true);
    if (const Player* first = GetPlayer(0); first != nullptr && first->GetArms() != nullptr)
    {
        m_hookedModel = first->GetArms();
        m_hookedModel->SetFrameCallback(Character::FrameCallback(this, &AutoreifenMiniGame::TrackHead));
    }
    const std::int32_t difficulty = GetDifficulty();
    m_angleHud = new HudAngle();
    m_angleHud->SetVisible(false);
    m_angleHud->SetMarker1Angle(0.33f);
    m_angleHud->SetMarker2Angle(0.67f);
    m_angleHud->SetAngle(0.5f);
    m_angleHud->SetMinAngle(0.0f);
    m_angleHud->SetMaxAngle(1.0f);
    AddHudElement(m_angleHud);
    m_tireHud = new HudAutoreifen();
    m_tireHud->SetVisible(false);
    if (const Player* first = GetPlayer(0))
        m_tireHud->SetFirstName(first->GetName());
    if (const Player* second = GetPlayer(1))
        m_tireHud->SetSecondName(second->GetName());
    AddHudElement(m_tireHud);
    m_powerHud = new HudPercent(kTirePowerSkin);
    m_powerHud->SetVisible(false);
    m_powerHud->SetFirstMarker(m_settings->firstMarkerPosition[difficulty]);
    m_powerHud->SetSecondMarker(m_settings->secondMarkerPosition[difficulty]);
    m_powerHud->SetFirstMarkerVisible(true);
    m_powerHud->SetSecondMarkerVisible(true);
    AddHudElement(m_powerHud);
    if (CastManager* casts = CastManager::GetInstance())
    {
        m_materials = casts->GetOrCreateCast(kTireMaterialsCast, kTireStaticCast);
        m_materials->SetFileName(kTireMaterialsFile);
        m_materials->SetMemberType("Materials");
        casts->LoadCast(kTireMaterialsCast);
    }
    const MaterialLoader loader(m_materials, kTireTextures);
    m_tire = std::make_unique<Tire>();
    m_tire->SetVisible(false);
    AddGameObject(m_tire.get());
    for (std::int32_t index = 0; index < 2; ++index)
    {
        // The gestures keep the row for other controllers (mode 0), not a controller mode of the manager:
        // the game's settings below are tuned for that row's 0.1 s measurement, and with the PC mode's row
        // (0.2 s) the swings they expect no longer start a throw: the power bar stays loading and no tire
        // is ever thrown (the sweeps and the practice replay stop there).
        auto gesture = std::make_unique<StrengthGesture>(0);
        if (const Player* player = GetPlayer(index))
            gesture->SetController(static_cast<std::int32_t>(player->GetController()));
        gesture->SetEnabled(false);
        gesture->SetStartSensitivity(m_settings->gestureStartForce);
        gesture->SetContinueSensitivity(m_settings->gestureSustainForce);
        gesture->SetGain(m_settings->forceFactor);
        gesture->SetCurveRate(m_settings->powerBarSpeed);
        gesture->SetMeasuredCallback(StrengthGesture::Callback(this, &AutoreifenMiniGame::OnSwingMeasured));
        gesture->SetFinishedCallback(StrengthGesture::Callback(this, &AutoreifenMiniGame::OnSwingFinished));
        m_gestures[index] = std::move(gesture);
    }
    GetVoiceApparatus().LoadVoiceOvers(kTireVoiceTable, kTireVoiceFolder, true);
    // "NEXT TIRE" switches sides first: the player not drawn here rolls the first tire.
    m_rollingPlayer = GetPlayer(g_randomGenerator->GetIndex(2));
}

void AutoreifenMiniGame::LoadAnimations()
{
    MiniGame::LoadAnimations();
    for (Character* model : PlayerModels())
        model->LoadStateGraph(kTirePlayerGraph, kTirePlayerGraphFolder, String());
}

void AutoreifenMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    for (const char* name : {"tire_hit_floor", "tire_hit_wall", "tire_roll_loop"})
        GetSoundManager().RegisterSound(kTireSoundFolder, name);
}

void AutoreifenMiniGame::Unload()
{
    if (m_hookedModel != nullptr)
        m_hookedModel->SetFrameCallback(Character::FrameCallback());
    m_hookedModel = nullptr;
    StopRollingSound();
    for (std::unique_ptr<StrengthGesture>& gesture : m_gestures)
        gesture.reset();
    for (Character* model : PlayerModels())
        model->SetStateGraphEnabled(false);
    RemoveGameObject(m_tire.get());
    m_tire.reset();
    // The materials cast lies below the minigame's root cast and went with it before the game unloads.
    m_materials = nullptr;
}

void AutoreifenMiniGame::UpdateScene()
{
    MiniGame::UpdateScene();
    const std::int32_t difficulty = GetDifficulty();
    m_coneMinimum = m_settings->GetConeMinimum(difficulty);
    m_coneMaximum = m_settings->GetConeMaximum(difficulty);
    if (m_angleHud != nullptr)
    {
        m_angleHud->SetMarker1Angle(m_coneMinimum);
        m_angleHud->SetMarker2Angle(m_coneMaximum);
    }
    if (m_powerHud != nullptr)
    {
        m_powerHud->SetFirstMarker(m_settings->firstMarkerPosition[difficulty]);
        m_powerHud->SetSecondMarker(m_settings->secondMarkerPosition[difficulty]);
    }
    m_targetPoint = m_settings->leftBoxPosition + (m_settings->rightBoxPosition - m_settings->leftBoxPosition) * 0.5f;
    m_targetPoint.x += m_settings->leftBoxDimension.x * 0.5f;
}

AutoreifenRules::Gap AutoreifenMiniGame::GetGap() const
{
    float width = 0.0f;
    if (m_tire != nullptr)
        width = m_tire->GetBounds().GetMaximum().x - m_tire->GetBounds().GetMinimum().x;
    // A tire model that did not load has an empty, inverted box; a negative width would open a gap
    // narrower than the gate itself.
    return AutoreifenRules::GapOf(*m_settings, std::max(width, 0.0f));
}

void AutoreifenMiniGame::OnFinalWideshot()
{
    m_tireMoving = false;
    if (m_tire != nullptr)
        m_tire->SetVisible(false);
    ShowHuds(false, false, false);
}

void AutoreifenMiniGame::OnSceneChanged(const String& /*sceneName*/)
{
    if (m_tireMoving || m_tire == nullptr)
        return;
    const Character* model = ShownModel(m_rollingPlayer != nullptr ? m_rollingPlayer : GetPlayer(0));
    if (model == nullptr)
        return;
    m_tire->SetTransform(model->GetTransform().GetMatrix());
    m_motion.position = model->GetTransform().GetPosition();
    m_tireRotation = model->GetTransform().GetRotation();
}

void AutoreifenMiniGame::PlayLoseAnimation(Player* player)
{
    if (!IsFirstPlayerWatching(player))
        PlayOnShownModel(player, "idle_to_gameLost");
}

void AutoreifenMiniGame::PlayWinAnimation(Player* player)
{
    if (!IsFirstPlayerWatching(player))
        PlayOnShownModel(player, "idle_to_gameWon");
}

void AutoreifenMiniGame::HandleInput(float dt)
{
    for (const std::unique_ptr<StrengthGesture>& gesture : m_gestures)
    {
        if (gesture != nullptr)
            gesture->Update(dt);
    }
    InputController* input = InputController::GetInstance();
    if (input == nullptr || m_rollingPlayer == nullptr)
        return;
    const auto controller = static_cast<std::int32_t>(m_rollingPlayer->GetController());
    if (!m_powerPhase)
    {
        if (m_aiming && input->GetValue(ACTION_DIRECTION, controller, 0) != 0.0f)
        {
            m_aiming = false;
            GetStateTimer()->Start(0.75f, EVENT_DIRECTION_CHOSEN);
        }
        return;
    }
    StrengthGesture* gesture = m_gestures[RollingIndex()].get();
    if (gesture == nullptr)
        return;
    if (input->GetValue(ACTION_POWER_START, controller, 0) != 0.0f)
    {
        gesture->Reset();
        gesture->SetEnabled(true);
        // The strength gesture follows its swing only while it measures and starts measuring only when told
        // to, so nothing else would ever start it: the power would stay 0 and no tire would ever be thrown.
        // The press opens the measuring window, and the swing that goes with it gives the power.
        gesture->Start();
    }
    if (input->GetValue(ACTION_RELEASE, controller, 0) != 0.0f && gesture->IsEnabled() && m_power > 0.0f)
        PostEvent(EVENT_POWERBAR_BUTTON_RELEASED);
    if (input->GetValue(ACTION_POWER_END, controller, 0) != 0.0f)
    {
        gesture->Reset();
        gesture->SetEnabled(false);
    }
}

// The notifications change nothing in the throw (the power is read from the gesture every frame); they
// only tell the headless run's transcript of the swing. Only the rolling side's gesture is started, and
// it measures within the power phase, so the measured strength is that side's; the play-out may end after
// the next tire began, so its end names no side.
void AutoreifenMiniGame::OnSwingMeasured()
{
    // The swing the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("tire swing measured %d strength %.3f", RollingIndex(),
                       static_cast<double>(m_gestures[RollingIndex()]->GetMeasuredStrength()));
}

void AutoreifenMiniGame::OnSwingFinished()
{
    // The swing's end on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("tire swing finished");
}

void AutoreifenMiniGame::FixedUpdate(float step)
{
    if (!m_tireMoving || m_tire == nullptr)
        return;
    AutoreifenRules::StepTire(m_motion, step);
    if (m_motion.velocity.Length() > 0.0f)
    {
        m_tire->SetRotation(Quaternion(Vector3(0.0f, 1.0f, 0.0f), AutoreifenRules::HeadingOf(m_motion.velocity)));
        m_tire->SetSpeed(std::max(m_motion.velocity.Length() / AutoreifenRules::SPEED_SCALE, 0.0f));
    }
    m_tire->SetPosition(m_motion.position);
    CheckTire();
}

// Player one's second model turns its head toward the rolling tire (first-person view).
void AutoreifenMiniGame::TrackHead(Character& model, float /*dt*/)
{
    MeshGroupAnimator* animator = model.GetAnimator();
    if (!m_headTracking || animator == nullptr || m_tire == nullptr)
        return;
    // The world pose of the local pose just sampled, so that the head turns from where it is this frame.
    animator->GetSampler().ComputeWorldPose(*animator->GetLocalPose(), *animator->GetWorldPose());
    const std::int32_t bone = FindCharacterBone(&model, kTireHeadBone);
    Matrix4 head;
    // A model file without the head bone must not have its pose read at a bone it lacks: the head stays,
    // and the tracking ends so that the look-at camera follows the tire in its place.
    if (!CharacterBoneMatrix(&model, bone, head))
    {
        Log("AutoreifenMiniGame: the watching model has no bone '%s'; its head stays", kTireHeadBone);
        m_headTracking = false;
        return;
    }
    float angle = 0.0f;
    // A head without a horizontal forward, or a tire right at the model, has no direction to turn by (a
    // NaN turn would spoil the head's pose): the head stays as sampled this frame.
    if (!AutoreifenRules::HeadTurnTowards(model.GetTransform().GetMatrix(), head, m_tire->GetPosition(), angle))
        return;
    LocalPose& local = *animator->GetLocalPose();
    Transform transform;
    local.GetBoneTransform(bone, transform);
    transform.SetRotation(transform.GetRotation() * Quaternion(Vector3(0.0f, 0.0f, 1.0f), angle));
    local.SetBoneTransform(bone, transform);
}

std::int32_t AutoreifenMiniGame::RollingIndex() const
{
    return IsFirstPlayer(m_rollingPlayer) ? 0 : 1;
}

bool AutoreifenMiniGame::IsFirstPlayerWatching(const Player* player) const
{
    return IsFirstPersonView() && IsFirstPlayer(player);
}

Character* AutoreifenMiniGame::ShownModel(const Player* player) const
{
    return player != nullptr ? player->GetActiveCharacter() : nullptr;
}

void AutoreifenMiniGame::PlayOnShownModel(Player* player, const char* transition)
{
    if (Character* model = ShownModel(player))
        model->StartTransition(transition);
}


void AutoreifenMiniGame::ShowPanels(bool visible)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetVisible(visible);
    }
}

void AutoreifenMiniGame::ShowHuds(bool angle, bool tire, bool power)
{
    if (m_angleHud != nullptr)
        m_angleHud->SetVisible(angle);
    if (m_tireHud != nullptr)
        m_tireHud->SetVisible(tire);
    if (m_powerHud != nullptr)
        m_powerHud->SetVisible(power);
}

void AutoreifenMiniGame::StopRollingSound()
{
    if (m_rollingSound != nullptr)
        m_rollingSound->Stop();
    m_rollingSound = nullptr;
}
