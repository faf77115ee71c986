// The toy-railway game's loading, per-frame train, input, head turning and drawing.
#include "minigames/action/eisenbahn/EisenbahnMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/engine/SoundControl.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "foundation/math/Vector4.h"
#include "input/InputController.h"
#include "minigames/action/eisenbahn/EisenbahnMiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/LocalPose.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/materials/MaterialLoader.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"
#include "scene/renderables/PropList.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudToolCount.h"
#include "ui/hud/HudTrains.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"
#include "world/players/Player.h"

#include <cmath>
#include <iterator>

FACTORY_REGISTER(MiniGame, EisenbahnMiniGame);

namespace
{
constexpr const char* kRailFolder = "[PP]/Common/MiniGames/EisenbahnMiniGame/";
constexpr const char* kRailVoiceTable = "[PP]/Common/MiniGames/EisenbahnMiniGame/VoiceOvers/Eisenbahn.csv";
constexpr const char* kRailVoiceFolder = "[PP]/Common/MiniGames/EisenbahnMiniGame/VoiceOvers";
constexpr const char* kRailMaterialsCast = "Props/EisenbahnMiniGame/Materials";
constexpr const char* kRailMaterialsFile = "[PP]/Common/MiniGames/EisenbahnMiniGame/Materials.xml";
constexpr const char* kRailTextures = "[PP]/Common/MiniGames/EisenbahnMiniGame/Textures";
constexpr const char* kRailWagonModel = "rail_car01.gr2";
constexpr const char* kRailHandBallPath = "[CHARP]/Props/TrainBall/trainBall";
constexpr const char* kRailHandBallClips = "[CHARP]/Animation/Props/TrainBall/";
constexpr const char* kRailPlayerClips = "[CHARP]/Animation/Tamo/Train";
constexpr const char* kRailSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/EisenbahnMiniGame/";
constexpr std::int32_t kRailStaticCast = 1;
constexpr std::int32_t kRailBallCounterTool = 1;
constexpr float kRailHalfPi = 1.5707964f;

constexpr PlayerClip kRailHandBallClipList[] = {
    {"dropBall", false}, {"ready", true}, {"stand", true}, {"standToReady", false}, {"preStandToReady", false},
};
constexpr PlayerClip kRailPlayerClipList[] = {
    {"defeat", false}, {"dropBall", false}, {"standToReady", false}, {"success", false}, {"preStandToReady", false},
    {"defeatIdle", true}, {"ready", true}, {"stand", true}, {"successIdle", true},
};

String RailPath(const char* file)
{
    return String(kRailFolder) + String(file);
}

// The materials cast read from the game's Materials.xml.
Cast* RailMaterialsCast(const char* path)
{
    CastManager* casts = CastManager::GetInstance();
    if (casts == nullptr)
        return nullptr;
    Cast* cast = casts->GetOrCreateCast(path, kRailStaticCast);
    cast->SetFileName(kRailMaterialsFile);
    cast->SetMemberType("Material");
    casts->LoadCast(path);
    return cast;
}

std::unique_ptr<PropList> RailModel(const char* file)
{
    auto model = std::make_unique<PropList>();
    model->Load(RailPath(file));
    return model;
}

// Wagons 2 and 3 (by their place in the train) are the first wagon's model again, each under the cast
// "<train's cast>/RailCar<n>" that the materials file fills beside the train's, so that each wagon has
// materials of its own; a wagon that takes its own cast has its path added to the game's casts. A wagon
// whose cast the file leaves out or empty takes the train's materials: a loader over an empty cast
// builds every material from the plain Phong definition, and that wagon would lose the plexiglass and
// the textures the rest of the train has. The cast missing is a problem with the data, and those reach
// standard error even with logging off.
std::unique_ptr<PropList> RailWagon(const Cast& train, std::size_t wagon, std::vector<String>& casts)
{
    const String path = String::Format("%s/RailCar%d", train.GetPath().GetCString(), static_cast<int>(wagon));
    Cast* own = CastManager::GetInstance()->FindCast(path);
    if (own == nullptr || own->GetMemberCount() == 0)
    {
        LogDataProblem("EisenbahnMiniGame: no materials in the cast '%s'; wagon %d takes the train's",
                       path.GetCString(), static_cast<int>(wagon));
        return RailModel(kRailWagonModel);
    }
    casts.push_back(path);
    const MaterialLoader loader(own, kRailTextures);
    return RailModel(kRailWagonModel);
}
} // namespace

