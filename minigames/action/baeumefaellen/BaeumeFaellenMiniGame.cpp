// The tree-felling game's loading, its per-frame update, drawing and release.
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "input/gestures/SwingGesture.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGameInfo.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenProps.h"
#include "minigames/action/baeumefaellen/WoodChipParticleSystem.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/minigame/MiniGameRandom.h"
#include "minigames/framework/scenes/Scene.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/ModelData.h"
#include "models/sampling/WorldPose.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/materials/MaterialLoader.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudTargetTime.h"
#include "ui/hud/HudTreeCandle.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"
#include "world/characters/CharacterIds.h"
#include "world/players/Player.h"

#include <optional>

FACTORY_REGISTER(MiniGame, BaeumeFaellenMiniGame);

namespace
{
constexpr const char* kTreeVoiceTable = "[PP]/Common/MiniGames/BaeumeFaellenMiniGame/VoiceOvers/BaeumeFaellen.csv";
constexpr const char* kTreeVoiceFolder = "[PP]/Common/MiniGames/BaeumeFaellenMiniGame/VoiceOvers";
constexpr const char* kTreeMaterialsCast = "Props/BaeumeFaellenMiniGame/Materials";
constexpr const char* kTreeMaterialsFile = "[PP]/Common/MiniGames/BaeumeFaellenMiniGame/Materials.xml";
constexpr const char* kTreeTextures = "[PP]/Common/MiniGames/BaeumeFaellenMiniGame/Textures";
constexpr const char* kTreeChipsCast = "Props/BaeumeFaellenMiniGame/ParticleSystem";
constexpr const char* kTreeChipsFile = "[PP]/Common/MiniGames/BaeumeFaellenMiniGame/ParticleSystem.xml";
constexpr const char* kTreeCuttingGraph = "[CP]/Characters/Animation/Tamo/TreeCutting/TreeCutting.gsf";
constexpr const char* kTreeCuttingFolder = "[CP]/Characters/Animation/Tamo/TreeCutting/";
constexpr const char* kTreeSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/BaeumeFaellenMiniGame/";
constexpr std::int32_t kTreeStaticCast = 1;
constexpr std::int32_t kTreeNumberLarge = 0;
constexpr std::int32_t kTreeTargetTimePlain = 0;
constexpr const char* kTreeWinSceneOne = "SCENE_WIN_PLAYER_ONE";
constexpr const char* kTreeWinSceneTwo = "SCENE_WIN_PLAYER_TWO";
constexpr const char* kTreeCutSceneSuffix = "CUT_TREE";

// Every model of the player: the character and the second model.
template <typename Function>
void ForEachModel(const Player* player, Function function)
{
    // Callers pass GetPlayer(index) unchecked, so an absent player is skipped here, and so is
    // either model the player lacks.
    if (player == nullptr)
        return;
    for (Character* model : {player->GetCharacter(), player->GetArms()})
    {
        if (model != nullptr)
            function(*model);
    }
}
} // namespace

BaeumeFaellenMiniGame::~BaeumeFaellenMiniGame()
{
    // Unload returns at once when nothing is left to release, so a game that was already unloaded
    // is not released twice.
    Unload();
}

