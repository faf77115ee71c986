// The shuffleboard game's loading, input, physics step, drawing, head tracking and release.
#include "minigames/action/shuffleboard/ShuffleboardMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "foundation/math/Vector4.h"
#include "input/InputController.h"
#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "minigames/framework/scenes/Scene.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/AnimationControl.h"
#include "models/sampling/LocalPose.h"
#include "render/immediate/ImmediateDraw.h"
#include "ui/hud/HudStatistics.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <iterator>

FACTORY_REGISTER(MiniGame, ShuffleboardMiniGame);

namespace
{
constexpr const char* kShuffleVoiceTable = "[PP]/Common/MiniGames/ShuffleboardMiniGame/VoiceOvers/Shuffleboard.csv";
constexpr const char* kShuffleVoiceFolder = "[PP]/Common/MiniGames/ShuffleboardMiniGame/VoiceOvers";
constexpr const char* kShufflePaddleClips = "[CHARP]/Animation/Props/Paddle/";
constexpr const char* kShufflePlayerClips = "[CHARP]/Animation/Tamo/Shuffle/";
constexpr std::uint32_t kShuffleWhite = 0xFFFFFFFFu;

// Both the paddles and the players load this one list, each from its own folder, so a clip name
// reaches a character and its paddle alike. PlayIdleAnimation relies on that for "stand".
constexpr PlayerClip kShuffleClips[] = {
    {"pushStrong_1", false}, {"pushStrong_2", false}, {"pushStrongHold", true}, {"pushWeak_1", false},
    {"pushWeak_2", false},   {"pushWeakHold", true},  {"stand", true},          {"standToReady", false},
    {"ready", true},
};
} // namespace

ShuffleboardMiniGame::~ShuffleboardMiniGame()
{
    // Inside a destructor this call binds to this class's own Unload, even if a derived class
    // overrides it. A game already unloaded has no hooked model left, so that model is not touched
    // a second time.
    Unload();
}

bool ShuffleboardMiniGame::IsClearLead() const
{
    return FirstLeadsBy(0) && m_clearLead;
}

void ShuffleboardMiniGame::LoadContent()
{
    // The settings must be chosen before anything else here: the board is built from them and the
    // props load with them. The props also get the physics, which reaches the discs through
    // pointers.
    m_settings = SettingsOrDefaults(m_defaultSettings.get(), "shuffleboard");
    m_board = ShuffleboardBoard(*m_settings);
    m_props.Load(m_settings, m_physics);
    m_board.Rebuild();
    GetVoiceApparatus().LoadVoiceOvers(kShuffleVoiceTable, kShuffleVoiceFolder, true);
    m_props.LoadArrow();
    m_hud.Create(*this);
    if (const Player* first = GetPlayer(0); first != nullptr && first->GetArms() != nullptr)
    {
        // The model is remembered because its callback refers to this game. Unload has to clear
        // the callback on that same model, or a model that outlives the game would call into a
        // deleted object. Without a first player, or without arms, nothing is hooked.
        m_hookedModel = first->GetArms();
        m_hookedModel->SetFrameCallback(Character::FrameCallback(this, &ShuffleboardMiniGame::TrackDiscWithHead));
    }
}

void ShuffleboardMiniGame::LoadAnimations()
{
    ActionMiniGame::LoadAnimations();
    m_props.LoadAnimations(kShufflePaddleClips, kShuffleClips, std::size(kShuffleClips));
    LoadPlayerAnimations(*this, kShufflePlayerClips, kShuffleClips, std::size(kShuffleClips));
}

void ShuffleboardMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    // The physics is passed along because the impact sounds are played from there, not from the
    // props.
    m_props.LoadSounds(m_physics);
    for (const char* name : {"sfx_push_puck_01", "sfx_push_puck_02"})
        GetSoundManager().RegisterSound(ShuffleboardProps::AUDIO_SAMPLES, name);
}

void ShuffleboardMiniGame::Start()
{
    MiniGame::Start();
    // The collided pairs need no clearing here: every physics step begins with none.
    m_props.CreateSlideSounds();
}

