// The crossbow game's loading, its per-frame aim and weapon placement and its release.
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Scalar.h"
#include "foundation/math/Transform.h"
#include "input/InputController.h"
#include "input/mappers/InputMapperGame.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/scenes/Scene.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/ModelData.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/materials/MaterialLoader.h"
#include "scene/renderables/PropList.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudStatistics.h"
#include "ui/hud/HudToolCount.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"
#include "world/players/Player.h"

#include <iterator>

// Registration under the MiniGame base ties the class to the factory, so a renamed class has to be
// renamed here as well.
FACTORY_REGISTER(MiniGame, ArmbrustschiessenMiniGame);

namespace
{
constexpr const char* kArmbrustFolder = "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame";
constexpr const char* kArmbrustVoiceTable = "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame/VoiceOvers/ArmbrustSchiessen.csv";
constexpr const char* kArmbrustVoiceFolder = "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame/VoiceOvers";
constexpr const char* kArmbrustMaterialsCast = "Props/ArmbrustschiessenMiniGame/Materials";
constexpr const char* kArmbrustMaterialsFile = "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame/Materials.xml";
constexpr const char* kArmbrustTextures = "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame/Textures";
constexpr const char* kArmbrustBoltModel = "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame/arrow.gr2";
constexpr const char* kArmbrustHoleTexture = "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame/Textures/BulletHole%d.tga";
constexpr const char* kArmbrustFrameTexture = "[PP]/Common/Gui/Viewport/frame_diffa.tga";
constexpr const char* kArmbrustFirstPersonModel = "[CHARP]/Props/Crossbow1stPerson/crossbow1stPerson.gr2";
constexpr const char* kArmbrustThirdPersonModel = "[CHARP]/Props/Crossbow3rdPerson/crossbow3rdPerson.gr2";
constexpr const char* kArmbrustFirstPersonClips = "[CHARP]/Animation/Props/Crossbow1stPerson/";
constexpr const char* kArmbrustThirdPersonClips = "[CHARP]/Animation/Props/Crossbow3rdPerson/";
constexpr const char* kArmbrustPlayerClips = "[CHARP]/Animation/Tamo/Crossbow/";
constexpr const char* kArmbrustSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/ArmbrustschiessenMiniGame/";
constexpr const char* kArmbrustPropName = "propCrossbow";
// LoadContent counts from 1 up to and including this number, so the files needed are
// BulletHole1.tga, BulletHole2.tga and BulletHole3.tga. Raising it calls for a further numbered
// texture.
constexpr std::int32_t kArmbrustHoleTextures = 3;
constexpr std::int32_t kArmbrustTextureMipMode = 2;
constexpr std::int32_t kArmbrustStaticCast = 1;
// The settings hold the field of view in degrees and the camera takes radians: 60 degrees times
// this factor is about 1.047.
constexpr float kArmbrustRadiansPerDegree = Pi / 180.0f;
constexpr std::int32_t kArmbrustStatisticsSlots = 4;
constexpr std::int32_t kArmbrustStatisticsKind = 0;
constexpr std::int32_t kArmbrustBoltCounterTool = 2;

// The loaders take the length of these lists from std::size, so a clip can be added or dropped
// here without changing a count elsewhere.
constexpr PlayerClip kArmbrustPlayerClipList[] = {
    {"aimToStand", false}, {"aim", true},     {"fire", false},       {"stand", true},        {"standToAim", false},
    {"defeat", false},     {"defeatIdle", true}, {"success", false}, {"successIdle", true},
};
// These go onto the players' arms but come from the same folder as the body clips above; the FP
// ending keeps the two sets of names apart.
constexpr PlayerClip kArmbrustArmsClipList[] = {
    {"aimFP", true}, {"aimToStandFP", false}, {"fireFP", false}, {"standFP", true}, {"standToAimFP", false},
};
constexpr PlayerClip kArmbrustGenericClipList[] = {{"standLose", false}, {"standWin", false}, {"stand01", true}};
constexpr PlayerClip kArmbrustFirstPersonPropClips[] = {
    {"aim", true}, {"aimToStand", false}, {"fire", false}, {"stand", true}, {"standToAim", false},
};
// The names match kArmbrustPlayerClipList one for one, so a single clip name, such as the one in
// InningResult, can be played on the shooter and on the crossbow together. Keep both lists in
// step.
constexpr PlayerClip kArmbrustThirdPersonPropClips[] = {
    {"aimToStand", false}, {"aim", true},     {"fire", false},       {"stand", true},        {"standToAim", false},
    {"defeat", false},     {"defeatIdle", true}, {"success", false}, {"successIdle", true},
};
} // namespace