void BaeumeFaellenMiniGame::LoadContent()
{
    // The settings come first because placing the trees and setting the gesture thresholds further
    // down both read them.
    m_settings = SettingsOrDefaults(m_defaultSettings.get(), "tree-felling");
    GetVoiceApparatus().LoadVoiceOvers(kTreeVoiceTable, kTreeVoiceFolder, true);
    const Player* second = GetPlayer(1);
    // Only two human players draw for who begins; against the computer, or without a second
    // player, index 0 starts.
    m_currentPlayer = second != nullptr && !second->IsComputer() ? g_randomGenerator->GetIndex(2) : 0;
    m_startingPlayer = m_currentPlayer;
    for (std::int32_t index = 0; index < 2; ++index)
        ForEachModel(GetPlayer(index), [](Character& model) { model.SetStateGraphEnabled(true); });
    // The props take their materials from the game's materials while the loader lives; the cast goes
    // with the minigame's props at its exit.
    std::optional<MaterialLoader> loader;
    // Without a cast manager the loader stays empty and the props are still created.
    if (CastManager* casts = CastManager::GetInstance())
    {
        Cast* materials = casts->GetOrCreateCast(kTreeMaterialsCast, kTreeStaticCast);
        materials->SetFileName(kTreeMaterialsFile);
        materials->SetMemberType("Material");
        casts->LoadCast(kTreeMaterialsCast);
        loader.emplace(materials, kTreeTextures);
    }
    LoadProps();
    loader.reset();
    CreateHudWidgets();
    CreateGestures();
    ApplyGestureThresholds();
    const Player* first = GetPlayer(0);
    Character* firstCharacter = first != nullptr ? first->GetCharacter() : nullptr;
    // Both bone indices are looked up once and reused: this one comes from the first player's
    // character but serves whichever character is cutting, and the chip bone comes from the first
    // tree but serves the whole row. Characters and trees must therefore share their bone order.
    // An index of -1 is allowed, since WorldBonePosition then falls back to the model's origin.
    m_cogBone = FindCharacterBone(firstCharacter, COG_BONE);
    m_chipBone = m_trees.empty() ? -1 : m_trees.front()->FindBoneIndex(Tree::CHIP_BONE);
    LoadWoodChips();
}

void BaeumeFaellenMiniGame::LoadProps()
{
    for (std::int32_t index = 0; index < TREE_COUNT; ++index)
    {
        // The remainder picks tree kind 1 or 2: a draw of 8 leaves 0 and gives kind 1, a draw of 7
        // leaves 1 and gives kind 2.
        auto* tree = new Tree(1 + static_cast<std::uint32_t>(NextRandomNumber() % 2));
        tree->SetPosition(m_settings->GetTreePosition(index));
        // The list and the world both hold this plain pointer, so Unload has to take the tree out
        // of the world before deleting it.
        m_trees.push_back(tree);
        AddGameObject(tree);
        tree->SetName(String::Format("Tree_%u", static_cast<unsigned>(index)));
    }
    PlaceTrees();
    for (std::int32_t index = 0; index < 2; ++index)
    {
        const Player* player = GetPlayer(index);
        const Character* character = player != nullptr ? player->GetCharacter() : nullptr;
        // An axe is made even for a missing player, so that an index into m_axes is also the
        // player's index. A missing character gets the same axe as a male one.
        auto* axe = new Axe(character == nullptr || !IsFemaleCharacter(character->GetId()));
        axe->SetName(index == 0 ? "AxePlayer1" : "AxePlayer2");
        m_axes.push_back(axe);
        AddGameObject(axe);
    }
}

void BaeumeFaellenMiniGame::CreateHudWidgets()
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (Player* player = GetPlayer(index))
            player->SetCursorType(0);
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetPointsVisible(false);
            panel->SetSideTextVisible(true);
        }
        SetScore(index, 0);
    }
    m_numberHud = new HudNumber(kTreeNumberLarge);
    m_numberHud->SetVisible(false);
    AddHudElement(m_numberHud);
    m_targetTimeHud = new HudTargetTime(kTreeTargetTimePlain);
    m_targetTimeHud->SetVisible(false);
    AddHudElement(m_targetTimeHud);
    m_resultHud = new HudTreeCandle(true);
    m_resultHud->SetVisible(false);
    AddHudElement(m_resultHud);
}

void BaeumeFaellenMiniGame::CreateGestures()
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        // The slot in m_gestures is the player's index, and it is filled even when that player is
        // absent; such a gesture merely gets no controller.
        auto gesture = std::make_unique<SwingGesture>();
        if (const Player* player = GetPlayer(index))
            gesture->SetController(static_cast<std::int32_t>(player->GetController()));
        gesture->SetEnabled(false);
        // The callback carries no player index, so both gestures reach the same Stroke. It holds a
        // plain pointer to this game, which is sound only because the game owns the gestures.
        gesture->SetStartCallback(SwingGesture::Callback(this, &BaeumeFaellenMiniGame::Stroke));
        m_gestures[static_cast<std::size_t>(index)] = std::move(gesture);
    }
}