EisenbahnMiniGame::~EisenbahnMiniGame()
{
    Unload();
}

bool EisenbahnMiniGame::IsClearLead() const
{
    return GetFilledWagons(0) >= GetFilledWagons(1) + 2;
}

bool EisenbahnMiniGame::IsComputer(std::int32_t player) const
{
    const Player* object = GetPlayer(player);
    return object != nullptr && object->IsComputer();
}

bool EisenbahnMiniGame::IsHost(std::int32_t player) const
{
    const Player* object = GetPlayer(player);
    return object != nullptr && object->IsTamo();
}

std::int32_t EisenbahnMiniGame::BallsPerGame() const
{
    return IsTryout() ? EisenbahnRules::TRYOUT_ROUNDS : EisenbahnRules::ROUNDS;
}

void EisenbahnMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(m_defaultSettings.get(), "toy-railway");
    GetVoiceApparatus().LoadVoiceOvers(kRailVoiceTable, kRailVoiceFolder, true);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        const Player* player = GetPlayer(index);
        if (player == nullptr || player->GetCharacter() == nullptr)
            continue;
        player->GetCharacter()->SetFrameCallback(Character::FrameCallback(this, &EisenbahnMiniGame::TurnHeadToTrain));
        m_hookedCharacters.push_back(player->GetCharacter());
    }
    LoadTrain();
    LoadHandBalls();
    // Looked up once the loader has released the materials no model took.
    if (MaterialRegistry* registry = MaterialRegistry::GetInstance())
        m_fadeMaterial = registry->Find(FADE_MATERIAL);
    // A material missing from the game's materials file is a problem with its data, and those reach
    // standard error even with logging off.
    if (m_fadeMaterial == nullptr)
        LogDataProblem("EisenbahnMiniGame: no material '%s'; a missed ball is drawn without fading", FADE_MATERIAL);
    CreateHud();
}

// The locomotive, the wagons, the balls and the marble run with the game's materials.
void EisenbahnMiniGame::LoadTrain()
{
    Cast* materials = RailMaterialsCast(kRailMaterialsCast);
    if (materials == nullptr)
        return;
    m_materialCasts.push_back(materials->GetPath());
    const MaterialLoader loader(materials, kRailTextures);
    m_trainParts[0].model = RailModel("lokomotive.gr2");
    m_trainParts[1].model = RailModel(kRailWagonModel);
    for (std::size_t wagon = 2; wagon < m_trainParts.size(); ++wagon)
        m_trainParts[wagon].model = RailWagon(*materials, wagon, m_materialCasts);
    m_ballModels[0] = RailModel("ball_red.gr2");
    m_ballModels[1] = RailModel("ball_blue.gr2");
    m_marbleRunModel = RailModel("ball_slide.gr2");
}

void EisenbahnMiniGame::LoadHandBalls()
{
    const char* variants[2] = {"", "Blue"};
    for (std::size_t index = 0; index < m_handBalls.size(); ++index)
    {
        auto ball = std::make_unique<Character>("propAnimatedBall", String(kRailHandBallPath) + String(variants[index]) + String(".gr2"),
                                                String("Default"));
        LoadCharacterClips(ball.get(), kRailHandBallClips, kRailHandBallClipList, std::size(kRailHandBallClipList));
        m_handBalls[index] = std::move(ball);
    }
}