// A game deleted without being unloaded still gives back what it holds.
ArmbrustschiessenMiniGame::~ArmbrustschiessenMiniGame()
{
    // Inside a destructor the virtual call resolves to this class's own Unload, even if a further
    // class were derived from it.
    Unload();
}

void ArmbrustschiessenMiniGame::LoadContent()
{
    // m_settings only borrows its object and may point at m_defaultSettings, so the defaults must
    // stay alive as long as the game. The per-frame methods dereference m_settings without a null
    // test, which makes this the first step of loading.
    m_settings = SettingsOrDefaults(m_defaultSettings.get(), "crossbow");
    GetVoiceApparatus().LoadVoiceOvers(kArmbrustVoiceTable, kArmbrustVoiceFolder, true);
    LoadRenderResources();
    // A minigame's data is loaded through the cast manager before its content, so it is there: the
    // materials cast and the bolt model, whose meshes take their materials from it, are always loaded.
    CastManager& casts = *CastManager::GetInstance();
    // LoadCast below is given nothing but the cast's name, so the file name and the member type
    // have to be set on the cast before that call.
    Cast* materials = casts.GetOrCreateCast(kArmbrustMaterialsCast, kArmbrustStaticCast);
    materials->SetFileName(kArmbrustMaterialsFile);
    materials->SetMemberType("Material");
    casts.LoadCast(kArmbrustMaterialsCast);
    // Unload walks this list to remove the casts again; a cast loaded here without being added to
    // it would stay in the manager.
    m_casts.push_back(materials);
    {
        // The inner block limits the loader's lifetime to the bolt model: it is destroyed at the
        // closing brace, before LoadCrossbows runs, so the crossbow models are loaded without it.
        const MaterialLoader loader(materials, kArmbrustTextures);
        m_boltProps = std::make_unique<PropList>();
        m_boltProps->Load(kArmbrustBoltModel);
    }
    LoadCrossbows();
    // Without a texture manager the hole list stays empty and the frame texture stays null, two
    // states that Unload accepts.
    if (TextureManager* textures = TextureManager::GetInstance())
    {
        // File numbers start at 1 while the list starts at 0, so BulletHole1.tga lands in slot 0
        // and BulletHole3.tga in slot 2. The result is stored unchecked, so an entry may be null
        // and is tested before it is unloaded.
        for (std::int32_t index = 1; index <= kArmbrustHoleTextures; ++index)
            m_holeTextures.push_back(textures->LoadTexture(String::Format(kArmbrustHoleTexture, index), kArmbrustTextureMipMode));
        m_frameTexture = textures->LoadTexture(kArmbrustFrameTexture, kArmbrustTextureMipMode);
    }
    CreateHudWidgets();
}

void ArmbrustschiessenMiniGame::LoadRenderResources()
{
    // BackBufferSize fills both values by reference, and the close-up viewports are computed from
    // them once, for the size the back buffer has at loading.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TurnShooting::BackBufferSize(width, height);
    m_viewports = ArmbrustschiessenShooting::MakeCloseUpViewports(width, height);
    // With no render device or shader manager, the declaration and the shader remain null and the
    // rest of the loading still goes on.
    if (RenderDevice::GetInstance() != nullptr)
        m_decalDeclaration = GetVertexDeclaration(PositionUvLayout());
    if (ShaderManager* shaders = ShaderManager::GetInstance())
        m_decalShader = shaders->GetShader("TextureShader");
    // Created with new but given back through Release in Unload, so it must not be deleted
    // directly or put into a unique_ptr.
    m_decalMaterial = new ShaderMaterial("DecalShaderMaterial");
}

