#pragma once

#include "foundation/math/Vector3.h"
#include "world/objects/GameComponent.h"

#include <memory>

class AxisAlignedBox;
class BlobShadow;
class BlobShadowData;
class Transform;
class RenderComponent;
class TransformationComponent;

// A prop's blob shadow: a soft square on the floor at the height of the object's origin, moved towards
// the centre of the mesh's box by the stickiness (0: under the origin, 1: under the turned box centre)
// and as wide as the box's diagonal across x and z. Load needs a render component whose mesh loaded;
// until Load succeeds the component neither updates nor draws.
//
// Settings: "Stickiness" (0.5), "Use Animation For Spread" (false: the width of the loaded box;
// true: of the current, animated box each frame), "IgnoresRotation" (false), then the shadow data's
// "Shadow Offset", "Shadow Scale" and "Intensity".
class BlobShadowComponent : public RenderableComponent
{
public:
    OBJECT_CLASS_NAME(BlobShadowComponent)

    static constexpr float DEFAULT_STICKINESS = 0.5f;

    // Looks up the owner's render component and transformation.
    explicit BlobShadowComponent(GameObject* owner);
    ~BlobShadowComponent() override;

    // Creates the shadow data "Shadow" (with the common blob texture) and the shadow, and takes the
    // spread from the mesh's box. False (logged) without a loaded mesh.
    bool Load();
    bool IsLoaded() const { return m_shadow != nullptr; }

    void Serialize(Serializer& serializer) override;
    // Places the shadow under the object (see above) and updates it.
    void Update(float dt) override;
    // When loaded and visible: queues the shadow.
    void Render() override;
    // When loaded and visible: draws the shadow at once with its data's shader and material.
    void RenderImmediate() override;

    float GetStickiness() const { return m_stickiness; }
    void SetStickiness(float stickiness) { m_stickiness = stickiness; }
    bool IgnoresRotation() const { return m_ignoresRotation; }
    void SetIgnoresRotation(bool ignores) { m_ignoresRotation = ignores; }
    bool UsesAnimationForSpread() const { return m_useAnimationForSpread; }
    void SetUseAnimationForSpread(bool use) { m_useAnimationForSpread = use; }
    const Vector3& GetSpread() const { return m_spread; }
    // (s, s, s) with s the length of the box's diagonal across x and z.
    static Vector3 SpreadOf(const AxisAlignedBox& box);
    // Where a shadow of the spread lies under an owner at origin whose mesh has the box (see above);
    // characters place theirs the same way.
    static Transform Place(const Transform& origin, const AxisAlignedBox& box, float stickiness, bool ignoresRotation,
                           const Vector3& spread);
    // Null until loaded.
    BlobShadow* GetShadow() const { return m_shadow.get(); }
    BlobShadowData* GetShadowData() const { return m_shadowData.get(); }

private:
    RenderComponent* m_renderComponent;
    TransformationComponent* m_transformation;
    // The data outlives the shadow drawn with it.
    std::unique_ptr<BlobShadowData> m_shadowData;
    std::unique_ptr<BlobShadow> m_shadow;
    float m_stickiness = DEFAULT_STICKINESS;
    bool m_ignoresRotation = false;
    Vector3 m_spread{1.0f, 1.0f, 1.0f};
    bool m_useAnimationForSpread = false;
};
