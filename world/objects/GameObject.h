#pragma once

#include "data/serialization/Object.h"

#include <map>
#include <string>
#include <vector>

class GameComponent;
class RenderableComponent;
class TransformationComponent;

// A prop on the stage built from components. The object keeps at most one component per class, ordered
// by class name in ascending byte order, and updates them in that order ("AnimationComponent" before
// "BlobShadowComponent" before "RenderComponent" before "TransformationComponent"), so an animation
// refreshes the bounds before the shadow reads them whatever the order in which they were added; the
// components that draw render in the order they were added. Registered in the object family as
// "GameObject", so data sets can name plain game objects.
//
// Ownership: the object creates and deletes its TransformationComponent only. A derived prop creates
// its other components in its constructor (the RenderComponent first: the animation and the shadow look
// it up when constructed) and deletes them in its destructor.
//
//   class Card : public GameObject
//   {
//   public:
//       Card() : m_mesh(this) { SetName("Card"); AddComponent(&m_mesh); m_mesh.LoadMesh(path); }
//   private:
//       RenderComponent m_mesh;
//   };
class GameObject : public Object
{
public:
    OBJECT_CLASS_NAME(GameObject)

    GameObject();
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Keeps the component under its class name unless a component of that class is there already (the
    // first stays); a renderable component joins the list of renderables either way.
    void AddComponent(GameComponent* component);
    // The component kept under the class name, or null.
    GameComponent* GetComponent(const char* className) const;
    template <typename Component>
    Component* GetComponent() const
    {
        return static_cast<Component*>(GetComponent(Component::kClassName));
    }
    TransformationComponent& GetTransformation() const { return *m_transformation; }

    // Every component's Update, in class-name order.
    void Update(float dt);
    // Every renderable's Render, in the order of addition.
    void Render();
    // Shows or hides every renderable; hidden ones still update.
    void SetVisible(bool visible);
    // One section per component, named by its class name, in class-name order.
    void Serialize(Serializer& serializer) override;

    std::size_t GetComponentCount() const { return m_components.size(); }

private:
    // std::string orders by unsigned bytes.
    std::map<std::string, GameComponent*> m_components;
    std::vector<RenderableComponent*> m_renderables;
    TransformationComponent* m_transformation;
};