void ArmbrustschiessenMiniGame::LoadCrossbows()
{
    // Both crossbows carry the same prop name and differ only in their model, so the name cannot
    // be used to tell them apart.
    m_firstPersonCrossbow = std::make_unique<Character>(kArmbrustPropName, kArmbrustFirstPersonModel, "Default");
    m_thirdPersonCrossbow = std::make_unique<Character>(kArmbrustPropName, kArmbrustThirdPersonModel, "Default");
    LoadCharacterClips(m_firstPersonCrossbow.get(), kArmbrustFirstPersonClips, kArmbrustFirstPersonPropClips,
                       std::size(kArmbrustFirstPersonPropClips));
    LoadCharacterClips(m_thirdPersonCrossbow.get(), kArmbrustThirdPersonClips, kArmbrustThirdPersonPropClips,
                       std::size(kArmbrustThirdPersonPropClips));
    // The bone is looked up once, after the models are loaded, and cached, so the per-frame matrix
    // code needs no search. A model that lacks it yields -1, which BoneOneMatrix accepts.
    m_firstPersonBone = FindBoltBone(m_firstPersonCrossbow.get());
    m_thirdPersonBone = FindBoltBone(m_thirdPersonCrossbow.get());
}

void ArmbrustschiessenMiniGame::CreateHudWidgets()
{
    TurnShooting::HidePlayerPanels(*this);
    m_statistics = TurnShooting::CreateStatistics(*this, kArmbrustStatisticsSlots, kArmbrustStatisticsKind, " ");
    // The counter is fully set up, with a maximum of five bolts and hidden, before it joins the
    // HUD. The member pointer is kept for later access, and Unload does not delete it.
    m_boltCounter = new HudToolCount();
    m_boltCounter->SetToolType(kArmbrustBoltCounterTool);
    m_boltCounter->SetMaxToolCount(BOLTS_PER_INNING);
    m_boltCounter->SetVisible(false);
    AddHudElement(m_boltCounter);
    m_scoreNumber = new HudNumber(0);
    AddHudElement(m_scoreNumber);
}

void ArmbrustschiessenMiniGame::LoadAnimations()
{
    ActionMiniGame::LoadAnimations();
    LoadPlayerAnimations(*this, kArmbrustPlayerClips, kArmbrustPlayerClipList, std::size(kArmbrustPlayerClipList));
    // Covers both sides, index 0 and 1; a side without a player is skipped, and the other still
    // gets its arm clips.
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (const Player* player = GetPlayer(index))
            LoadCharacterClips(player->GetArms(), kArmbrustPlayerClips, kArmbrustArmsClipList,
                               std::size(kArmbrustArmsClipList));
    }
    LoadPlayerAnimations(*this, ANIMATION_FOLDER, kArmbrustGenericClipList, std::size(kArmbrustGenericClipList));
}

void ArmbrustschiessenMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    for (const char* name : {"shoot_crossbow", "hit_target", "bullseye"})
        GetSoundManager().RegisterSound(kArmbrustSoundFolder, name);
}

// Gives back what the loading methods took, testing each resource first, so it also works after a
// partial load. Managers are fetched afresh because one may be absent; then its resources are
// merely dropped from the members.
void ArmbrustschiessenMiniGame::Unload()
{
    // The bolt model goes before the casts, because its meshes take their materials from the
    // materials cast removed next.
    if (m_boltProps != nullptr)
        m_boltProps->Clear();
    m_boltProps.reset();
    if (CastManager* casts = CastManager::GetInstance())
    {
        for (Cast* cast : m_casts)
            casts->RemoveCast(cast);
    }
    m_casts.clear();
    if (m_decalShader != nullptr)
        m_decalShader->Release();
    m_decalShader = nullptr;
    if (m_decalMaterial != nullptr)
        m_decalMaterial->Release();
    m_decalMaterial = nullptr;
    TextureManager* textures = TextureManager::GetInstance();
    for (TextureBase<TextureImpl>* texture : m_holeTextures)
    {
        if (textures != nullptr && texture != nullptr)
            textures->UnloadTexture(texture);
    }
    m_holeTextures.clear();
    m_firstPersonCrossbow.reset();
    m_thirdPersonCrossbow.reset();
    // The helper receives the member's address rather than its value, unlike the Release calls
    // above.
    if (m_decalDeclaration != nullptr)
        ReleaseVertexDeclaration(&m_decalDeclaration);
    if (textures != nullptr && m_frameTexture != nullptr)
        textures->UnloadTexture(m_frameTexture);
    m_frameTexture = nullptr;
    // -1 is the "no bone" value, so an index cached from a destroyed model is not applied to the
    // next one.
    m_firstPersonBone = -1;
    m_thirdPersonBone = -1;
}

