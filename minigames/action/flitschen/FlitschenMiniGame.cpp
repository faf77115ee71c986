// The slingshot game's loading, its per-frame aim, the shot's set-up and its release.
#include "minigames/action/flitschen/FlitschenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Scalar.h"
#include "foundation/math/Transform.h"
#include "input/InputController.h"
#include "input/gestures/StrengthGesture.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenShooting.h"
#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/action/flitschen/FlitschenMiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/scenes/Scene.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/queue/RenderQueue.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudPlayer.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"


FACTORY_REGISTER(MiniGame, FlitschenMiniGame);

namespace
{
constexpr const char* kFlitschenVoiceTable = "[PP]/Common/MiniGames/FlitschenMiniGame/VoiceOvers/Flitschen.csv";
constexpr const char* kFlitschenVoiceFolder = "[PP]/Common/MiniGames/FlitschenMiniGame/VoiceOvers";
constexpr const char* kFlitschenPlayerGraph = "[CP]/Characters/Animation/Tamo/RubberBand/RubberBand.gsf";
constexpr const char* kFlitschenPlayerGraphFolder = "[CP]/Characters/Animation/Tamo/RubberBand/";
constexpr const char* kFlitschenSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/FlitschenMiniGame/";
} // namespace

// A game deleted without being unloaded still gives back what it holds.
FlitschenMiniGame::~FlitschenMiniGame()
{
    // During destruction this call resolves to this class's own Unload, and it runs while the
    // props and gestures are still alive.
    Unload();
}

void FlitschenMiniGame::LoadContent()
{
    // Comes first: the per-frame steps and the shot's set-up dereference m_settings without a
    // check.
    m_settings = SettingsOrDefaults(m_defaultSettings.get(), "slingshot");
    GetVoiceApparatus().LoadVoiceOvers(kFlitschenVoiceTable, kFlitschenVoiceFolder, true);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TurnShooting::BackBufferSize(width, height);
    m_closeUpViewport = ArmbrustschiessenShooting::MakeCloseUpViewports(width, height).right;
    // Unload switches the state graphs off again, so the two loops have to stay a pair.
    for (Character* model : PlayerModels())
        model->SetStateGraphEnabled(true);
    m_props.Load(GetPostEventDelegate());
    for (std::int32_t index = 0; index < 2; ++index)
    {
        // The pulls keep the gesture's row for other controllers (mode 0), not the manager's controller
        // mode: the slingshot sets none of the gesture's sensitivities and is tuned on that row's
        // defaults (a 0.1 s pull, start stroke 10, gain 23); the mode's row would need a stroke ten times
        // as long to start a pull and halve its strength, which the slingshot's tuning does not allow for.
        auto gesture = std::make_unique<StrengthGesture>(0);
        // Without a player at this index the gesture is still made and keeps the controller it was
        // constructed with.
        if (const Player* player = GetPlayer(index))
            gesture->SetController(static_cast<std::int32_t>(player->GetController()));
        // GameUpdate updates both gestures every frame whatever the state, so they start disabled.
        gesture->SetEnabled(false);
        m_pullGestures[static_cast<std::size_t>(index)] = std::move(gesture);
    }
    m_hud.Create(*this, ROUNDS);
}

void FlitschenMiniGame::LoadAnimations()
{
    ActionMiniGame::LoadAnimations();
    for (Character* model : PlayerModels())
        model->LoadStateGraph(kFlitschenPlayerGraph, kFlitschenPlayerGraphFolder, String());
}


void FlitschenMiniGame::PlayIdleAnimation(Player* player, bool crossFade)
{
    // A null player and a player without a character are both passed over, as in the lose and win
    // animations below.
    Character* character = player != nullptr ? player->GetCharacter() : nullptr;
    if (character == nullptr)
        return;
    if (crossFade)
        character->RequestStateChange("genericIdle");
    else
        character->ForceState("genericIdle");
}

void FlitschenMiniGame::PlayLoseAnimation(Player* player)
{
    if (Character* character = player != nullptr ? player->GetCharacter() : nullptr)
        character->ForceState("standLose");
}

void FlitschenMiniGame::PlayWinAnimation(Player* player)
{
    if (Character* character = player != nullptr ? player->GetCharacter() : nullptr)
        character->ForceState("standWin");
}

void FlitschenMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    for (const char* name : {"release_rubber", "rubber_hit", "stretch_rubber"})
        GetSoundManager().RegisterSound(kFlitschenSoundFolder, name);
}

// Runs on a normal unload and again from the destructor, so each step has to bear being repeated.
// Detaching comes first: a queue that still held this link could ask it to draw after the props
// are gone.
void FlitschenMiniGame::Unload()
{
    DetachFromQueues();
    m_props.Unload();
    // From here on GetPullGesture returns null, which GameUpdate and GetPull both test for.
    for (std::unique_ptr<StrengthGesture>& gesture : m_pullGestures)
        gesture.reset();
    // The players' models go back to their clips for the rest of the show.
    for (Character* model : PlayerModels())
        model->SetStateGraphEnabled(false);
}

