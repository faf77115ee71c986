/*
 * Wraps a mesh and a state-graph animation in one game object and passes named requests on to
 * them. The base constructor makes both components; Tree and Axe then load their files into them,
 * and the tree adds a blob shadow. State and parameter requests go to the animation component,
 * except the forced transition, which works on the sampler directly. Code that reads the sampler
 * or the pose checks for null first, since a prop whose animation did not load has neither.
 */
#include "minigames/action/baeumefaellen/BaeumeFaellenProps.h"

#include "foundation/math/Transform.h"
#include "models/gr2/ModelData.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/sampling/WorldPose.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "world/objects/StateGraphRequests.h"
#include "world/objects/TransformationComponent.h"

// The transformation belongs to the base object, which is complete before this initialiser runs;
// the pointer is borrowed, unlike the two components owned here.
BaeumeFaellenProp::BaeumeFaellenProp() : m_transformation(&GetTransformation())
{
    SetName("BaeumeFaellenProp");
    m_render = std::make_unique<RenderComponent>(this);
    AddComponent(m_render.get());
    m_animation = std::make_unique<AnimationComponent>(this);
    AddComponent(m_animation.get());
}

BaeumeFaellenProp::~BaeumeFaellenProp() = default;

bool BaeumeFaellenProp::ChangeState(const String& state)
{
    return m_animation->ChangeState(state, String());
}

bool BaeumeFaellenProp::ForceState(const String& state)
{
    return m_animation->ForceState(state, String());
}

bool BaeumeFaellenProp::SetCurrentState(const String& state)
{
    return m_animation->SetCurrentState(state, String());
}

bool BaeumeFaellenProp::StartTransition(const String& transition)
{
    return m_animation->StartTransition(transition, String());
}

bool BaeumeFaellenProp::PlayTransition(const String& transition, const String& node, const String& ownerNode)
{
    // The component is given the owner node before the machine node, the reverse of this method's
    // order. All three arguments are strings, so a mix-up would still compile.
    return m_animation->PlayTransition(transition, ownerNode, node);
}

bool BaeumeFaellenProp::ForceTransition(const String& transition, const String& node)
{
    StateGraphSampler* sampler = m_animation->GetSampler();
    if (sampler == nullptr)
        return false;
    StateGraphMachine machine = sampler->GetStateMachine();
    // An empty node keeps the root machine. A path that leads to no machine is caught by the
    // validity test below.
    if (!node.IsEmpty())
        machine = machine.FindNode(node.GetCString()).AsMachine();
    // The validity test comes first so that an invalid machine is not asked for its current state.
    return machine.IsValid() && sampler->ForceTransition(transition.GetCString(), machine.GetCurrentState(), &machine);
}

bool BaeumeFaellenProp::SetStateParameterFloat(const String& node, const String& parameter, float value)
{
    return m_animation->SetStateParameterFloat(node, parameter, value);
}

void BaeumeFaellenProp::SetPosition(const Vector3& position)
{
    m_transformation->GetTransform().SetPosition(position);
}

void BaeumeFaellenProp::SetRotation(const Quaternion& rotation)
{
    m_transformation->GetTransform().SetRotation(rotation);
}

Transform& BaeumeFaellenProp::GetTransform()
{
    return m_transformation->GetTransform();
}

const Transform& BaeumeFaellenProp::GetTransform() const
{
    return m_transformation->GetTransform();
}

void BaeumeFaellenProp::SetVisible(bool visible)
{
    m_render->SetVisible(visible);
}

std::int32_t BaeumeFaellenProp::FindBoneIndex(const String& name) const
{
    const StateGraphSampler* sampler = m_animation->GetSampler();
    // The skeleton is reached through the sampler; without one the answer is the same -1 as for an
    // unknown bone.
    return sampler != nullptr ? sampler->GetModel().FindBoneIndex(name.GetCString()) : -1;
}

void BaeumeFaellenProp::GetBoneMatrix(std::int32_t index, Matrix4& out) const
{
    // A prop whose animation did not load (its files missing from the data) has no pose to read: reading
    // through it would crash, so the matrix is left as it is.
    if (const WorldPose* pose = m_animation->GetWorldPose())
        pose->GetBoneMatrix(index, out);
}

Tree::Tree(std::uint32_t variant) : m_shadow(this)
{
    SetName("Tree");
    AddComponent(&m_shadow);
    GetRenderComponent().LoadMesh(String::Format(MODEL, variant));
    GetAnimationComponent().Load(GRAPH, SKELETON, CLIPS_FOLDER, String());
    m_shadow.Load();
}

Tree::~Tree() = default;

Axe::Axe(bool male)
{
    SetName("Axe");
    GetRenderComponent().LoadMesh(MODEL);
    GetAnimationComponent().Load(GRAPH, SKELETON, CLIPS_FOLDER, male ? MALE_MACHINE : FEMALE_MACHINE);
}

Axe::~Axe() = default;
