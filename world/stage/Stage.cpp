/*
 * Keeps one current stage and loads, updates and unloads its content. Switching either reloads
 * just the parts whose names changed or destroys the old stage and loads a new one before
 * returning. Loading fills casts from files named after the stage, and the load state tells the
 * update and the unload whether that content may be used. Casts that go with the whole stage are
 * listed in m_ownedCasts and removed together; the environment and the materials of the additional
 * model and sky dome have pointers of their own, since they are replaced separately.
 */
#include "world/stage/Stage.h"

#include "audio/engine/SoundSettings.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/UnboundedWait.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "scene/cameras/CameraManager.h"
#include "scene/effects/FxManager.h"
#include "scene/lights/LightManager.h"
#include "scene/materials/MaterialLoader.h"
#include "scene/materials/MaterialRegistry.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderQueue.h"
#include "world/stage/Audience.h"

#include <algorithm>

namespace
{
Stage* g_currentStage = nullptr;

constexpr std::int32_t kStageDataCast = 0;
constexpr std::int32_t kStageStaticCast = 1;
// Members the stage owns itself, not the cast.
constexpr std::int32_t kStageExternalMember = 1;
constexpr const char* kReflectionVariantNames[Stage::REFLECTION_VARIANTS] = {"Reflection1", "Reflection2",
                                                                              "Reflection3"};

// The render queues' per-frame step and the release of the shader-material bindings nothing references
// any more (why not every binding, see PurgeUnusedShaderMaterialBindings).
void RunRenderQueueStepAndPurge()
{
    RenderQueue::ResetAll();
    PurgeUnusedShaderMaterialBindings();
}

void NotifyMaterialListeners()
{
    MaterialRegistry::GetInstance()->NotifyAll();
}

void SetLightNotification(bool on)
{
    LightManager::GetInstance()->SetNotifyOnChange(on);
}

// Takes the pointer by reference and clears it, so a second call with the same member does
// nothing.
void RemoveCastIfAny(Cast*& cast)
{
    if (cast != nullptr)
        CastManager::GetInstance()->RemoveCast(cast);
    cast = nullptr;
}
} // namespace

Stage* Stage::GetCurrent()
{
    return g_currentStage;
}

Stage* Stage::SwitchTo(const String& stageName, const String& additionalModel, const String& skyDomeModel,
                       const String& effectsName)
{
    // With the stage name unchanged, each part is compared by itself: a call that differs only in
    // the sky dome runs LoadSkyDome and leaves the other content loaded.
    if (g_currentStage != nullptr && g_currentStage->m_stageName == stageName)
    {
        Stage& stage = *g_currentStage;
        if (stage.m_additionalModel != additionalModel)
            stage.LoadAdditionalModel(additionalModel);
        if (stage.m_skyDomeModel != skyDomeModel)
            stage.LoadSkyDome(skyDomeModel);
        if (stage.m_effectsName != effectsName)
            stage.LoadEffects(effectsName);
        RunRenderQueueStepAndPurge();
        return &stage;
    }
    // The old stage has to go first: both stages use the same cast paths, such as "Stage/Lights",
    // and GetOrCreateCast could hand the new one a cast of the old.
    DestroyGlobal();
    RunRenderQueueStepAndPurge();
    g_currentStage = new Stage(stageName, additionalModel, skyDomeModel, effectsName);
    g_currentStage->StartLoading(false);
    return g_currentStage;
}

void Stage::DestroyGlobal()
{
    if (g_currentStage == nullptr)
        return;
    // The destructor does no unloading of its own, so the casts must be taken down before the
    // delete.
    g_currentStage->WaitAndUnload();
    delete g_currentStage;
    g_currentStage = nullptr;
}

// Only stores names and builds paths; StartLoading does the loading. For a stage named "X" the
// folder is ENVIRONMENT_BASE/X and the base path ENVIRONMENT_BASE/X/X, to which endings such as
// ".Lights.xml" are added. The base path is built from m_folder, so m_folder must stay declared
// before it in the class.
Stage::Stage(const String& stageName, const String& additionalModel, const String& skyDomeModel,
             const String& effectsName)
    : m_stageName(stageName), m_additionalModel(additionalModel), m_skyDomeModel(skyDomeModel),
      m_effectsName(effectsName), m_folder(String(ENVIRONMENT_BASE) + "/" + stageName),
      m_basePath(m_folder + "/" + stageName)
{
    SetName(OBJECT_NAME);
}

