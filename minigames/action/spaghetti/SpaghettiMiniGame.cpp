// The spaghetti duel's loading, its per-frame update with the grab moment, the pieces and the grab
// poses, drawing and release.
#include "minigames/action/spaghetti/SpaghettiMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "input/InputController.h"
#include "foundation/math/Scalar.h"
#include "input/gestures/SwingGesture.h"
#include "minigames/action/spaghetti/SpaghettiMiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/ModelData.h"
#include "models/sampling/WorldPose.h"
#include "render/shaders/MatrixStack.h"
#include "scene/materials/MaterialLoader.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudSignal.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"
#include "world/characters/CharacterIds.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <optional>

// Runs a duel in which two players grab for the same spaghetti. Presses from buttons or swing
// gestures end in RegisterPress, which puts the players in order; GameUpdate counts time from the
// first press and posts the events that move the states on. When the first player's grab clip
// reaches the set moment, GrabMoment settles the outcome and the pieces go to a hand or into the
// air. ComputeGrabPoses works out the hand poses beforehand, and UpdatePieceTransform turns a
// piece's mode into the world matrix that RenderScene draws.
FACTORY_REGISTER_CREATOR(MiniGame, SpaghettiMiniGame);

namespace
{
constexpr const char* kSpaghettiFolder = "[PP]/Common/MiniGames/SpaghettiMiniGame/";
constexpr const char* kSpaghettiMaterialsCast = "Props/SpaghettiMiniGame/Materials";
constexpr const char* kSpaghettiAnimationFolder = "[CHARP]/Animation/Tamo/Spaghetti/";
constexpr const char* kSpaghettiSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/SpaghettiMiniGame/";
constexpr std::int32_t kSpaghettiStaticCast = 1;
// The index is the grab variant, and ComputeGrabPoses pairs 0 and 1 with the V1 and V2 grab times,
// so this order must not change alone.
constexpr const char* kSpaghettiGrabClips[2] = {"grabSpaghetti_v1", "grabSpaghetti_v2"};
constexpr PlayerClip kSpaghettiClips[] = {
    {"defeat", false},  {"grabSpaghetti_fail", false}, {"grabSpaghetti_v1", false}, {"grabSpaghetti_v2", false},
    {"success", false}, {"successV2", false},          {"ready", true},
};
constexpr PlayerClip kSpaghettiGenericClips[] = {{"standLose", false}, {"standWin", false}, {"stand01", true}};

String SpaghettiPath(const char* file)
{
    return String(kSpaghettiFolder) + file;
}

// The piece's angles are in degrees. The factors apply from right to left: the piece turns about
// x, then y, then z around its own origin and is moved into place last. Another order would give
// another pose.
Matrix4 SpaghettiPieceMatrix(const SpaghettiPiece& piece)
{
    const float toRadians = Pi / 180.0f;
    return Matrix4::Translation(piece.position) *
           Matrix4::RotationAxis(Vector3(0.0f, 0.0f, 1.0f), piece.rotation.z * toRadians) *
           Matrix4::RotationAxis(Vector3(0.0f, 1.0f, 0.0f), piece.rotation.y * toRadians) *
           Matrix4::RotationAxis(Vector3(1.0f, 0.0f, 0.0f), piece.rotation.x * toRadians);
}
} // namespace

SpaghettiMiniGame::~SpaghettiMiniGame()
{
    Unload();
}

bool SpaghettiMiniGame::IsComputer(std::int32_t index) const
{
    const Player* player = GetPlayer(index);
    return player != nullptr && player->IsComputer();
}

// The test goes by the order of the platform values: PLATFORM_PC, the value after it and all below
// pass, so reordering them changes the answer.
bool SpaghettiMiniGame::IsButtonPlatform() const
{
    return GetMiniGameHost().GetPlatform() < MiniGameHost::PLATFORM_PC + 2;
}

Character* SpaghettiMiniGame::CharacterOf(std::int32_t player) const
{
    const Player* owner = GetPlayer(player);
    return owner != nullptr ? owner->GetCharacter() : nullptr;
}

bool SpaghettiMiniGame::IsClearLead() const
{
    return FirstLeadsBy(0);
}

void SpaghettiMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(m_defaultSettings.get(), "spaghetti");
    GetVoiceApparatus().LoadVoiceOvers(SpaghettiPath("VoiceOvers/Spaghetti.csv"), SpaghettiPath("VoiceOvers"), true);
    if (CastManager* casts = CastManager::GetInstance())
    {
        Cast* materials = casts->GetOrCreateCast(kSpaghettiMaterialsCast, kSpaghettiStaticCast);
        // File name and member type have to be set before LoadCast, which is given only the cast's
        // name.
        materials->SetFileName(SpaghettiPath("Materials.xml"));
        materials->SetMemberType("Material");
        casts->LoadCast(kSpaghettiMaterialsCast);
        // Unload finds the cast again by this path and removes it.
        m_materialCasts.push_back(materials->GetPath());
        const MaterialLoader loader(materials, SpaghettiPath("Textures"));
        m_spaghettiProps.Load(SpaghettiPath("spaghetti.gr2"));
    }
    else
    {
        m_spaghettiProps.Load(SpaghettiPath("spaghetti.gr2"));
    }
    const Character* first = CharacterOf(0);
    // The bone numbers are looked up on player 0's character and later used for both players, so
    // the two skeletons must number their bones alike. Player 0 grabs with the right hand, player
    // 1 with the left.
    for (std::size_t side = 0; side < 2; ++side)
        m_handBones[side] = FindCharacterBone(first, side == 0 ? RIGHT_HAND_BONE : LEFT_HAND_BONE);
    for (std::int32_t side = 0; side < 2; ++side)
    {
        auto gesture = std::make_unique<SwingGesture>();
        Player* player = GetPlayer(side);
        if (player != nullptr)
            gesture->SetController(static_cast<std::int32_t>(player->GetController()));
        // GameUpdate copies m_gestureArmed into the gesture on each update, so arming has to go
        // through that flag; enabling the gesture directly would not last.
        gesture->SetEnabled(false);
        gesture->SetStartCallback(side == 0 ? SwingGesture::Callback(this, &SpaghettiMiniGame::OnFirstGesture)
                                            : SwingGesture::Callback(this, &SpaghettiMiniGame::OnSecondGesture));
        gesture->SetStartThreshold(static_cast<std::int32_t>(m_settings->gestureStartForce));
        m_gestures[static_cast<std::size_t>(side)] = std::move(gesture);
        if (player != nullptr)
            player->SetCursorType(0);
        if (HudPlayer* panel = GetHudPlayer(side))
        {
            panel->SetPointsVisible(true);
            panel->SetMaxPoints(WINNING_POINTS);
            panel->SetPoints(0);
            panel->SetVisible(false);
        }
    }
    m_signalHud = new HudSignal();
    AddHudElement(m_signalHud);
    m_signalHud->SetVisible(false);
}

void SpaghettiMiniGame::LoadAnimations()
{
    ActionMiniGame::LoadAnimations();
    LoadPlayerAnimations(*this, kSpaghettiAnimationFolder, kSpaghettiClips, std::size(kSpaghettiClips));
    LoadPlayerAnimations(*this, ANIMATION_FOLDER, kSpaghettiGenericClips, std::size(kSpaghettiGenericClips));
}

void SpaghettiMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    SoundManager& sounds = GetSoundManager();
    for (const char* sound : {"grab_spaghetti", "lose_point", "win_point", "spaghetti_break", "start_signal"})
        sounds.RegisterSound(kSpaghettiSoundFolder, sound);
}

// The destructor calls this too, so it has to bear a second run, which finds an empty list and
// null gestures. A cast that is already gone is not found by its path and is passed over.
void SpaghettiMiniGame::Unload()
{
    m_spaghettiProps.Clear();
    if (CastManager* casts = CastManager::GetInstance())
    {
        for (const String& path : m_materialCasts)
        {
            if (Cast* cast = casts->FindCast(path))
                casts->RemoveCast(cast);
        }
    }
    m_materialCasts.clear();
    for (std::unique_ptr<SwingGesture>& gesture : m_gestures)
        gesture.reset();
}

// Pieces and grab poses.

void SpaghettiMiniGame::ResetSpaghetti()
{
    for (std::size_t index = 0; index < m_pieces.size(); ++index)
    {
        SpaghettiLayPiece(m_pieces[index], static_cast<std::int32_t>(index), m_settings->GetSpaghettiPosition());
        // The matrix is refreshed at once because AttachPiece reads a piece's world matrix to work
        // out its offset.
        UpdatePieceTransform(static_cast<std::int32_t>(index));
    }
}

