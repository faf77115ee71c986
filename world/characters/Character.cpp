#include "world/characters/Character.h"

#include "animation/mirror/MirrorSetup.h"
#include "data/serialization/Serializer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/PathUtil.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/MirrorSpecification.h"
#include "models/gr2/StateGraphData.h"
#include "models/gr2/StateGraphFile.h"
#include "models/gr2/TrackMask.h"
#include "models/meshes/HeldReference.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshGroupInstance.h"
#include "models/sampling/AnimationControl.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/sampling/WorldPose.h"
#include "render/cameras/Camera.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/shaders/MatrixStack.h"
#include "scene/materials/MaterialLoader.h"
#include "scene/renderables/PropList.h"
#include "scene/shadows/BlobShadow.h"
#include "world/characters/CharacterData.h"
#include "world/characters/CharacterIds.h"
#include "world/characters/ChinWagData.h"
#include "world/objects/BlobShadowComponent.h"
#include "world/objects/StateGraphRequests.h"

namespace
{
// The model path's folder with "/" separators and a trailing "/".
String ModelFolderOf(const String& modelPath)
{
    String folder = PathUtil::NormalizeSeparators(modelPath, "/");
    const std::int32_t slash = folder.FindLastChar('/');
    return slash >= 0 ? folder.Left(static_cast<std::uint32_t>(slash + 1)) : String();
}

// The file name without folder and extension.
String ModelNameOf(const String& modelPath)
{
    String name = PathUtil::NormalizeSeparators(modelPath, "/");
    const std::int32_t slash = name.FindLastChar('/');
    if (slash >= 0)
        name = name.Mid(static_cast<std::uint32_t>(slash + 1));
    return PathUtil::RemoveExtension(name);
}

// A model file through the resource manager; null (released) when it is missing or does not load.
Gr2File* LoadModelFile(const String& path)
{
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    if (!manager.FileExists(path))
        return nullptr;
    Gr2File* file = manager.LoadFile(path);
    // A damaged file loads without its file info, and every name and mesh of it would be read through null.
    if (file != nullptr && file->fileInfo == nullptr)
        TakeOverReference(file, static_cast<Gr2File*>(nullptr));
    return file;
}

// LoadModelFile with the file's name prefixes stripped.
Gr2File* LoadStrippedFile(const String& path)
{
    Gr2File* file = LoadModelFile(path);
    if (file != nullptr)
        file->StripNamePrefixes();
    return file;
}
} // namespace

Character::Character(const String& id, const String& modelPath, const String& variation)
    : Object(ModelNameOf(modelPath)), m_id(id), m_modelPath(modelPath), m_variation(variation)
{
    if (IsContestantCharacter(id))
        m_gender = IsFemaleCharacter(id) ? "Female" : "Male";
    Load();
}

Character::~Character()
{
    Unload();
}

void Character::Load()
{
    // A second load over a loaded character would replace its queues, losing the animations and events
    // queued on them, and build a second animator over the first, whose meshes, draw calls and counted
    // references would never be released. Reloading goes through Unload first.
    if (m_loaded)
        return;
    m_animationQueue = std::make_unique<TimedQueue<String>>(
        TimedQueue<String>::Handler(this, &Character::OnQueuedAnimation));
    m_eventQueue = std::make_unique<TimedQueue<EventItem>>(TimedQueue<EventItem>::Handler(this, &Character::OnEvent));
    const String folder = ModelFolderOf(m_modelPath);

    m_characterData = CharacterData::Acquire(m_modelPath, m_variation);
    if (m_characterData == nullptr)
    {
        // Running out of memory is no problem with the game's data, so this goes to the log only.
        Log("Unable to instantiate CharacterData for '%s/%s'.", m_modelPath.GetCString(), m_variation.GetCString());
        return;
    }
    Cast* cast = m_characterData->LoadCast();
    m_holdsCast = true;
    if (cast == nullptr)
    {
        // A problem with the game's data: standard error as well as the log.
        LogDataProblem("Unable to load character cast for '%s/%s'.\n", m_modelPath.GetCString(), m_variation.GetCString());
        return;
    }
    m_shadow = std::make_unique<BlobShadow>(m_characterData->GetShadowData());
    m_chinWagData = m_characterData->GetChinWagData();

    const MaterialLoader materials(cast, folder + "Textures");
    m_loaded = LoadModel(folder);
}

