#pragma once

#include "foundation/math/Transform.h"
#include "scene/renderables/ManualLink.h"

class BlobShadowData;

// A soft shadow on the floor under one object: a textured square in the horizontal plane that follows
// its owner's transform, drawn with the settings of its BlobShadowData in the "Shadow Group". The owner
// copies its transform in each frame, then updates and queues the shadow:
//
//   shadow.SetTransform(character.GetTransform());
//   shadow.Update(dt);
//   shadow.Render();   // inside the owner's render step
//
// It is queued with the view and projection of queuing time, and never into a mirror's reflection.
// Destroying a shadow takes it out of the queues that still hold it. Main thread only.
class BlobShadow : public ManualLink
{
public:
    // The data is not owned and outlives the shadow.
    explicit BlobShadow(BlobShadowData* data);
    ~BlobShadow() override;

    void SetTransform(const Transform& ownerTransform) { m_ownerTransform = ownerTransform; }
    const Transform& GetTransform() const { return m_ownerTransform; }
    // Places the square under the owner; the time is not used.
    void Update(float dt);
    // Queues the shadow on the current render queue, unless a mirror is being rendered or the
    // intensity is 0 or below.
    void Render();
    // Draws the square with the queue's shader and material (the queue's callback).
    void Draw(Shader* shader, ShaderMaterial* material) override;

    const Transform& GetQuadTransform() const { return m_quadTransform; }

private:
    BlobShadowData* m_data;
    Transform m_ownerTransform;
    Transform m_quadTransform;
};