void ShuffleboardMiniGame::Unload()
{
    // A game left while a human aims or pushes gives the shooter's character back shown.
    for (std::int32_t player = 0; player < 2; ++player)
        SetCharacterVisible(player, true);
    // The callback is cleared on the model that was hooked, not on whatever GetArms would return
    // by now. The null pointer set next makes a repeated Unload skip this step.
    if (m_hookedModel != nullptr)
        m_hookedModel->SetFrameCallback(Character::FrameCallback());
    m_hookedModel = nullptr;
    m_props.Unload(m_physics);
}
void ShuffleboardMiniGame::UpdateScene()
{
    // Everything below is worked out again from the settings on each call, so a changed radius,
    // mass, top speed or board size takes effect without loading the content again.
    MiniGame::UpdateScene();
    m_board.Rebuild();
    const float radius = m_settings->discRadius;
    Disc::SetShared(radius, m_settings->discMass);
    m_physics.SetMaxVelocity(m_settings->maxVelocity);
    const Vector3& centre = m_settings->boardCenter;
    // A disc starts one and a quarter radii short of where the shooting zone and the ten-off zone
    // together end, one start position in the middle of each half of the width. With the default
    // settings x0 is 0 - 79.248 + 19.812 + 4.572 - 0.762 - 0.1905 = -55.8165, and the two z values
    // are 75 - 4.572 = 70.428 and 75 + 4.572 = 79.572.
    const float x0 = centre.x - m_settings->totalBoardLength / 2.0f + m_settings->shootingZoneLength +
                     m_settings->tenOffLength - radius - radius / 4.0f;
    m_startPositions[0] = Vector2(x0, centre.z - m_settings->totalBoardWidth / 4.0f);
    m_startPositions[1] = Vector2(x0, centre.z + m_settings->totalBoardWidth / 4.0f);
    AttachPaddles();
    // Only an aiming human's character follows the setting; the computer's is left as it is. A
    // character hidden here is shown again by Unload at the latest.
    if (m_aiming && !IsComputer(m_currentPlayer))
        SetCharacterVisible(m_currentPlayer, m_settings->isAimingCharacterVisible);
}

void ShuffleboardMiniGame::OnFinalWideshot()
{
    m_props.SetPaddlesVisible(false);
    if (m_hud.GetStatisticsPanel() != nullptr)
        m_hud.GetStatisticsPanel()->SetVisible(true);
}

void ShuffleboardMiniGame::OnSceneChanged(const String& /*sceneName*/)
{
    // The placement angle that TurnPaddle adds belongs to the current scene, so a paddle's stance
    // from the previous scene does not carry over.
    AttachPaddles();
    if (m_placement)
        PlaceCharacters();
}

void ShuffleboardMiniGame::GameUpdate(float dt)
{
    // Aiming, turning and attaching keep this order. The turn needs the new angle, and the held
    // disc is placed through the paddle's matrix, so attaching it first would leave it at the
    // previous frame's turn. The angle itself is measured from where the disc stood before this
    // update; without a current disc the last angle stays in use.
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
    for (std::int32_t player = 0; player < 2; ++player)
    {
        if (Character* paddle = m_props.GetPaddle(player))
            paddle->Update(dt);
    }
}

void ShuffleboardMiniGame::PlayIdleAnimation(Player* player, bool crossFade)
{
    // One phase is drawn for both models, so the paddle stays in step with the hands that hold it
    // while different calls start at different points. A phase of 0.25 on a clip of duration 4
    // shifts both clocks by 1.
    const float phase = g_randomGenerator->GetFloat();
    const std::int32_t index = IsFirstPlayer(player) ? 0 : 1;
    for (Character* model : {player != nullptr ? player->GetCharacter() : nullptr, m_props.GetPaddle(index)})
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
    // No game state is checked here: whatever action has a non-zero value posts its event, and one
    // call can post several, in the order of the table.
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
    // Step reports rest at the end of every step, not just at the moment the last disc stops, so
    // the event is posted again each step until m_physicsOn goes off.
    if (m_physics.Step(step))
        PostEvent(EVENT_ALL_DISCS_AT_REST);
}

Vector3 ShuffleboardMiniGame::GetMouseAimPoint(std::int32_t controller) const
{
    InputController* input = InputController::GetInstance();
    // Without an input controller the cursor counts as x 0, so the caller still gets an aim point.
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
    // The scene's angle is in degrees and the aim angle in radians, so only the first is
    // converted. A placement of 90 with an angle of 0.1 turns the paddle by 1.5708 + 0.1 = 1.6708
    // radians.
    paddle->GetTransform().SetRotation(Quaternion(Vector3::UnitY, placement * 3.14159265f / 180.0f + angle));
}