void EisenbahnMiniGame::CreateHud()
{
    m_trainsWidget = new HudTrains();
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (const Player* player = GetPlayer(index))
        {
            m_trainsWidget->SetPlayerName(index == 1, player->GetName());
            m_trainsWidget->SetPlayerIcon(index == 1, static_cast<std::uint32_t>(player->GetCharacterNumber()));
        }
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetPointsVisible(false);
        if (Player* player = GetPlayer(index))
            player->SetCursorType(0);
    }
    m_trainsWidget->SetVisible(false);
    AddHudElement(m_trainsWidget);
    m_ballCounter = new HudToolCount();
    m_ballCounter->SetMaxToolCount(BallsPerGame());
    m_ballCounter->SetToolCount(BallsPerGame());
    m_ballCounter->SetToolType(kRailBallCounterTool);
    m_ballCounter->SetVisible(false);
    AddHudElement(m_ballCounter);
}

void EisenbahnMiniGame::LoadAnimations()
{
    ActionMiniGame::LoadAnimations();
    LoadPlayerAnimations(*this, kRailPlayerClips, kRailPlayerClipList, std::size(kRailPlayerClipList));
}

void EisenbahnMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    for (const char* name : {"drop_ball", "hit_target", "miss_target", "train_loop", "ball_roll_loop"})
        GetSoundManager().RegisterSound(kRailSoundFolder, name);
}

void EisenbahnMiniGame::RemoveFrameCallbacks()
{
    for (Character* character : m_hookedCharacters)
        character->SetFrameCallback(Character::FrameCallback());
    m_hookedCharacters.clear();
    if (m_moderator != nullptr)
        m_moderator->SetFrameCallback(Character::FrameCallback());
}

void EisenbahnMiniGame::Unload()
{
    RemoveFrameCallbacks();
    // The minigame's sound manager ends and releases the roll loop after this unload, and removing the
    // casts frees the fade material: neither pointer may outlive them into a later load.
    m_ballRollSound = nullptr;
    for (std::unique_ptr<PropList>& model : m_ballModels)
        model.reset();
    for (TrainPart& part : m_trainParts)
        part.model.reset();
    m_marbleRunModel.reset();
    if (CastManager* casts = CastManager::GetInstance())
    {
        // In reverse order, by name: the framework may have removed some already.
        for (auto path = m_materialCasts.rbegin(); path != m_materialCasts.rend(); ++path)
        {
            if (Cast* cast = casts->FindCast(*path))
                casts->RemoveCast(cast);
        }
    }
    m_materialCasts.clear();
    m_fadeMaterial = nullptr;
    m_track.reset();
    for (std::unique_ptr<Character>& ball : m_handBalls)
        ball.reset();
}

void EisenbahnMiniGame::UpdateScene()
{
    MiniGame::UpdateScene();
    m_track = std::make_unique<EisenbahnTrack>(m_settings->trackCenter, m_settings->trackWidth, m_settings->trackHeight,
                                               m_settings->trackCornerRadius);
    m_marbleRun.Clear();
    for (std::size_t index = 0; index < m_settings->GetControlPointCount(); ++index)
        m_marbleRun.Add(m_settings->GetControlPoint(index).GetPosition());
    float distance = 0.0f;
    // Settings without control points (the built-in defaults) have no last point to read.
    m_dropTime = m_marbleRun.GetPoints().empty() ? 0.0f : m_track->Project(m_marbleRun.GetPoints().back(), distance);
}

void EisenbahnMiniGame::GameUpdate(float dt)
{
    // A drag in the editor re-applies the scene: track and marble run follow the control points.
    m_settings->EditorRefresh();
    if (m_settings->IsChanged())
        UpdateScene();
    for (const std::unique_ptr<Character>& ball : m_handBalls)
    {
        if (ball != nullptr)
            ball->Update(dt);
    }
    MoveTrain(dt);
}