void BaeumeFaellenMiniGame::LoadWoodChips()
{
    m_woodChips = std::make_unique<WoodChipParticleSystem>();
    m_woodChips->Load();
    CastManager* casts = CastManager::GetInstance();
    // The particle system is already loaded at this point, so without a cast manager the chips
    // still update and draw, only without the values of the cast's file.
    if (casts == nullptr)
        return;
    Cast* cast = casts->GetOrCreateCast(kTreeChipsCast, kTreeStaticCast);
    // The cast gets a plain pointer to an object that m_woodChips owns. Unload must therefore take
    // the member out again before it frees the particle system.
    cast->CreateMember(m_woodChips.get(), kTreeStaticCast);
    cast->SetFileName(kTreeChipsFile);
    cast->SetMemberType("");
    casts->LoadCast(kTreeChipsCast);
    m_casts.push_back(cast);
}

void BaeumeFaellenMiniGame::LoadAnimations()
{
    MiniGame::LoadAnimations();
    for (std::int32_t index = 0; index < 2; ++index)
    {
        ForEachModel(GetPlayer(index), [](Character& model) {
            // The same test of the character's id chooses the axe in LoadProps. Change both
            // together, or character and axe no longer match.
            model.LoadStateGraph(kTreeCuttingGraph, kTreeCuttingFolder,
                                 IsFemaleCharacter(model.GetId()) ? Axe::FEMALE_MACHINE : "");
        });
    }
}

void BaeumeFaellenMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    SoundManager& sounds = GetSoundManager();
    // Numbers below ten need the padding zero of the file names: 7 becomes axe_chop_07, while 12
    // becomes axe_chop_12.
    for (std::int32_t number = 1; number <= 21; ++number)
        sounds.RegisterSound(kTreeSoundFolder, String::Format(number < 10 ? "axe_chop_0%d" : "axe_chop_%d", number));
    sounds.RegisterSound(kTreeSoundFolder, "miss");
    for (std::int32_t number = 1; number <= 4; ++number)
        sounds.RegisterSound(kTreeSoundFolder, String::Format("timber_0%d", number));
    sounds.RegisterSound(kTreeSoundFolder, "axe_hit_ground");
    sounds.RegisterSound(kTreeSoundFolder, "body_fall");
    for (std::int32_t number = 1; number <= 3; ++number)
        sounds.RegisterSound(kTreeSoundFolder, String::Format("wood_creak_0%d", number));
    sounds.RegisterSound(SOUND_FOLDER, "sfx_countdown");
    sounds.RegisterSound(SOUND_FOLDER, "sfx_countdown_end");
}

void BaeumeFaellenMiniGame::UpdateScene()
{
    MiniGame::UpdateScene();
    // Positions, rotation and thresholds are read from the settings again, so changed settings
    // take hold without the props or gestures being rebuilt.
    PlaceTrees();
    ApplyGestureThresholds();
}

void BaeumeFaellenMiniGame::PlaceTrees()
{
    const Quaternion rotation = m_settings->GetTreeRotation();
    for (std::size_t index = 0; index < m_trees.size(); ++index)
    {
        // The index in m_trees is the tree's place in the row, so the list must keep the order in
        // which LoadProps filled it.
        m_trees[index]->SetPosition(m_settings->GetTreePosition(static_cast<std::int32_t>(index)));
        m_trees[index]->SetRotation(rotation);
    }
}

void BaeumeFaellenMiniGame::ApplyGestureThresholds()
{
    for (const std::unique_ptr<SwingGesture>& gesture : m_gestures)
    {
        // The slots are empty before CreateGestures and after Unload.
        if (gesture == nullptr)
            continue;
        gesture->SetStartThreshold(m_settings->GetGestureStartThreshold());
        gesture->SetContinueThreshold(m_settings->GetGestureSustainThreshold());
    }
}

void BaeumeFaellenMiniGame::OnFinalWideshot()
{
    // Nothing is compared here: the choice, which starts at -1, must have been made before the
    // final wideshot begins.
    SetWinner(m_winnerChoice);
}