void ArmbrustschiessenMiniGame::UpdateScene()
{
    MiniGame::UpdateScene();
    // Handed over at each scene update rather than once at loading, so changed cursor settings
    // take effect while the game runs.
    TurnShooting::HandOverCursorDynamics(GetMiniGameHost().GetPlatform(), m_settings->cursorAcceleration, m_settings->cursorDeceleration,
                                         m_settings->maxCursorSpeed);
}

void ArmbrustschiessenMiniGame::OnSceneChanged(const String& sceneName)
{
    // Only entering the first-person scene sets this field of view; this method does not touch it
    // for other scenes. A setting of 45 degrees reaches the camera as about 0.785 radians.
    if (sceneName == String(TurnShooting::FIRST_PERSON_SCENE) && m_camera != nullptr)
        m_camera->SetFieldOfView(m_settings->firstPersonFieldOfView * kArmbrustRadiansPerDegree);
    // Runs on every scene change, whichever scene was entered, since the close-up camera is placed
    // from the target scene and not from the current one.
    TurnShooting::PlaceCamera(m_closeUpCamera, GetScene(TurnShooting::TARGET_SCENE));
}

void ArmbrustschiessenMiniGame::GameUpdate(float dt)
{
    // The factor stretches time and not the sway's strength: with a factor of 2, a frame of 0.016
    // s moves the clock by 0.032. Clock and kickback advance before UpdateAim, which reads both;
    // after it, the aim would lag a frame behind.
    m_swayClock += m_settings->swaySpeedFactor * dt;
    m_kickbackPhase = ArmbrustschiessenShooting::AdvanceKickback(m_kickbackPhase, dt, m_settings->kickbackSpeed);
    UpdateAim(dt);
    // The aim is computed in every scene, but its transform is copied to the camera only in first
    // person, so other scenes keep their own view. It has to follow UpdateAim to show this frame's
    // aim.
    if (GetCurrentSceneName() == String(TurnShooting::FIRST_PERSON_SCENE) && m_camera != nullptr)
        m_camera->SetTransform(m_aimController.GetTransform());
    // The crossbow follows the inning's shooter, which is a separate member from the current
    // player whose pointer steers the aim. Its transform is copied before Update, so the pose is
    // advanced at the new place.
    const Player* shooter = GetPlayer(m_inningShooter);
    if (m_thirdPersonCrossbow != nullptr && shooter != nullptr && shooter->GetCharacter() != nullptr)
        m_thirdPersonCrossbow->GetTransform() = shooter->GetCharacter()->GetTransform();
    // Both crossbows are advanced whichever one is in view, so their clips keep running across a
    // scene change.
    for (Character* crossbow : {m_firstPersonCrossbow.get(), m_thirdPersonCrossbow.get()})
    {
        if (crossbow != nullptr)
            crossbow->Update(dt);
    }
    m_settings->EditorRefresh();
}