Stage::~Stage() = default;

void Stage::StartLoading(bool async)
{
    // Set before the load is handed over: set afterwards, it could overwrite the READY of a load
    // that had already finished.
    m_loadState = LOADING;
    if (async)
        m_loader.Call(AsyncCall(this, &Stage::LoadOnLoader), nullptr);
    else
        Load();
}

void Stage::LoadOnLoader(void* /*argument*/)
{
    Load();
}

void Stage::Load()
{
    m_stageCast = CastManager::GetInstance()->GetOrCreateCast("Stage", kStageStaticCast);
    m_stageCast->CreateMember(this, kStageExternalMember);
    LoadContent();
    // Comes last, because Update starts using the content, the audience included, as soon as it
    // sees READY.
    m_loadState = READY;
}

// Sets the file and member type before LoadCast, which is given nothing but the path. The caller
// has to record the returned cast, or the unload will not find it.
Cast* Stage::LoadCastFile(const String& path, std::int32_t type, const String& file, const char* memberType)
{
    CastManager& casts = *CastManager::GetInstance();
    Cast* cast = casts.GetOrCreateCast(path, type);
    cast->SetFileName(file);
    cast->SetMemberType(memberType);
    casts.LoadCast(path);
    return cast;
}

Cast* Stage::LoadModels(PropList& props, const String& file, Cast* materials, const String& textureFolder)
{
    // The guid is read while the cast surely exists. After the load the pointer may be stale, so
    // the cast is looked up by guid instead, and null tells the caller that it is gone.
    const Guid guid = materials->GetGuid();
    {
        // The inner block ends the material loader's life before the lookup below, so the lookup
        // sees the casts as the loader leaves them.
        const MaterialLoader loader(materials, textureFolder);
        props.Load(file);
    }
    return CastManager::GetInstance()->FindCastByGuid(guid);
}

void Stage::LoadContent()
{
    CastManager& casts = *CastManager::GetInstance();
    const String& b = m_basePath;

    // Change notification stays off while the lights load; the material listeners are told once
    // afterwards, before it is turned on again.
    SetLightNotification(false);
    Cast* lights = casts.GetOrCreateCast("Stage/Lights", kStageDataCast);
    lights->SetFileName(b + ".Lights.xml");
    lights->SetMemberType("PointLight;DirectionalLight;AmbientLight");
    m_ownedCasts.push_back(lights);
    casts.GetOrCreateCast("Stage/Lights/LightingSetups", kStageDataCast)->SetMemberType("LightingSetup");
    casts.LoadCast("Stage/Lights");
    NotifyMaterialListeners();
    SetLightNotification(true);

    m_ownedCasts.push_back(LoadCastFile("Stage/Reflections", kStageDataCast, b + ".Reflections.xml", "MirrorMapper"));
    LoadEffects(m_effectsName);

    m_soundCast = casts.GetOrCreateCast("Stage/Sound", kStageStaticCast);
    m_soundCast->SetFileName(b + ".Sound.xml");
    // The settings object joins its cast before the cast's file is loaded, as the audience does
    // below. The stage creates both and deletes both in Unload.
    m_soundSettings = new SoundSettings();
    m_soundSettings->SetName(SOUND_SETTINGS_NAME);
    m_soundCast->CreateMember(m_soundSettings, kStageExternalMember);
    m_ownedCasts.push_back(m_soundCast);
    casts.LoadCast("Stage/Sound");

    m_audienceCast = casts.GetOrCreateCast("Stage/Audience", kStageStaticCast);
    m_audienceCast->SetFileName(b + ".Audience.xml");
    m_audience = new Audience();
    m_audienceCast->CreateMember(m_audience, kStageExternalMember);
    m_ownedCasts.push_back(m_audienceCast);
    casts.LoadCast("Stage/Audience");

    // A materials cast joins the owned casts only once its models have loaded and only if it still
    // exists: the material loader removes a cast that no mesh took a material from, and listing that
    // cast would have the unload remove it a second time through a pointer to freed memory.
    Cast* materials = LoadCastFile("Stage/Materials", kStageStaticCast, b + ".Materials.xml", "Material");
    if (Cast* kept = LoadModels(m_stageModels, b + ".gr2", materials, m_folder + "/Textures"))
        m_ownedCasts.push_back(kept);

    m_hasReflectionVariants = m_stageName == String(MAIN_STAGE);
    if (m_hasReflectionVariants)
    {
        for (std::int32_t v = 0; v < REFLECTION_VARIANTS; ++v)
        {
            const String variant = kReflectionVariantNames[v];
            const String variantBase = m_folder + "/Reflection/" + variant;
            // For "Reflection2" the cast is "Stage/Reflection2Materials" and the models come from
            // Reflection/Reflection2.gr2 in the stage's folder, while the textures are shared with
            // the main model.
            Cast* variantMaterials = LoadCastFile(String("Stage/") + variant + "Materials", kStageStaticCast,
                                                  variantBase + ".Materials.xml", "Material");
            const String variantFile = variantBase + ".gr2";
            if (Cast* kept = LoadModels(m_reflectionModels[v], variantFile, variantMaterials, m_folder + "/Textures"))
                m_ownedCasts.push_back(kept);
        }
    }
    LoadAdditionalModel(m_additionalModel);
    LoadSkyDome(m_skyDomeModel);
}