bool BaeumeFaellenMiniGame::IsClearLead() const
{
    return FirstLeadsBy(CLEAR_LEAD_TREES);
}

void BaeumeFaellenMiniGame::GameUpdate(float dt)
{
    // The step is taken once, ahead of everything else in the frame: a character at x 36 moves to
    // 54. The update with zero time refreshes the character at its new place without advancing its
    // animation, so the camera follow and the axe below read the new position rather than the old
    // one. The flag is cleared even when there is no character to move.
    if (m_stepPending)
    {
        if (Character* character = CurrentCharacter())
        {
            character->GetTransform().Translate(Vector3(STEP_TO_NEXT_TREE, 0.0f, 0.0f));
            character->Update(0.0f);
        }
        m_stepPending = false;
    }
    if (m_woodChips != nullptr)
        m_woodChips->Update(dt);
    const String& scene = GetCurrentSceneName();
    if (scene == String(kTreeWinSceneOne) || scene == String(kTreeWinSceneTwo))
    {
        for (Axe* axe : m_axes)
            axe->SetVisible(false);
    }
    FollowCuttingCharacter();
    for (std::size_t index = 0; index < m_axes.size(); ++index)
    {
        const Player* player = GetPlayer(static_cast<std::int32_t>(index));
        if (player != nullptr && player->GetCharacter() != nullptr)
        {
            // The axe copies its holder's whole placement each frame instead of being attached to
            // the character, which is why this has to come after the step above. An axe without a
            // holder stays where it is but is still updated.
            const Transform& holder = player->GetCharacter()->GetTransform();
            m_axes[index]->SetPosition(holder.GetPosition());
            m_axes[index]->SetRotation(holder.GetRotation());
        }
        m_axes[index]->Update(0.0f);
    }
    for (const std::unique_ptr<SwingGesture>& gesture : m_gestures)
    {
        // A swing that starts here calls Stroke before the timers below have advanced, so the
        // stroke is judged by the window as the previous frame left it.
        if (gesture != nullptr)
            gesture->Update(dt);
    }
    // The pointers are not checked, so all six timers must exist before the first update. When
    // several run out in the same frame, their callbacks come in the order of this list.
    for (Timer* timer : {m_countdownTimer.get(), m_numberFadeOutTimer.get(), m_strokeWindowOpenTimer.get(),
                         m_nextTreeTimer.get(), m_computerActionTimer.get(), m_strokeWindowCleanTimer.get()})
        timer->Update(dt);
    UpdateTurnClock(dt);
}

// The framework places the scene's key-framed camera after GameUpdate: the follow is applied once more
// so that the cutter stays in view.
void BaeumeFaellenMiniGame::LateUpdate()
{
    MiniGame::LateUpdate();
    FollowCuttingCharacter();
}

// The first-person view (offered only against the computer, and only when the player asked for it) looks
// from the cutter's head, so only the third-person cut scene's camera follows along the row.
void BaeumeFaellenMiniGame::FollowCuttingCharacter()
{
    if (m_camera == nullptr || IsFirstPersonView())
        return;
    const String& scene = GetCurrentSceneName();
    // Only the end of the name is compared, so cut scenes whose names differ in what precedes the
    // suffix all match.
    if (!scene.EndsWith(kTreeCutSceneSuffix))
        return;
    // The place is worked out from the scene's camera and not from the game camera's last
    // position, so applying it twice in a frame does not add up. Only x is replaced: with the
    // centre of gravity at x 40 and an offset of 5 the camera stands at x 35, while y and z stay
    // as the scene has them.
    Vector3 position = GetCurrentScene()->GetCameraPosition(false);
    position.x = (CentreOfGravity() - m_cameraOffset).x;
    m_camera->GetTransform().SetPosition(position);
}

void BaeumeFaellenMiniGame::RenderEffects()
{
    MiniGame::RenderEffects();
    if (m_woodChips != nullptr)
        m_woodChips->Render();
}