bool Character::LoadModel(const String& folder)
{
    m_jawBone = -1;
    // Only a folder without a skeleton of its own takes the shared one: a folder skeleton that does not load
    // is damaged data, and the shared rig need not fit the folder's model.
    const String ownSkeleton = folder + "Skeleton.gr2";
    const String skeletonPath =
        Gr2ResourceManager::GetInstance()->FileExists(ownSkeleton) ? ownSkeleton : String(SHARED_SKELETON);
    Gr2File* skeleton = LoadStrippedFile(skeletonPath);
    // A skeleton file without a model would be read past its end by GetModel(0).
    if (skeleton == nullptr || skeleton->GetModelCount() == 0)
    {
        LogDataProblem("Character::Load: no skeleton for '%s': '%s' is missing or does not load\n", m_modelPath.GetCString(),
            skeletonPath.GetCString());
        TakeOverReference(skeleton, static_cast<Gr2File*>(nullptr));
        return false;
    }
    const ModelData model = skeleton->GetModel(0);
    skeleton->Release();
    m_jawBone = model.FindBoneIndex(JAW_BONE);
    m_mirror = new MirrorSpecification(model.Get(), anim::MirrorAxisX, &MirrorSpecification::StandardNameMapper);
    m_animator = new MeshGroupAnimator(model, nullptr, nullptr, nullptr);

    if (Gr2File* meshes = LoadStrippedFile(m_modelPath))
    {
        for (std::int32_t index = 0; index < meshes->GetMeshCount(); ++index)
            m_animator->AddMesh(meshes->GetMesh(index), nullptr);
        meshes->Release();
    }
    else
    {
        // A missing model file is a problem with the game's data, and such problems reach standard error
        // even with logging off: the player learns why the character shows only its shadow.
        LogDataProblem("Character::Load: no model file '%s'\n", m_modelPath.GetCString());
    }

    if (m_jawBone >= 0)
    {
        if (Gr2File* jaw = LoadModelFile(JAW_ANIMATION))
        {
            m_jawAnimation = jaw->GetAnimation(0);
            jaw->Release();
        }
        m_jawMask = new TrackMask(0.0f, model.GetBoneCount());
        m_jawMask->SetBoneWeight(m_jawBone, 1.0f);
        CreateJawControl();
    }
    m_meshGroupInstance = m_animator->GetMeshGroup()->CreateInstance();
    m_meshGroupInstance->AppendDrawCalls(m_drawCalls);
    return true;
}

void Character::CreateJawControl()
{
    if (m_jawAnimation.Get() == nullptr || m_jawMask == nullptr)
        return;
    m_jawControl = m_animator->GetSampler().AddControl(m_jawAnimation, m_jawMask, nullptr);
    m_jawControl->SetLoopCount(0);
    m_jawControl->SetWeight(0.0f);
    m_jawControl->SetSpeed(m_chinWagData->GetSpeed());
}

void Character::Unload()
{
    m_loaded = false;
    m_shadow.reset();
    m_registry.clear();
    m_animationList.clear();
    m_currentControl = nullptr;
    m_previousControl = nullptr;
    m_animationQueue.reset();
    m_eventQueue.reset();
    m_drawCalls.clear();
    m_meshGroupInstance.reset();
    // The state graph's instance was built on the animator's skeleton and still points at it, so it goes
    // while the animator holds that skeleton.
    ReleaseStateGraph();
    // The controls (the jaw's too) go with the animator's sampler.
    m_jawControl = nullptr;
    TakeOverReference(m_animator, static_cast<MeshGroupAnimator*>(nullptr));
    TakeOverReference(m_mirror, static_cast<MirrorSpecification*>(nullptr));
    // A character whose data could not be made, or one unloaded twice (Unload, then the destructor), holds none.
    if (m_characterData != nullptr)
    {
        if (m_holdsCast)
            m_characterData->ReleaseCast();
        m_characterData->Release();
        m_characterData = nullptr;
    }
    m_holdsCast = false;
    m_chinWagData = nullptr;
    m_jawAnimation = AnimationData();
    TakeOverReference(m_jawMask, static_cast<TrackMask*>(nullptr));
}

void Character::ReleaseStateGraph()
{
    m_stateGraphLoaded = false;
    TakeOverReference(m_poseCache, static_cast<PoseCache*>(nullptr));
    m_sampler.reset();
}

