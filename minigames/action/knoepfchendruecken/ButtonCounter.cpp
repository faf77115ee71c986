/*
 * Builds a prop game object from a mesh and an animation component and passes the game's requests
 * on to the animation. The constructor loads both, so the remaining methods are thin forwards:
 * state, transition, parameter and event calls go to the animation and return its result, while
 * placement goes to the object's own transformation component.
 */
#include "minigames/action/knoepfchendruecken/ButtonCounter.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "world/objects/AnimationComponent.h"
#include "world/objects/RenderComponent.h"
#include "world/objects/TransformationComponent.h"

ButtonCounter::ButtonCounter() : m_transformationComponent(GetComponent<TransformationComponent>())
{
    SetName("ButtonCounter");
    // The mesh first: the animation binds to it when made.
    m_mesh = std::make_unique<RenderComponent>(this);
    AddComponent(m_mesh.get());
    m_mesh->LoadMesh(MESH);
    m_animation = std::make_unique<AnimationComponent>(this);
    AddComponent(m_animation.get());
    m_animation->SetMirrored(false);
    m_animation->Load(GRAPH, SKELETON, CLIPS_FOLDER, "");
}

ButtonCounter::~ButtonCounter()
{
    // Members die in reverse order of declaration, which would take the mesh first. These explicit
    // resets let the animation go while the mesh it binds to still exists.
    m_animation.reset();
    m_mesh.reset();
}

bool ButtonCounter::StartTransition(const String& transition)
{
    return m_animation->StartTransition(transition, String());
}

bool ButtonCounter::SetStateParameter(const String& node, const String& parameter, float value)
{
    return m_animation->SetStateParameterFloat(node, parameter, value);
}

bool ButtonCounter::FireButtonEvent(const String& event)
{
    return m_animation->TriggerStateEvent(BUTTON_NODE, event);
}

void ButtonCounter::SetTransform(const Matrix4& matrix)
{
    m_transformationComponent->GetTransform().SetFromMatrix(matrix);
}

bool ButtonCounter::ChangeState(const String& state)
{
    return m_animation->ChangeState(state, String());
}

bool ButtonCounter::ForceState(const String& state)
{
    return m_animation->ForceState(state, String());
}

bool ButtonCounter::SetCurrentTransition(const String& transition, const String& node)
{
    return m_animation->PlayTransition(transition, node, String());
}