// Replaces the environment along with the model: a named model brings its own environment file,
// and an empty name falls back to the stage's. Both use the path "Stage/Environment", so the old
// cast is removed before the new one is loaded. The models are cleared ahead of their materials.
void Stage::LoadAdditionalModel(const String& name)
{
    m_additionalModel = name;
    m_additionalModels.Clear();
    RemoveCastIfAny(m_additionalMaterialsCast);
    RemoveCastIfAny(m_environmentCast);
    if (name.IsEmpty())
    {
        m_environmentCast =
            LoadCastFile("Stage/Environment", kStageDataCast, m_basePath + ".Environment.xml", "StageEnvironment");
        return;
    }
    const String a = m_folder + "/" + name;
    m_environmentCast = LoadCastFile("Stage/Environment", kStageDataCast, a + ".Environment.xml", "StageEnvironment");
    Cast* materials =
        LoadCastFile(String("Stage/") + name + "Materials", kStageStaticCast, a + ".Materials.xml", "Material");
    // May be null when the loader has removed the materials cast; RemoveCastIfAny accepts that on
    // the next change or unload.
    m_additionalMaterialsCast = LoadModels(m_additionalModels, a + ".gr2", materials, m_folder + "/Textures");
}

// Sky domes come from the common folder, textures included, not from the stage's. An empty name
// just takes the present dome away.
void Stage::LoadSkyDome(const String& name)
{
    m_skyDomeModel = name;
    m_skyDomeModels.Clear();
    RemoveCastIfAny(m_skyDomeMaterialsCast);
    if (name.IsEmpty())
        return;
    const String p = String(COMMON_FOLDER) + "/" + name;
    Cast* materials =
        LoadCastFile(String("Stage/") + name + "Materials", kStageStaticCast, p + ".Materials.xml", "Material");
    m_skyDomeMaterialsCast = LoadModels(m_skyDomeModels, p + ".gr2", materials, String(COMMON_FOLDER) + "/Textures");
}

void Stage::LoadEffects(const String& name)
{
    // The effects cast is also listed in m_ownedCasts, so it leaves through RemoveOwnedCast; a
    // stale entry there would be removed again by the unload.
    if (m_effectsCast != nullptr)
        RemoveOwnedCast(m_effectsCast);
    m_effectsName = name;
    // Without a name the stage's own effects file is used, otherwise the named one in the common
    // folder.
    const String base = name.IsEmpty() ? m_basePath : String(COMMON_FOLDER) + "/" + name;
    m_effectsCast = LoadCastFile("Stage/Fx", kStageDataCast, base + ".Fx.xml", "LightShaft");
    m_ownedCasts.push_back(m_effectsCast);
}

void Stage::RemoveOwnedCast(Cast* cast)
{
    m_ownedCasts.erase(std::remove(m_ownedCasts.begin(), m_ownedCasts.end(), cast), m_ownedCasts.end());
    if (cast == m_effectsCast)
        m_effectsCast = nullptr;
    CastManager::GetInstance()->RemoveCast(cast);
}

