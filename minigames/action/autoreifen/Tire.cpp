/*
 * Builds a tire as a game object out of a mesh, a state-graph animation and a blob shadow, and
 * steers it through thin forwarding calls. State, transition, speed and stability requests go to
 * the animation component, whose result is returned unchanged, while placement goes straight to
 * the transform of a component the base object already holds. The constructor does all the
 * loading, and the other methods use the components without a null check.
 */
#include "minigames/action/autoreifen/Tire.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "world/objects/AnimationComponent.h"
#include "world/objects/BlobShadowComponent.h"
#include "world/objects/RenderComponent.h"
#include "world/objects/TransformationComponent.h"

Tire::Tire() : m_transformation(GetComponent<TransformationComponent>())
{
    SetName("Tire");
    // The mesh first: the animation and the shadow look it up when made.
    m_mesh = std::make_unique<RenderComponent>(this);
    AddComponent(m_mesh.get());
    m_animation = std::make_unique<AnimationComponent>(this);
    AddComponent(m_animation.get());
    m_shadow = std::make_unique<BlobShadowComponent>(this);
    AddComponent(m_shadow.get());
    m_mesh->LoadMesh(MESH);
    m_animation->Load(GRAPH, SKELETON, CLIPS_FOLDER, "");
    m_shadow->Load();
}

Tire::~Tire()
{
    // The order is spelled out because the members would otherwise be destroyed in reverse order
    // of declaration, mesh first, while the animation and the shadow that looked it up still
    // exist.
    m_animation.reset();
    m_shadow.reset();
    m_mesh.reset();
}

bool Tire::ChangeState(const String& state)
{
    return m_animation->ChangeState(state, String());
}

bool Tire::ForceState(const String& state)
{
    return m_animation->ForceState(state, String());
}

bool Tire::StartTransition(const String& transition)
{
    return m_animation->StartTransition(transition, String());
}

bool Tire::PlayTransition(const String& transition, const String& node)
{
    return m_animation->PlayTransition(transition, node, String());
}

bool Tire::SetSpeed(float value)
{
    return m_animation->SetStateParameterFloat(PARAMETERS_NODE, SPEED_PARAMETER, value);
}

bool Tire::SetStability(float value)
{
    return m_animation->SetStateParameterFloat(PARAMETERS_NODE, STABILITY_PARAMETER, value);
}

const AxisAlignedBox& Tire::GetBounds() const
{
    return m_mesh->GetBoundingBox();
}

const Vector3& Tire::GetPosition() const
{
    return m_transformation->GetTransform().GetPosition();
}

void Tire::SetPosition(const Vector3& position)
{
    m_transformation->GetTransform().SetPosition(position);
}

void Tire::SetRotation(const Quaternion& rotation)
{
    m_transformation->GetTransform().SetRotation(rotation);
}

void Tire::SetTransform(const Matrix4& matrix)
{
    m_transformation->GetTransform().SetFromMatrix(matrix);
}