void ShuffleboardMiniGame::RenderScene()
{
    MiniGame::RenderScene();
    m_props.Render();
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
    // The quad is laid out flat at half the disc's height, starting at the disc's centre and
    // running along local x. With the default settings it is 15 long and 1.524 wide, the width of
    // the disc.
    const Vector3 corners[4] = {Vector3(length, y, radius), Vector3(length, y, -radius), Vector3(0.0f, y, -radius),
                                Vector3(0.0f, y, radius)};
    // The quad is first turned about its own start and then moved to the disc; the other order
    // would swing it around the world's origin. A disc's position is flat, so its y is the world's
    // z.
    const Matrix4 place = Matrix4::Translation(Vector3(disc->position.x, 0.0f, disc->position.y)) *
                          Matrix4::RotationAxis(Vector3::UnitY, m_aimAngle);
    Vector3 points[4];
    for (std::size_t index = 0; index < 4; ++index)
        points[index] = place.TransformPoint(corners[index]);
    const std::uint32_t colours[4] = {kShuffleWhite, kShuffleWhite, kShuffleWhite, kShuffleWhite};
    const Vector2 coordinates[4] = {Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f), Vector2(0.0f, 0.0f)};
    ImmediateDraw::TexturedQuad(points, colours, coordinates, m_props.GetArrowTexture());
}

void ShuffleboardMiniGame::AttachDiscToPaddle()
{
    Character* paddle = CurrentPaddle();
    Disc* disc = GetCurrentDisc();
    if (paddle == nullptr || disc == nullptr)
        return;
    const Vector3 bone = BoneWorld(*paddle, m_props.GetPaddleBone(), ShuffleboardProps::PADDLE_BONE).GetTranslation();
    // The radius is taken off in the paddle's own space, before its matrix is applied, so the disc
    // stays in front of the paddle whichever way that is turned. The height is dropped because a
    // disc's position has only x and z.
    const Vector3 at = paddle->GetTransform().GetMatrix().TransformPoint(bone - Vector3(0.0f, 0.0f, Disc::GetRadius()));
    disc->position = Vector2(at.x, at.z);
}

void ShuffleboardMiniGame::TrackDiscWithHead(Character& model, float /*dt*/)
{
    // The hook stays installed for as long as the content is loaded, so m_followByHead is what
    // limits the turning to the time a disc is being followed.
    const Disc* disc = GetCurrentDisc();
    MeshGroupAnimator* animator = model.GetAnimator();
    if (!m_followByHead || disc == nullptr || animator == nullptr)
        return;
    // The head faces where this frame's pose puts it: the world pose is built from the local pose just
    // sampled before the head bone is read.
    animator->GetSampler().ComputeWorldPose(*animator->GetLocalPose(), *animator->GetWorldPose());
    // A model without the head bone has no head to turn: turning a bone its pose does not hold would
    // write outside the pose, so the head keeps its animation and the data problem is named once.
    const std::int32_t bone = FindCharacterBone(&model, HEAD_BONE);
    const Matrix4 head = model.GetTransform().GetMatrix() *
                         m_bones.Matrix(&model, bone, "ShuffleboardMiniGame: the model of '%s' has no bone '%s'; its head does not follow the disc\n",
                                        model.GetId().GetCString(), HEAD_BONE);
    if (!HasCharacterBone(&model, bone))
        return;
    // The w of 0 makes this a direction: the matrix turns it but does not add the head's position.
    const Vector4 facing = head.Transform(Vector4(0.0f, 0.0f, -1.0f, 0.0f));
    const Vector3& at = model.GetTransform().GetPosition();
    float angle = 0.0f;
    if (!ShuffleboardShot::HeadTurn(Vector3(facing.x, facing.y, facing.z), Vector2(at.x, at.z), disc->position, angle))
        return;
    LocalPose& local = *animator->GetLocalPose();
    Transform transform;
    local.GetBoneTransform(bone, transform);
    // Multiplying from the left adds the turn on top of the sampled rotation instead of replacing
    // it, so the head's own animation stays visible. Only the local pose is changed here.
    transform.SetRotation(Quaternion(Vector3::UnitZ, angle) * transform.GetRotation());
    local.SetBoneTransform(bone, transform);
}

Matrix4 ShuffleboardMiniGame::BoneWorld(const Character& model, std::int32_t bone, const char* name)
{
    // The matrix is relative to the model, not to the world: AttachDiscToPaddle still applies the
    // paddle's own matrix to it.
    return m_bones.Matrix(&model, bone, "ShuffleboardMiniGame: the model of '%s' has no bone '%s'; its origin stands in\n",
                          model.GetId().GetCString(), name);
}