void FlitschenMiniGame::UpdateScene()
{
    MiniGame::UpdateScene();
    TurnShooting::HandOverCursorDynamics(GetMiniGameHost().GetPlatform(), m_settings->cursorAcceleration, m_settings->cursorDeceleration,
                                         m_settings->maxCursorSpeed);
}

void FlitschenMiniGame::OnSceneChanged(const String& /*sceneName*/)
{
    // The close-up camera is placed from the target scene whichever scene has just begun, so the
    // scene's name is not needed.
    TurnShooting::PlaceCamera(m_closeUpCamera, GetScene(TurnShooting::TARGET_SCENE));
}

bool FlitschenMiniGame::IsFirstPersonScene() const
{
    return GetCurrentSceneName() == String(TurnShooting::FIRST_PERSON_SCENE);
}

void FlitschenMiniGame::GameUpdate(float dt)
{
    // The clock runs in every scene, so the sway does not restart when first person begins. Adding
    // up scaled steps also keeps the sway from jumping when the speed factor changes: at factor 2
    // a step of 0.02 s adds 0.04, and the time already counted stays as it was.
    m_swayClock += m_settings->swaySpeedFactor * dt;
    if (IsFirstPersonScene())
    {
        // This step moves the camera controller, whose transform is copied to the game's camera
        // below; copying first would show the view of the frame before.
        UpdateFirstPersonCamera(dt);
        UpdateFirstPersonSlingshot();
        if (m_camera != nullptr)
            m_camera->SetTransform(m_firstPersonController.GetTransform());
    }
    for (std::unique_ptr<StrengthGesture>& gesture : m_pullGestures)
    {
        if (gesture != nullptr)
            gesture->Update(dt);
    }
    m_props.Update(dt);
    // Polls the table points for editor drags; a drag changes the table plane only after this
    // frame's steps.
    m_settings->EditorRefresh();
}

// GameUpdate does not call this, so the aim keeps its last value in frames where no other caller
// does.
void FlitschenMiniGame::UpdateCursorAim(float dt)
{
    const Player* current = CurrentPlayer();
    InputController* input = InputController::GetInstance();
    if (current == nullptr || input == nullptr)
        return;
    const auto controller = static_cast<std::int32_t>(current->GetController());
    const Vector2 pixels(input->GetValue(ACTION_POINTER_X, controller, 0), input->GetValue(ACTION_POINTER_Y, controller, 0));
    const Vector2 shaped = FlitschenShooting::ShapedCursor(pixels, m_settings->sensitivity);
    // Moves the aim by a share of the remaining distance, so it closes in smoothly instead of
    // jumping. With a share of 0.25, an aim at 0 and a shaped cursor at 1, it goes to 0.25 and
    // then to 0.4375.
    m_cursorAim += (shaped - m_cursorAim) * FlitschenShooting::CursorFollow(dt);
}

void FlitschenMiniGame::UpdateFirstPersonCamera(float dt)
{
    const Scene* scene = GetScene(TurnShooting::FIRST_PERSON_SCENE);
    if (scene == nullptr)
        return;
    const FlitschenShooting::FirstPersonView view = FlitschenShooting::FirstPersonCamera(
        *m_settings, scene->GetCameraPosition(false), ArmbrustschiessenShooting::Sway(m_swayClock), m_cursorAim, m_handHeight);
    // Eye and look point are kept as members because SetUpShot derives the human's landing point
    // from them: the shot goes by the view computed last.
    m_eyePosition = view.eye;
    m_lookPoint = view.look;
    m_firstPersonController.SetEye(m_eyePosition);
    m_firstPersonController.SetTarget(m_lookPoint);
    m_firstPersonController.Update(dt);
}

void FlitschenMiniGame::UpdateFirstPersonSlingshot()
{
    if (const Scene* scene = GetScene(TurnShooting::FIRST_PERSON_SCENE))
        m_firstPersonSlingshot = FlitschenShooting::FirstPersonSlingshotMatrix(scene->GetCameraPosition(false));
}