// On failure out holds the identity, so the caller may use it whatever the result. A missing pose,
// a negative bone number and one past the last bone all count as failure.
bool SpaghettiMiniGame::HandBoneMatrix(const WorldPose* pose, std::int32_t bone, Matrix4& out)
{
    out = Matrix4::Identity;
    if (pose == nullptr || bone < 0 || bone >= pose->GetBoneCount())
        return false;
    pose->GetBoneMatrix(bone, out);
    return true;
}

Matrix4 SpaghettiMiniGame::HandMatrix(std::int32_t player) const
{
    const Character* character = CharacterOf(player);
    const MeshGroupAnimator* animator = character != nullptr ? character->GetAnimator() : nullptr;
    Matrix4 hand;
    if (!HandBoneMatrix(animator != nullptr ? animator->GetWorldPose() : nullptr, m_handBones[static_cast<std::size_t>(player & 1)],
                        hand) &&
        !m_handWarningGiven && character != nullptr)
    {
        // A problem with the data reaches standard error, once; the piece stays at the holder's origin
        // rather than at an unset matrix.
        m_handWarningGiven = true;
        LogDataProblem("SpaghettiMiniGame: the character has no bone %s; the held spaghetti stays at its origin\n",
                       player == 0 ? RIGHT_HAND_BONE : LEFT_HAND_BONE);
    }
    return hand;
}

// A held piece rides on a chain of character, hand and offset. In the other modes, or when the
// holder has no character, the matrix comes from the piece's own position and angles.
void SpaghettiMiniGame::UpdatePieceTransform(std::int32_t piece)
{
    SpaghettiPiece& state = m_pieces[static_cast<std::size_t>(piece)];
    const Character* holder = state.mode == SpaghettiPiece::HELD ? CharacterOf(state.holder) : nullptr;
    if (holder != nullptr)
        state.world = holder->GetTransform().GetMatrix() * HandMatrix(state.holder) * state.heldOffset;
    else
        state.world = SpaghettiPieceMatrix(state);
}

void SpaghettiMiniGame::ComputeGrabPoses()
{
    // The pieces are laid out again on each call, since this stands before the early return; only
    // the posing below depends on the flag.
    ResetSpaghetti();
    // The poses depend only on the grab times (and the clips), so they are posed once per game start,
    // where fresh tunables come with the flag set, and again only after a grab time was edited: posing
    // plays the grab clips on both characters and runs them forward, which every other scene update
    // would do for poses it already has.
    if (!m_settings->grabTimesChanged)
        return;
    m_settings->grabTimesChanged = false;
    ++m_grabPoseComputations;
    // The gender of player v's character picks variant v's time; it serves whoever grabs with it.
    for (std::int32_t variant = 0; variant < 2; ++variant)
    {
        const Character* character = CharacterOf(variant);
        const bool female = character != nullptr && IsFemaleCharacter(character->GetId());
        m_grabTime[static_cast<std::size_t>(variant)] =
            variant == 0 ? (female ? m_settings->grabTimeFemaleV1 : m_settings->grabTimeMaleV1)
                         : (female ? m_settings->grabTimeFemaleV2 : m_settings->grabTimeMaleV2);
    }
    // Player 1 is posed mirrored and player 0 is not. The settings found here are put back at the
    // end, so the calculation does not change how the characters are shown.
    std::array<bool, 2> mirrored{false, false};
    for (std::int32_t player = 0; player < 2; ++player)
    {
        if (Character* character = CharacterOf(player))
        {
            mirrored[static_cast<std::size_t>(player)] = character->IsMirrored();
            character->SetMirrored(player == 1);
        }
    }
    for (std::int32_t variant = 0; variant < 2; ++variant)
    {
        for (std::int32_t player = 0; player < 2; ++player)
        {
            Character* character = CharacterOf(player);
            if (character == nullptr)
                continue;
            character->PlayAnimation(kSpaghettiGrabClips[variant], false, true);
            // A single step from the clip's start to the grab time brings the hand to where it is
            // at the grab. The stored matrix is relative to the character, so it holds wherever
            // the character stands.
            character->Update(m_grabTime[static_cast<std::size_t>(variant)]);
            m_grabPoses[static_cast<std::size_t>(player)][static_cast<std::size_t>(variant)] = HandMatrix(player);
        }
    }
    for (std::int32_t player = 0; player < 2; ++player)
    {
        if (Character* character = CharacterOf(player))
            character->SetMirrored(mirrored[static_cast<std::size_t>(player)]);
    }
}

void SpaghettiMiniGame::UpdateScene()
{
    MiniGame::UpdateScene();
    ComputeGrabPoses();
}

