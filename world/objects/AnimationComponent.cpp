#include "world/objects/AnimationComponent.h"

#include "animation/mirror/MirrorSetup.h"
#include "foundation/diagnostics/Log.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/MirrorSpecification.h"
#include "models/gr2/StateGraphData.h"
#include "models/gr2/StateGraphFile.h"
#include "models/meshes/MeshGroup.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/sampling/WorldPose.h"
#include "world/objects/GameObject.h"
#include "world/objects/RenderComponent.h"
#include "world/objects/StateGraphRequests.h"

namespace
{
// Holds one reference of a counted object for the scope.
template <typename Counted>
class LoadingReference
{
public:
    explicit LoadingReference(Counted* object) : m_object(object) {}
    ~LoadingReference()
    {
        if (m_object != nullptr)
            m_object->Release();
    }
    LoadingReference(const LoadingReference&) = delete;
    LoadingReference& operator=(const LoadingReference&) = delete;
    Counted* Get() const { return m_object; }

private:
    Counted* m_object;
};
} // namespace

AnimationComponent::AnimationComponent(GameObject* owner)
    : GameComponent(owner, kClassName), m_renderComponent(owner->GetComponent<RenderComponent>())
{
}

AnimationComponent::~AnimationComponent()
{
    if (m_mirror != nullptr)
        m_mirror->Release();
    m_meshBindings.Clear();
    m_sampler.reset();
    if (m_poseCache != nullptr)
        m_poseCache->Release();
    if (m_worldPose != nullptr)
        m_worldPose->Release();
}

bool AnimationComponent::Load(const String& graphPath, const String& skeletonPath, const String& fileFolder,
                              const String& setName)
{
    // A second load would replace the sampler and poses while the bindings of the first still point at
    // them, and leak the first's pose buffers: a loaded component keeps its animation.
    if (m_loaded)
    {
        Log("AnimationComponent::Load: an animation is loaded already, '%s' is not loaded\n", graphPath.GetCString());
        return false;
    }
    // The bindings are made on the render component's meshes: a prop without one, or whose mesh file did
    // not load, has no mesh group, and binding would go through a null pointer.
    if (m_renderComponent == nullptr || !m_renderComponent->IsLoaded())
    {
        Log("AnimationComponent::Load: '%s' needs a render component with a loaded mesh\n", graphPath.GetCString());
        return false;
    }
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    StateGraphFile* graphFile = manager.LoadStateGraphFile(graphPath);
    if (graphFile == nullptr)
        return false;
    const LoadingReference<StateGraphData> data(graphFile->CreateStateGraphData());
    graphFile->Release();

    const char* set = setName.IsEmpty() ? data.Get()->GetAnimationSetName(0) : setName.GetCString();
    if (set == nullptr || !data.Get()->BindAnimations({}, fileFolder.GetCString(), set))
    {
        // A graph without any animation set has no name to bind (a null name), and animations that a
        // graph names but that do not bind are a problem with the game's data; such problems reach
        // standard error even with logging off.
        LogDataProblem("AnimationComponent::Load: could not bind the animations of '%s'\n", graphPath.GetCString());
        return false;
    }
    const LoadingReference<Gr2File> skeleton(manager.LoadFile(skeletonPath));
    // A skeleton file without a model would be read past its end by GetModel(0).
    if (skeleton.Get() == nullptr || skeleton.Get()->GetModelCount() == 0)
    {
        Log("AnimationComponent::Load: the skeleton file '%s' has no model\n", skeletonPath.GetCString());
        return false;
    }
    const ModelData model = skeleton.Get()->GetModel(0);
    auto sampler = std::make_unique<StateGraphSampler>(*data.Get(), model, set);
    // Without an instance every later update and state request would run on nothing, so the load fails.
    if (sampler->GetInstance() == nullptr)
    {
        Log("AnimationComponent::Load: '%s' has no animation set '%s'\n", graphPath.GetCString(), set);
        return false;
    }
    m_sampler = std::move(sampler);
    m_worldPose = new WorldPose(model.GetBoneCount());
    m_poseCache = new PoseCache();
    // The group leaves out the file's entries that hold no mesh, so its meshes are counted apart from the
    // file's: each is bound with the mesh data it was built from.
    MeshGroup& group = *m_renderComponent->GetMeshGroup();
    std::uint32_t groupIndex = 0;
    for (std::int32_t m = 0; m < m_renderComponent->GetMeshDataCount() && groupIndex < group.GetMeshCount(); ++m)
    {
        const MeshData source = m_renderComponent->GetMeshData(m);
        if (!source.IsValid())
            continue;
        m_meshBindings.Add(new ModelMeshBinding(group.GetMesh(groupIndex++), source, model, nullptr));
    }
    m_mirror = new MirrorSpecification(model.Get(), anim::MirrorAxisX, &MirrorSpecification::StandardNameMapper);
    m_loaded = true;
    return true;
}

void AnimationComponent::Update(float dt)
{
    if (!m_loaded)
        return;
    m_sampler->Update(dt);
    m_sampler->Sample(*m_worldPose, *m_poseCache, m_mirrored ? m_mirror : nullptr);
    m_meshBindings.Deform(*m_worldPose);
    AxisAlignedBox bounds;
    m_meshBindings.GetBounds(m_worldPose, bounds);
    m_renderComponent->SetBoundingBox(bounds);
}

// The sampler is made by Load: before it (or after a failed load) the requests would go through null.
bool AnimationComponent::ChangeState(const String& state, const String& machinePath)
{
    return m_loaded && StateGraphRequests::ChangeState(*m_sampler, state, machinePath);
}

bool AnimationComponent::ForceState(const String& state, const String& machinePath)
{
    return m_loaded && StateGraphRequests::ForceState(*m_sampler, state, machinePath);
}

bool AnimationComponent::SetCurrentState(const String& state, const String& machinePath)
{
    return m_loaded && StateGraphRequests::SetCurrentState(*m_sampler, state, machinePath);
}

bool AnimationComponent::StartTransition(const String& transition, const String& machinePath)
{
    return m_loaded && StateGraphRequests::StartTransition(*m_sampler, transition, machinePath);
}

bool AnimationComponent::PlayTransition(const String& transition, const String& nodePath, const String& machinePath)
{
    return m_loaded && StateGraphRequests::PlayTransition(*m_sampler, transition, nodePath, machinePath);
}

bool AnimationComponent::SetStateParameterFloat(const String& nodePath, const String& parameter, float value)
{
    return m_loaded && StateGraphRequests::SetParameterFloat(*m_sampler, nodePath, parameter, value);
}

bool AnimationComponent::TriggerStateEvent(const String& nodePath, const String& event)
{
    return m_loaded && StateGraphRequests::TriggerEvent(*m_sampler, nodePath, event);
}

StateGraphMachine AnimationComponent::GetStateMachine() const
{
    return m_loaded ? m_sampler->GetStateMachine() : StateGraphMachine();
}
