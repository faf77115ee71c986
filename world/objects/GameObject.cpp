/*
 * Keeps a prop's components by class name and passes updates, drawing, visibility and settings on
 * to them. The constructor adds the transformation before a derived prop's constructor body runs,
 * so components built later can look it up. Both containers hold plain pointers, and only the
 * transformation is deleted here.
 */
#include "world/objects/GameObject.h"

#include "data/serialization/Factory.h"
#include "data/serialization/Serializer.h"
#include "world/objects/TransformationComponent.h"

FACTORY_REGISTER(Object, GameObject);

GameObject::GameObject() : m_transformation(new TransformationComponent(this))
{
    AddComponent(m_transformation);
}

GameObject::~GameObject()
{
    // A derived prop's member components are already destroyed when this runs, so the containers
    // are only cleared and their pointers never followed.
    delete m_transformation;
    m_components.clear();
    m_renderables.clear();
}

void GameObject::AddComponent(GameComponent* component)
{
    m_components.emplace(component->GetClassName(), component);
    if (auto* renderable = dynamic_cast<RenderableComponent*>(component))
        m_renderables.push_back(renderable);
}

GameComponent* GameObject::GetComponent(const char* className) const
{
    const auto found = m_components.find(className);
    return found != m_components.end() ? found->second : nullptr;
}

void GameObject::Update(float dt)
{
    for (const auto& [name, component] : m_components)
        component->Update(dt);
}

void GameObject::Render()
{
    for (RenderableComponent* renderable : m_renderables)
        renderable->Render();
}

void GameObject::SetVisible(bool visible)
{
    for (RenderableComponent* renderable : m_renderables)
        renderable->SetVisible(visible);
}

void GameObject::Serialize(Serializer& serializer)
{
    for (const auto& [name, component] : m_components)
    {
        serializer.BeginSection(name.c_str());
        component->Serialize(serializer);
        serializer.EndSection();
    }
}