// The offset is taken against the stored grab pose, not the present hand, so at that pose the
// piece sits exactly where it lay. With shifts along one axis only, a character at 2, a grab hand
// at 1 and a piece at 5 give an offset of 2; once the hand has moved to 0.5, the piece is at 4.5.
void SpaghettiMiniGame::AttachPiece(std::int32_t piece, std::int32_t player, std::int32_t variant)
{
    const Character* character = CharacterOf(player);
    const Matrix4 model = character != nullptr ? character->GetTransform().GetMatrix() : Matrix4::Identity;
    SpaghettiPiece& held = m_pieces[static_cast<std::size_t>(piece)];
    // world must still hold the piece's lying place here, because UpdatePieceTransform overwrites
    // it from this offset once the piece is HELD.
    held.heldOffset = (model * GetGrabPose(player, variant)).Inverse() * held.world;
    held.holder = player;
    held.mode = SpaghettiPiece::HELD;
}

// m_outcome has to be settled before this call, as it decides who gets which piece. A presser
// below zero has not pressed and is passed over.
void SpaghettiMiniGame::HandOutPieces()
{
    const SpaghettiHandout handout = SpaghettiHandOut(m_outcome, m_firstPresser, m_secondPresser);
    for (const std::int32_t grabber : {m_firstPresser, m_secondPresser})
    {
        if (grabber < 0)
            continue;
        // The variant goes with the order of pressing, not with the player's number, and selects
        // the grab pose for the offset.
        const std::int32_t variant = grabber == m_firstPresser ? m_firstVariant : m_secondVariant;
        for (std::size_t index = 0; index < handout.holder.size(); ++index)
        {
            if (handout.holder[index] == grabber)
                AttachPiece(static_cast<std::int32_t>(index), grabber, variant);
        }
    }
    for (std::size_t index = 0; index < handout.launched.size(); ++index)
    {
        if (handout.launched[index])
            LaunchPiece(static_cast<std::int32_t>(index));
    }
}

void SpaghettiMiniGame::LaunchPiece(std::int32_t piece)
{
    // Drawing in separate statements fixes which draw serves x, z and spin; C++ leaves the order
    // of evaluating function arguments open.
    const float s1 = g_randomGenerator->GetFloatSigned();
    const float s2 = g_randomGenerator->GetFloatSigned();
    const float s3 = g_randomGenerator->GetFloatSigned();
    SpaghettiPiece& flying = m_pieces[static_cast<std::size_t>(piece)];
    flying.mode = SpaghettiPiece::FLYING;
    flying.holder = -1;
    flying.velocity = Vector3(10.0f * s1, SPAGHETTI_LAUNCH_RISE, 10.0f * s2);
    // Only the turn about z gets a new speed; the other two parts keep what they had.
    flying.angularVelocity.z = 1000.0f * s3;
}

// Only the pieces' states move here. The matrices that are drawn follow in GameUpdate.
void SpaghettiMiniGame::FixedUpdate(float step)
{
    for (SpaghettiPiece& piece : m_pieces)
        SpaghettiFlyPiece(piece, step);
}

void SpaghettiMiniGame::RenderScene()
{
    MiniGame::RenderScene();
    MatrixStack* matrices = MatrixStack::GetInstance();
    if (matrices == nullptr)
        return;
    for (const SpaghettiPiece& piece : m_pieces)
    {
        // The scaling stands on the right, so it acts on the mesh before turn and move: length
        // stretches it along the piece's own x axis, and y and z are scaled to 0.04.
        matrices->PushWorld(piece.world * Matrix4::Scaling(Vector3(piece.length, 0.04f, 0.04f)));
        m_spaghettiProps.Render();
        matrices->PopWorld();
    }
}

// The frame.

void SpaghettiMiniGame::HandleInput(float /*dt*/)
{
    if (!m_buttonArmed)
        return;
    InputController* input = InputController::GetInstance();
    if (input == nullptr)
        return;
    for (std::int32_t side = 0; side < 2; ++side)
    {
        const Player* player = GetPlayer(side);
        // A player who has pressed is passed over. The value tells whether the button is down, not
        // that it has just gone down, so a button kept down would otherwise fill the second slot
        // with the same player.
        if (player == nullptr || player->IsComputer() || side == m_firstPresser || side == m_secondPresser)
            continue;
        if (input->GetValue(ACTION_GRAB, static_cast<std::int32_t>(player->GetController()), 0) != 0.0f)
            RegisterPress(side);
    }
}