void EisenbahnMiniGame::MoveTrain(float dt)
{
    if (m_trainRunning && EisenbahnRules::AdvanceTrain(m_trainPosition, m_trainSpeed, dt))
        AddToStatistic(STATISTIC_LAPS, 1);
    for (std::int32_t part = 0; part < EisenbahnRules::TRAIN_PARTS; ++part)
    {
        const float time = EisenbahnRules::PartTrackTime(*m_settings, m_trainPosition, part);
        m_trainParts[static_cast<std::size_t>(part)].matrix =
            Matrix4::Translation(m_track->GetPoint(time)) *
            Matrix4::RotationAxis(Vector3(0.0f, 1.0f, 0.0f), m_track->GetHeading(time) + kRailHalfPi);
    }
}

void EisenbahnMiniGame::HandleInput(float /*dt*/)
{
    const Player* current = CurrentPlayerObject();
    InputController* input = InputController::GetInstance();
    if (current == nullptr || !current->IsHuman() || input == nullptr)
        return;
    if (input->GetValue(ACTION_RELEASE, static_cast<std::int32_t>(current->GetController()), 0) != 0.0f)
        PostEvent(EVENT_WAITING_FOR_RELEASE_FINISHED);
}

float EisenbahnMiniGame::GetReleaseRemaining() const
{
    return m_releaseTimer->IsRunning() ? m_releaseTimer->GetRemaining() : 0.0f;
}

void EisenbahnMiniGame::PlayLoseAnimation(Player* player)
{
    if (player == nullptr || (IsFirstPersonView() && player->IsHuman()))
        return;
    if (Character* character = player->GetActiveCharacter())
    {
        character->PlayAnimation("standLose", true, true);
        character->PlayAnimationAtOffset("standLoseIdle", 0.0f);
    }
}

void EisenbahnMiniGame::TurnHeadToTrain(Character& character, float /*dt*/)
{
    const String& scene = GetCurrentSceneName();
    if (scene != String("SCENE_PLAYER1_TURN") && scene != String("SCENE_PLAYER2_TURN") && scene != String("SCENE_PLAYER1_DROP_BALL") &&
        scene != String("SCENE_PLAYER2_DROP_BALL"))
        return;
    MeshGroupAnimator* animator = character.GetAnimator();
    if (animator == nullptr || animator->GetLocalPose() == nullptr)
        return;
    // The world pose of the local pose just sampled, so that the head turns from where it is this frame.
    animator->GetSampler().ComputeWorldPose(*animator->GetLocalPose(), *animator->GetWorldPose());
    const std::int32_t bone = FindCharacterBone(&character, HEAD_BONE);
    Matrix4 head;
    // A model file without the head bone must not have its pose read at a bone it lacks: the head stays.
    if (!CharacterBoneMatrix(&character, bone, head))
    {
        if (!m_headBoneMissingLogged)
            Log("EisenbahnMiniGame: a player model has no bone '%s'; its head stays", HEAD_BONE);
        m_headBoneMissingLogged = true;
        return;
    }
    const Vector4 facing = (character.GetTransform().GetMatrix() * head).Transform(Vector4(0.0f, 0.0f, -1.0f, 0.0f));
    Vector2 forward(-facing.z, facing.x);
    const Vector3 offset = m_trainParts[0].matrix.GetTranslation() - character.GetTransform().GetPosition();
    Vector2 toTrain(offset.x, offset.z);
    // A head without a horizontal forward, or a train right at the character, leaves the head as it is:
    // normalising a zero vector fills it with FLT_MAX, whose dot product overflows to infinity or NaN, and
    // the NaN turn that acos makes of it would spoil the head bone's pose (a pose already holding a NaN
    // gives a NaN length and stops here too).
    if (!(forward.Normalize() > 0.0f) || !(toTrain.Normalize() > 0.0f))
        return;
    LocalPose& local = *animator->GetLocalPose();
    Transform transform;
    local.GetBoneTransform(bone, transform);
    transform.SetRotation(Quaternion(Vector3(0.0f, 0.0f, 1.0f), EisenbahnRules::HeadTurn(forward, toTrain)) * transform.GetRotation());
    local.SetBoneTransform(bone, transform);
}

