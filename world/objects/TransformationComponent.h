#pragma once

#include "foundation/math/Transform.h"
#include "world/objects/GameComponent.h"

// Where a game object stands: position, rotation and scale (zero, identity and one at first). Every game
// object has one from its construction; the prop and its other components read and write the transform
// directly. It declares no settings and does nothing per frame.
class TransformationComponent : public GameComponent
{
public:
    OBJECT_CLASS_NAME(TransformationComponent)

    explicit TransformationComponent(GameObject* owner) : GameComponent(owner, kClassName) {}

    void Serialize(Serializer& /*serializer*/) override {}
    void Update(float /*dt*/) override {}

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

private:
    Transform m_transform;
};