void BaeumeFaellenMiniGame::Unload()
{
    // These four are what loading leaves to be released; once they are all gone, a second call,
    // such as the destructor's, does nothing.
    if (m_woodChips == nullptr && m_trees.empty() && m_axes.empty() && m_casts.empty())
        return;
    for (Tree* tree : m_trees)
    {
        RemoveGameObject(tree);
        delete tree;
    }
    m_trees.clear();
    for (Axe* axe : m_axes)
    {
        RemoveGameObject(axe);
        delete axe;
    }
    m_axes.clear();
    // Undoes the enabling in LoadContent, because the characters belong to the players and outlive
    // this game's props.
    for (std::int32_t index = 0; index < 2; ++index)
        ForEachModel(GetPlayer(index), [](Character& model) { model.SetStateGraphEnabled(false); });
    for (std::unique_ptr<SwingGesture>& gesture : m_gestures)
        gesture.reset();
    if (CastManager* casts = CastManager::GetInstance())
    {
        for (Cast* cast : m_casts)
        {
            // The member leaves the cast first, then the cast leaves the manager, and only after
            // the loop is the particle system freed, so neither is left pointing at a deleted
            // object.
            if (m_woodChips != nullptr)
                cast->RemoveMember(m_woodChips.get());
            casts->RemoveCast(cast);
        }
    }
    m_casts.clear();
    m_woodChips.reset();
}

void BaeumeFaellenMiniGame::DrawOverlay()
{
    MiniGame::DrawOverlay();
    // The mask keeps the index within the two slots whatever the player number is, for example 3
    // gives 1. The slot is empty once the game is unloaded.
    if (SwingGesture* gesture = m_gestures[static_cast<std::size_t>(m_currentPlayer & 1)].get())
        gesture->Draw();
}

// A model file without the bone, or a model not posed yet, must not have the bone's index read past its
// pose: the model's origin stands in, and the problem with the data reaches standard error once.
bool BaeumeFaellenMiniGame::WorldBonePosition(const Matrix4& model, const WorldPose* pose, std::int32_t bone, Vector3& out)
{
    // The origin is written before any test, so the caller has a usable position even when the
    // result is false.
    out = model.GetTranslation();
    // Valid indices run from 0 to the count less one: in a pose of 40 bones 39 passes and 40 is
    // refused.
    if (pose == nullptr || bone < 0 || bone >= pose->GetBoneCount())
        return false;
    Matrix4 matrix;
    pose->GetBoneMatrix(bone, matrix);
    // The pose's matrices are relative to the model despite the type's name, so the model matrix
    // has to be applied: a bone at (0, 3, 0) in an unrotated, unscaled model standing at (10, 0,
    // 0) ends up at (10, 3, 0).
    out = model.TransformPoint(matrix.GetTranslation());
    return true;
}

Vector3 BaeumeFaellenMiniGame::CentreOfGravity() const
{
    const Character* character = CurrentCharacter();
    if (character == nullptr)
        return Vector3();
    const MeshGroupAnimator* animator = character->GetAnimator();
    Vector3 position;
    // WorldBonePosition must stay the first operand, because it also fills in the position. With
    // the flag tested first, every call after the warning would skip it and return an unset place.
    if (!WorldBonePosition(character->GetTransform().GetMatrix(), animator != nullptr ? animator->GetWorldPose() : nullptr,
                           m_cogBone, position) &&
        !m_cogWarningGiven)
    {
        m_cogWarningGiven = true;
        LogDataProblem("BaeumeFaellenMiniGame: the character has no bone %s; its origin stands in\n", COG_BONE);
    }
    return position;
}

Vector3 BaeumeFaellenMiniGame::ChipPosition(const Tree& tree) const
{
    Vector3 position;
    // The operands keep the same order for the same reason. The flag is separate from the
    // character's, so a warning about one bone does not silence the other.
    if (!WorldBonePosition(tree.GetTransform().GetMatrix(), tree.GetAnimationComponent().GetWorldPose(), m_chipBone,
                           position) &&
        !m_chipWarningGiven)
    {
        m_chipWarningGiven = true;
        LogDataProblem("BaeumeFaellenMiniGame: the tree has no bone %s; its origin stands in\n", Tree::CHIP_BONE);
    }
    return position;
}
