#pragma once

#include "data/serialization/Object.h"

class GameObject;

// One part of a game object (a transformation, a rendered mesh, an animation, a blob shadow). Its object
// name is its bare class name ("RenderComponent"), which is also the key under which the owner keeps it
// and the name of its section in the owner's data. The owner is not owned. Main thread once built.
class GameComponent : public Object
{
public:
    GameComponent(GameObject* owner, const char* className) : Object(String(className)), m_owner(owner) {}

    // Declares the component's settings.
    void Serialize(Serializer& serializer) override = 0;
    // Per-frame work; dt in seconds.
    virtual void Update(float dt) = 0;

    GameObject* GetOwner() const { return m_owner; }

private:
    GameObject* m_owner;
};

// A component that draws: queued each frame (Render) or at once (RenderImmediate), neither while hidden.
class RenderableComponent : public GameComponent
{
public:
    using GameComponent::GameComponent;

    // Queues the component's drawing for the current frame.
    virtual void Render() = 0;
    // Draws at once, outside the render queue.
    virtual void RenderImmediate() = 0;

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

private:
    bool m_visible = true;
};