void SpaghettiMiniGame::OnFirstGesture()
{
    // Disarming keeps this side to one press; the gesture itself is switched off by the next
    // GameUpdate.
    m_gestureArmed[0] = false;
    RegisterPress(0);
}

void SpaghettiMiniGame::OnSecondGesture()
{
    m_gestureArmed[1] = false;
    RegisterPress(1);
}

// The first call fills the first slot and a later one the second, overwriting what is there, so
// callers must not report a player twice.
void SpaghettiMiniGame::RegisterPress(std::int32_t player)
{
    if (m_firstPresser < 0)
    {
        m_firstPresser = player;
        m_firstFrame = m_frame;
    }
    else
    {
        m_secondPresser = player;
        m_secondFrame = m_frame;
        // Presses in the same frame have no order of their own, and the buttons are read with side
        // 0 first, so a random draw decides. With both at frame 120, a draw of 0.7 swaps the
        // players and 0.3 leaves them; the frame numbers are equal and need no swap.
        if (m_firstFrame == m_secondFrame && g_randomGenerator->GetFloat() > 0.5f)
            std::swap(m_firstPresser, m_secondPresser);
    }
    // The press the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("spaghetti press player %d frame %d%s", player + 1, m_frame, m_beforeSignal ? " foul" : "");
}

void SpaghettiMiniGame::GameUpdate(float dt)
{
    for (std::size_t side = 0; side < m_gestures.size(); ++side)
    {
        if (m_gestures[side] != nullptr)
            m_gestures[side]->SetEnabled(m_gestureArmed[side]);
    }
    // The state is read once, so a single update posts at most one of the two events, even if both
    // players have already pressed.
    const State* state = GetCurrentState();
    if (state == m_waitState && m_firstPresser >= 0)
        PostEvent(EVENT_WAIT_FOR_BUTTON_PRESS_FINISHED);
    if (state == m_firstPressedState && m_secondPresser >= 0)
        PostEvent(EVENT_FIRST_BUTTON_PRESSED_FINISHED);
    ++m_frame;
    // The clock runs from the first press. Gestures are updated further down, so after a swing it
    // starts with the next update.
    if (m_firstPresser >= 0)
        m_elapsed += dt;
    m_settings->TakeChanged();
    // Both gestures run under the same frame number, so two swings in one update count as
    // simultaneous in RegisterPress.
    for (const std::unique_ptr<SwingGesture>& gesture : m_gestures)
    {
        if (gesture != nullptr)
            gesture->Update(dt);
    }
    // The grab comes before the matrices, so pieces attached or launched now already take their
    // new mode in this update.
    GrabMoment();
    for (std::size_t index = 0; index < m_pieces.size(); ++index)
        UpdatePieceTransform(static_cast<std::int32_t>(index));
}

void SpaghettiMiniGame::GrabMoment()
{
    if (m_firstPresser < 0 || m_reached ||
        !SpaghettiGrabReached(GetGrabTime(m_firstVariant), m_firstSpeed, m_elapsed, m_settings->desiredGrabTime))
        return;
    // Set before the work below so that the pieces are handed out once, although the time
    // condition stays open to later updates.
    m_reached = true;
    // An outcome still undecided at the grab goes to the first player alone. This must stand
    // before HandOutPieces, which divides the pieces by the outcome.
    if (m_outcome == SpaghettiOutcome::Undecided)
        m_outcome = SpaghettiOutcome::FirstAlone;
    HandOutPieces();
    if (m_outcome != SpaghettiOutcome::FirstAlone)
        GetSoundManager().PlaySoundDelayed("spaghetti_break", 0.0f, 1);
    Audience* audience = GetAudience();
    if (audience == nullptr)
        return;
    // The early press is tested before the outcome, so a tie before the signal gets the laugh and
    // not the reaction to a tie.
    if (m_beforeSignal)
    {
        audience->PlaySound("laugh", 3.5f);
        audience->PlaySound("clap_small", 4.0f);
        audience->StartCheering(0.25f, 4.0f);
    }
    else if (m_outcome == SpaghettiOutcome::Tie)
    {
        audience->PlaySound("ahh", 0.0f);
        audience->PlaySound("clap_small", 4.0f);
        audience->StartCheering(0.25f, 4.0f);
    }
    else
    {
        audience->PlaySound("clap_med", 0.0f);
        audience->StartCheering(0.5f, 4.0f);
    }
}