void ArmbrustschiessenMiniGame::UpdateAim(float dt)
{
    const Player* current = CurrentPlayer();
    // With no current player the previous aim point, eye and look-at stay as they were.
    if (current == nullptr)
        return;
    // Without an input controller the cursor stays at (0, 0) and the aim is still computed, so
    // sway and kickback continue to act.
    Vector2 cursor(0.0f, 0.0f);
    if (InputController* input = InputController::GetInstance())
    {
        const auto controller = static_cast<std::int32_t>(current->GetController());
        cursor = Vector2(input->GetValue(ACTION_POINTER_X, controller, 0), input->GetValue(ACTION_POINTER_Y, controller, 0));
    }
    // The order matters: the eye is derived from the aim point, and the controller needs both
    // before its Update, whose transform GameUpdate then reads. The first-person scene must exist
    // here even while another one is shown.
    m_aimPoint = ArmbrustschiessenShooting::AimPoint(*m_settings, cursor, GetSway(), GetKickback());
    const Vector3 camera = GetScene(TurnShooting::FIRST_PERSON_SCENE)->GetCameraPosition(false);
    m_eyePosition = ArmbrustschiessenShooting::EyePosition(camera, m_aimPoint, m_settings->cameraDistance);
    m_aimController.SetEye(m_eyePosition);
    m_aimController.SetTarget(m_aimPoint);
    m_aimController.Update(dt);
}

// Refreshes only the matrices of the view in use; those of the other view keep their last values
// until the scene changes.
void ArmbrustschiessenMiniGame::WeaponUpdate(float /*dt*/)
{
    if (GetCurrentSceneName() == String(TurnShooting::FIRST_PERSON_SCENE))
        UpdateWeaponFirstPerson();
    else
        UpdateWeaponThirdPerson();
}

void ArmbrustschiessenMiniGame::UpdateWeaponFirstPerson()
{
    const Vector3 camera = GetScene(TurnShooting::FIRST_PERSON_SCENE)->GetCameraPosition(false);
    // The kickback is scaled by the weapon's own factor here, whereas UpdateAim passes it unscaled
    // beside the settings, so weapon and aim can recoil by different amounts. The bolt's matrix
    // builds on the weapon's, which must therefore be computed first.
    m_firstPersonWeapon = ArmbrustschiessenShooting::FirstPersonWeaponMatrix(
        camera, GetKickback() * m_settings->kickbackFactorWeapon);
    m_firstPersonBolt = ArmbrustschiessenShooting::FirstPersonBoltMatrix(
        m_firstPersonWeapon, BoneOneMatrix(m_firstPersonCrossbow.get(), m_firstPersonBone));
}

void ArmbrustschiessenMiniGame::UpdateWeaponThirdPerson()
{
    const Player* shooter = GetPlayer(m_inningShooter);
    // With no shooter or no character, a default matrix stands in, so the bolt's matrix is still
    // written.
    const Matrix4 character = shooter != nullptr && shooter->GetCharacter() != nullptr
                                  ? shooter->GetCharacter()->GetTransform().GetMatrix()
                                  : Matrix4();
    m_thirdPersonBolt = ArmbrustschiessenShooting::ThirdPersonBoltMatrix(
        character, BoneOneMatrix(m_thirdPersonCrossbow.get(), m_thirdPersonBone));
}

std::int32_t ArmbrustschiessenMiniGame::FindBoltBone(const Character* crossbow)
{
    MeshGroupAnimator* animator = crossbow != nullptr ? crossbow->GetAnimator() : nullptr;
    // Bone indices start at 0, so index 1 needs at least two bones: a count of 1 gives -1, a count
    // of 2 gives 1. A null crossbow or one without an animator also gives -1.
    if (animator == nullptr || animator->GetSampler().GetModel().GetBoneCount() <= BOLT_BONE)
        return -1;
    return BOLT_BONE;
}

// A crossbow model without the bolt's bone (a damaged or replaced file) must not have its pose read past
// its last bone; the bolt then lies at the model's origin, which keeps the game playable, and the message,
// given once per game, tells the model's author what is missing.
Matrix4 ArmbrustschiessenMiniGame::BoneOneMatrix(Character* crossbow, std::int32_t bone) const
{
    // The message gets BOLT_BONE instead of the bone argument, which is -1 in that very case and
    // would tell the reader nothing. m_bones is mutable so that this const method can remember
    // having given the message.
    return m_bones.Matrix(crossbow, bone,
                          "ArmbrustschiessenMiniGame: a crossbow has no bone %d; its bolt lies at the model's origin\n",
                          BOLT_BONE);
}