void FlitschenMiniGame::HandleInput(float /*dt*/)
{
    // Only a human's turn reads the controller. The four tests are independent and do not look at
    // the game's state, so one frame can post several events.
    const Player* current = CurrentPlayer();
    InputController* input = InputController::GetInstance();
    if (current == nullptr || current->IsComputer() || input == nullptr)
        return;
    const auto controller = static_cast<std::int32_t>(current->GetController());
    if (input->GetValue(ACTION_PULL, controller, 0) != 0.0f)
        PostEvent(EVENT_WAITING_FOR_BUTTON_FINISHED);
    if (input->GetValue(ACTION_RELEASE, controller, 0) != 0.0f)
        PostEvent(EVENT_STRETCHING_FINISHED);
    if (input->GetValue(ACTION_CANCEL, controller, 0) != 0.0f)
        PostEvent(EVENT_STRETCHING_ABORTED);
    // The comparison is exact, so raising the hand has to end on 1.0 itself; at 0.99 the fire
    // action posts nothing.
    if (input->GetValue(ACTION_FIRE, controller, 0) != 0.0f && m_handHeight == 1.0f)
        PostEvent(EVENT_AIMING_FINISHED);
}

float FlitschenMiniGame::GetPull() const
{
    const StrengthGesture* gesture = GetPullGesture(m_rounds.currentPlayer);
    return gesture != nullptr ? gesture->GetValue() : 0.0f;
}

std::int32_t FlitschenMiniGame::GetTableArea(const Vector3& point) const
{
    return FlitschenShooting::TableArea(*m_settings, point);
}

std::int32_t FlitschenMiniGame::ScoreBand(const RubberBandShot& band, bool& partlyOff)
{
    // Variants count from 1 and the end poses from 0, so variant 1 reads pose 0. A variant of 0
    // would wrap to a huge index, so the band needs its variant from SetUpShot before it is
    // scored.
    const auto variant = static_cast<std::size_t>(band.variant - 1);
    return FlitschenShooting::ScoreBones(*m_settings, band.world, m_props.GetEndPoses()[variant], partlyOff);
}

void FlitschenMiniGame::SetBandPose(RubberBandShot& band, float x)
{
    // Reads the band's position and both sets of angles, so these have to be filled in before the
    // call.
    band.world = FlitschenShooting::BandMatrix(band.position, band.startAngles, band.landingAngles, x);
}

Vector3 FlitschenMiniGame::ShooterFloorPosition() const
{
    // In first person the eye stands in for the shooter; otherwise it is the character's position,
    // and the origin when there is no character.
    if (IsFirstPersonScene())
        return m_eyePosition;
    const Player* shooter = CurrentPlayer();
    if (shooter != nullptr && shooter->GetCharacter() != nullptr)
        return shooter->GetCharacter()->GetTransform().GetPosition();
    return Vector3(0.0f, 0.0f, 0.0f);
}

void FlitschenMiniGame::SetUpShot()
{
    // Fills the current band with its whole outcome. The score and the on-table flag come from the
    // layout, so they are known as soon as the shot is set up.
    RubberBandShot& band = m_props.GetBand(m_bandIndex);
    const Vector3 shooter = ShooterFloorPosition();
    FlitschenShooting::BandLayout layout;
    if (TurnShooting::IsComputer(*this, m_rounds.currentPlayer))
    {
        // Scaled to percent, the unit of the chances in the settings.
        const float roll = g_randomGenerator->GetFloat() * 100.0f;
        m_wantedArea = FlitschenShooting::WantedArea(*m_settings, GetDifficulty(), roll);
        // The computer's shot works backwards: the area is drawn first and the band is then laid
        // for it. The human's shot below starts from a landing point instead.
        layout = FlitschenShooting::LayComputerBand(*m_settings, *g_randomGenerator, m_wantedArea, m_props.GetEndPoses(), shooter);
    }
    else
    {
        // The strength is read from the pull bar and not from the gesture, so the bar must still
        // hold this shot's value when the shot is set up. Without a bar the strength counts as 0.
        const HudPercent* pullBar = m_hud.GetPullBar();
        const Vector3 landing = FlitschenShooting::HumanLandingPoint(*m_settings, m_eyePosition, m_lookPoint,
                                                                     pullBar != nullptr ? pullBar->GetPercent() : 0.0f, m_sideMiss);
        layout = FlitschenShooting::LayHumanBand(*m_settings, *g_randomGenerator, landing, m_props.GetEndPoses(), shooter);
    }
    m_landingPoint = layout.position;
    band.position = layout.position;
    band.startAngles = layout.startAngles;
    band.landingAngles = layout.landingAngles;
    band.variant = layout.variant;
    band.score = layout.score;
    band.onTable = layout.onTable;
    // Comes after the fields above, since the matrix is built from them; at 1 the band has its
    // landing angles.
    SetBandPose(band, 1.0f);
}

// Follows the same choice as ShooterFloorPosition: the first-person slingshot's matrix, else the
// character's, else a default matrix.
Matrix4 FlitschenMiniGame::StrainedBandMatrix() const
{
    if (IsFirstPersonScene())
        return m_firstPersonSlingshot;
    const Player* shooter = CurrentPlayer();
    if (shooter != nullptr && shooter->GetCharacter() != nullptr)
        return shooter->GetCharacter()->GetTransform().GetMatrix();
    return Matrix4();
}