// Takes content down in order of use: models before the materials casts, then the sound settings
// and audience out of their casts, and then the casts themselves. The two objects must leave first
// because their casts are in m_ownedCasts.
void Stage::Unload()
{
    m_stageModels.Clear();
    m_additionalModels.Clear();
    m_skyDomeModels.Clear();
    for (PropList& variant : m_reflectionModels)
        variant.Clear();
    m_hasReflectionVariants = false;
    if (m_soundSettings != nullptr)
    {
        m_soundCast->RemoveMember(m_soundSettings);
        delete m_soundSettings;
        m_soundSettings = nullptr;
    }
    if (m_audience != nullptr)
    {
        m_audienceCast->RemoveMember(m_audience);
        delete m_audience;
        m_audience = nullptr;
    }
    SetLightNotification(false);
    CastManager& casts = *CastManager::GetInstance();
    for (Cast* cast : m_ownedCasts)
        casts.RemoveCast(cast);
    m_ownedCasts.clear();
    // These three pointed at casts from the list just removed, so they are cleared with it.
    m_effectsCast = nullptr;
    m_soundCast = nullptr;
    m_audienceCast = nullptr;
    NotifyMaterialListeners();
    SetLightNotification(true);
    RemoveCastIfAny(m_additionalMaterialsCast);
    RemoveCastIfAny(m_environmentCast);
    RemoveCastIfAny(m_skyDomeMaterialsCast);
    // The managers are released after the casts whose lights and effects they serve have been
    // removed.
    FxManager::ReleaseIfEmpty();
    LightManager::ReleaseInstance();
    CameraManager::ReleaseInstance();
}

void Stage::WaitAndUnload()
{
    // The load fills the casts and lists that the unload and the stage's deletion free, so this wait
    // never gives up. Like every wait of the program that outlasts the wait limit (BoundedWait.h), it
    // says so once on standard error: with the log silent, a stage load that hangs would otherwise
    // freeze the game without a word of what it waits for.
    UnboundedWait wait("Stage: the stage's loader");
    // Both conditions matter: Load sets READY while the loader is still inside the call, so the
    // state alone could let the deletion start before the call has returned.
    wait.Until([this] { return m_loader.IsIdle() && m_loadState.load() != LOADING; }, LOADER_POLL_MILLISECONDS);
    if (m_loadState.load() == READY)
    {
        m_loadState = UNLOADING;
        Unload();
        // The stage is an external member of this cast and is deleted by DestroyGlobal, so it
        // takes itself out before the cast is removed.
        m_stageCast->RemoveMember(this);
        CastManager::GetInstance()->RemoveCast(m_stageCast);
        m_stageCast = nullptr;
    }
    m_loadState = NOT_LOADED;
}

void Stage::Update(float dt)
{
    if (m_loadState.load() == LOADING)
    {
        // The call that finds the loader idle still returns, so the content gets its first update
        // on the next one.
        if (m_loader.IsIdle())
            m_loadState = READY;
        return;
    }
    if (m_loadState.load() != READY)
        return;
    // The light, camera and effects managers live only while a light, camera or effect does (the first
    // makes its manager, the last deletes it): a stage without any has no manager to update or draw, and
    // asking for the instance would make an empty one that nothing deletes again.
    if (LightManager* lights = LightManager::FindInstance())
        lights->Update(dt);
    if (CameraManager* cameras = CameraManager::FindInstance())
        cameras->Update(dt);
    if (FxManager* effects = FxManager::FindInstance())
        effects->Update(dt);
    // Needs no null test: the audience is created before Load sets READY, and WaitAndUnload leaves
    // READY before Unload deletes it.
    m_audience->Update(dt);
}

// For a loaded stage only: the load state is not consulted here, and Unload sets m_audience to
// null.
void Stage::PrepareAudience()
{
    m_audience->Prerender();
}

void Stage::CollectLights()
{
    // Only managers that exist, as in Update. The camera manager's Render is its per-camera collection
    // (each camera's hook is empty; it draws nothing).
    if (LightManager* lights = LightManager::FindInstance())
        lights->CollectLights();
    if (CameraManager* cameras = CameraManager::FindInstance())
        cameras->Render();
}

void Stage::RegisterTextWalls(TextureSampler* texture)
{
    static constexpr const char* kTextWalls[] = {"TEXTWALL_Main_Stairs", "TEXTWALL_Side_Cylinders",
                                                 "TEXTWALL_Reflection1_Stairs", "TEXTWALL_Reflection2_Stairs",
                                                 "TEXTWALL_Reflection3_Stairs"};
    for (const char* name : kTextWalls)
    {
        // A name without a registered material is passed over, so one list serves stages that lack
        // some of the walls. Materials registered after this call do not get the texture.
        if (ShaderMaterial* material = MaterialRegistry::GetInstance()->Find(name))
            material->SetTexture(texture, TEXT_WALL_SLOT);
    }
}