void EisenbahnMiniGame::DrawModel(const PropList& model, const Matrix4& matrix) const
{
    MatrixStack* matrices = MatrixStack::GetInstance();
    if (matrices == nullptr)
        return;
    matrices->PushWorld(matrix);
    model.Render();
    matrices->PopWorld();
}

// Plexiglass twice, back faces first, then the front; every other mesh once.
void EisenbahnMiniGame::DrawTwoSided(const PropList& model, const Matrix4& matrix) const
{
    MatrixStack* matrices = MatrixStack::GetInstance();
    if (matrices == nullptr || RenderQueue::GetCurrent() == nullptr)
        return;
    matrices->PushWorld(matrix);
    auto isPlexi = [](const ModelUtil::BasicDrawCall& call) {
        return call.material != nullptr && call.material->GetName() == String(PLEXI_MATERIAL);
    };
    for (const std::unique_ptr<PropList::PropMesh>& mesh : model.GetMeshes())
    {
        for (const PropList::DrawCalls& calls : mesh->drawCalls)
        {
            for (const std::unique_ptr<ModelUtil::BasicDrawCall>& call : calls)
            {
                if (!isPlexi(*call))
                {
                    RenderQueue::AddMesh(*call);
                    continue;
                }
                for (const RenderStatesGroups::Handle group : {RenderStatesGroups::AlphaBlendingBacksides, RenderStatesGroups::AlphaBlending})
                {
                    const RenderQueue::ForcedStatesGroupScope forced(RenderStatesGroups::Get(group));
                    RenderQueue::AddMesh(*call);
                }
            }
        }
    }
    matrices->PopWorld();
}

void EisenbahnMiniGame::RenderScene()
{
    MiniGame::RenderScene();
    for (const TrainPart& part : m_trainParts)
    {
        if (part.model != nullptr)
            DrawTwoSided(*part.model, part.matrix);
    }
    if (m_marbleRunModel != nullptr)
        DrawTwoSided(*m_marbleRunModel, Matrix4());
    const State* state = GetCurrentState();
    const String stateName = state != nullptr ? state->GetName() : String();
    const Player* current = CurrentPlayerObject();
    const std::size_t player = static_cast<std::size_t>(m_currentPlayer & 1);
    if ((stateName == String("NEW INNING") || stateName == String("NEW BALL") || stateName == String("WAITING FOR RELEASE")) &&
        current != nullptr && current->GetCharacter() != nullptr && m_handBalls[player] != nullptr)
    {
        m_handBalls[player]->GetTransform() = current->GetCharacter()->GetTransform();
        m_handBalls[player]->Draw(false);
    }
    if (m_ballVisible && m_ballModels[player] != nullptr)
    {
        // A missed ball fades with the fade material; without it (a damaged material file) the ball is
        // drawn unfaded rather than through a material that is not there.
        if (m_ballFade < 1.0f && m_fadeMaterial != nullptr)
        {
            m_fadeMaterial->SetFloat("alphaParams", m_ballFade);
            const RenderQueue::MaterialReplacement fade(m_fadeMaterial);
            DrawModel(*m_ballModels[player], m_rollingBallMatrix);
        }
        else
        {
            DrawModel(*m_ballModels[player], m_rollingBallMatrix);
        }
    }
    for (const TrainPart& part : m_trainParts)
    {
        for (const LandedBall& ball : part.landedBalls)
        {
            if (const PropList* model = m_ballModels[static_cast<std::size_t>(ball.owner & 1)].get())
                DrawModel(*model, part.matrix * ball.matrix);
        }
    }
}