void Character::LoadStateGraph(const String& graphPath, const String& fileFolder, const String& setName)
{
    // The sampler is made on the animator's model, which a character whose load stopped early does not
    // have: it would be read through null.
    if (!m_loaded)
        return;
    m_animationSet = !setName.IsEmpty() && setName != "Base" ? setName : m_gender;
    StateGraphFile* file = Gr2ResourceManager::GetInstance()->LoadStateGraphFile(graphPath);
    if (file == nullptr)
        return;
    StateGraphData* data = file->CreateStateGraphData();
    file->Release();
    // A damaged graph file makes no graph data; there is nothing to bind.
    if (data == nullptr)
        return;
    // A graph without any set has no first name to fall back on; the set asked for is kept and binding fails.
    if (data->FindAnimationSet(m_animationSet.GetCString()) < 0 && data->GetAnimationSetName(0) != nullptr)
        m_animationSet = data->GetAnimationSetName(0);
    if (data->BindAnimations(StateGraphData::Loader(this, &Character::LoadReferencedFile), fileFolder.GetCString(),
                             m_animationSet.GetCString()))
    {
        auto sampler = std::make_unique<StateGraphSampler>(*data, m_animator->GetSampler().GetModel(),
                                                           m_animationSet.GetCString());
        // Binding only resolves the files; a graph without a state machine to run (or one whose set the
        // runtime refuses) gives a sampler without an instance, which would sample nothing and report
        // every frame. The character keeps no graph then, as when binding fails, and says so.
        if (sampler->GetInstance() != nullptr)
        {
            // The graph the character ran so far goes only now: a new one that does not load, bind or
            // run leaves it running.
            ReleaseStateGraph();
            m_sampler = std::move(sampler);
            m_poseCache = new PoseCache();
            m_stateGraphLoaded = true;
        }
        else
        {
            LogDataProblem("Character::LoadStateGraph: '%s' makes no running graph for the set '%s'\n",
                           graphPath.GetCString(), m_animationSet.GetCString());
        }
    }
    else
    {
        // Animations that a graph names but that do not bind are a problem with the game's data, and such
        // problems reach standard error even with logging off: the player learns why the character stands
        // still.
        LogDataProblem("Character::LoadStateGraph: the animations of '%s' do not bind\n", graphPath.GetCString());
    }
    data->Release();
}

Gr2File* Character::LoadReferencedFile(const char* fileName, const char* folder)
{
    String name = PathUtil::NormalizeSeparators(String(fileName != nullptr ? fileName : ""), "/");
    const std::int32_t slash = name.FindLastChar('/');
    if (slash >= 0)
        name = name.Mid(static_cast<std::uint32_t>(slash + 1));
    const String path = FindAnimationFile(String(folder != nullptr ? folder : ""), name);
    // Stripped like every file a character loads: the graph's file shares the resource manager's one
    // cached copy with LoadAnimations, which strips its names, so were it left unstripped here the names
    // the graph binds and the clips look up would depend on which of the two loaded the file first.
    return path.IsEmpty() ? nullptr : LoadStrippedFile(path);
}

bool Character::RequestStateChange(const String& state, const String& machinePath)
{
    return CanAskStateGraph() && StateGraphRequests::ChangeState(*m_sampler, state, machinePath);
}

bool Character::ForceState(const String& state, const String& machinePath)
{
    return CanAskStateGraph() && StateGraphRequests::ForceState(*m_sampler, state, machinePath);
}

bool Character::SetCurrentState(const String& state, const String& machinePath)
{
    return CanAskStateGraph() && StateGraphRequests::SetCurrentState(*m_sampler, state, machinePath);
}

bool Character::StartTransition(const String& transition, const String& machinePath)
{
    return CanAskStateGraph() && StateGraphRequests::StartTransition(*m_sampler, transition, machinePath);
}

bool Character::PlayTransition(const String& transition, const String& nodePath, const String& machinePath)
{
    return CanAskStateGraph() && StateGraphRequests::PlayTransition(*m_sampler, transition, nodePath, machinePath);
}

bool Character::HasStateParameter(const String& nodePath, const String& parameter) const
{
    return CanAskStateGraph() && StateGraphRequests::HasParameter(*m_sampler, nodePath, parameter);
}

bool Character::SetStateParameterFloat(const String& nodePath, const String& parameter, float value)
{
    return CanAskStateGraph() && StateGraphRequests::SetParameterFloat(*m_sampler, nodePath, parameter, value);
}

bool Character::TriggerStateEvent(const String& nodePath, const String& event)
{
    return CanAskStateGraph() && StateGraphRequests::TriggerEvent(*m_sampler, nodePath, event);
}

void Character::StartChinWag()
{
    if (m_loaded)
        SetTalking(m_chinWagData->GetIntensity());
}

void Character::StopChinWag()
{
    if (m_loaded)
        SetTalking(0.0f);
}

void Character::SetTalking(float intensity)
{
    if (HasStateParameter(CHIN_WAG_NODE, CHIN_WAG_PARAMETER))
        SetStateParameterFloat(CHIN_WAG_NODE, CHIN_WAG_PARAMETER, intensity);
    if (m_jawControl != nullptr)
        m_jawControl->SetWeight(intensity);
}

void Character::SetSpeechLabel(const String& label, float seconds)
{
    m_speechText = label;
    m_speechTime = seconds;
}

void Character::SetMood(std::int32_t mood)
{
    m_mood = mood;
}

void Character::Serialize(Serializer& serializer)
{
    String variation = m_variation;
    if (serializer.Serialize("Variation", variation))
        m_variation = variation;
}

void Character::Update(float dt)
{
    // A character waiting for its state graph stands still whole, its event queue with it: the events
    // are timed against the moves the graph will play, and a queue that ran on would fire them before
    // the moves they belong to have begun.
    if (!m_loaded || (m_stateGraphEnabled && !m_stateGraphLoaded))
        return;
    m_eventQueue->Update(dt);
    if (m_stateGraphEnabled)
        UpdateStateGraph(dt);
    else
        UpdateClips(dt);
    m_animator->GetBindings().Deform(*m_animator->GetWorldPose());
    m_animator->UpdateBoundingBox();
    UpdateShadow(dt);
    if (!m_speechText.IsEmpty())
    {
        m_speechTime -= dt;
        if (m_speechTime <= 0.0f)
            m_speechText = String();
    }
}

void Character::UpdateWorldPose()
{
    if (!m_loaded || (m_stateGraphEnabled && (!m_stateGraphLoaded || (m_jawBone < 0 && !m_updateCallback.IsBound()))))
        return;
    m_animator->GetSampler().ComputeWorldPose(*m_animator->GetLocalPose(), *m_animator->GetWorldPose());
    m_animator->GetBindings().Deform(*m_animator->GetWorldPose());
    m_animator->UpdateBoundingBox();
}

void Character::UpdateStateGraph(float dt)
{
    AnimationSampler& clips = m_animator->GetSampler();
    LocalPose& local = *m_animator->GetLocalPose();
    WorldPose& world = *m_animator->GetWorldPose();
    const MirrorSpecification* mirror = m_mirrored ? m_mirror : nullptr;
    if (m_jawBone < 0)
    {
        m_sampler->Update(dt);
        if (!m_updateCallback.IsBound())
        {
            m_sampler->Sample(world, *m_poseCache, mirror);
            return;
        }
        m_sampler->SampleLocal(local, *m_poseCache, mirror);
        m_updateCallback(*this, dt);
        clips.ComputeWorldPose(local, world);
        return;
    }
    // The talking jaw wins over the graph's jaw.
    clips.SetClock(clips.GetClock() + dt);
    clips.SampleLocalPose(local, true);
    Transform jaw;
    local.GetBoneTransform(m_jawBone, jaw);
    m_sampler->Update(dt);
    m_sampler->SampleLocal(local, *m_poseCache, mirror);
    if (m_updateCallback.IsBound())
        m_updateCallback(*this, dt);
    local.SetBoneTransform(m_jawBone, jaw);
    clips.ComputeWorldPose(local, world);
}

void Character::UpdateClips(float dt)
{
    m_animationQueue->Update(dt);
    if (m_previousControl != nullptr)
    {
        const float weight = m_previousControl->GetWeight() - dt / CROSS_FADE_SECONDS;
        if (weight <= 0.0f)
        {
            m_animator->GetSampler().RemoveControl(m_previousControl);
            m_currentControl->SetWeight(1.0f);
        }
        else
        {
            m_previousControl->SetWeight(weight);
            m_currentControl->SetWeight(1.0f - weight);
        }
    }
    AnimationSampler& clips = m_animator->GetSampler();
    clips.SetClock(clips.GetClock() + dt);
    if (!m_updateCallback.IsBound())
    {
        clips.Sample(*m_animator->GetLocalPose(), *m_animator->GetWorldPose());
        return;
    }
    clips.SampleLocalPose(*m_animator->GetLocalPose(), true);
    m_updateCallback(*this, dt);
    clips.ComputeWorldPose(*m_animator->GetLocalPose(), *m_animator->GetWorldPose());
}

void Character::UpdateShadow(float dt)
{
    const AxisAlignedBox& box = m_animator->GetMeshGroup()->GetBoundingBox();
    m_shadow->SetTransform(BlobShadowComponent::Place(m_transform, box, m_shadowStickiness, m_shadowIgnoresRotation,
                                                      BlobShadowComponent::SpreadOf(box)));
    m_shadow->Update(dt);
}

void Character::Draw(bool relative)
{
    if (!m_loaded || !m_visible)
        return;
    MatrixStack& stack = *MatrixStack::GetInstance();
    if (relative)
        stack.PushWorldCombined(m_transform.GetMatrix());
    else
        stack.PushWorld(m_transform.GetMatrix());
    m_shadow->Render();
    Camera& camera = *CameraStack::GetInstance()->GetCurrentView()->sceneCamera;
    PropList::QueueDrawCallsIfVisible(m_drawCalls, camera.GetFrustum(), m_animator->GetMeshGroup()->GetBoundingBox());
    stack.PopWorld();
}
