#pragma once

#include "editor/components/EditorComponent.h"
#include "foundation/math/Vector3.h"

#include <cstdint>

class AxisAlignedBox;
class Frustum;
struct Ray3;

// A pick test of its own, for objects whose shape is neither a box nor a sphere.
class EditorIntersectionTest
{
public:
    virtual ~EditorIntersectionTest() = default;
    // True on a hit, with the distance from the ray's origin to the first hit point.
    virtual bool RayTest(const Ray3& ray, float& distance) = 0;
    // True unless the object lies wholly outside the volume.
    virtual bool VolumeTest(const Frustum& frustum) = 0;
};

// The shape by which the editor picks an object: a box or a sphere around the owner's EditorPosition3D
// (found by owner id through EditorComponentLookup), or a test of its own. A sphere's radius is the x of
// the extents; a box spans the extents times the owner's EditorScale3D either side of the position. A
// component the lookup does not find means no hit.
class EditorIntersectionFunctor : public EditorComponent
{
public:
    enum Kind : std::int32_t
    {
        KIND_BOX = 0,
        KIND_SPHERE = 1,
        KIND_CUSTOM = 2,
    };

    static constexpr EditorComponentClass kClass = EditorComponentClass::PickShape;
    using EditorComponent::EditorComponent;

    // A unit box.
    void Reset() override;
    virtual void SetKind(std::int32_t kind) { m_kind = kind; }
    std::int32_t GetKind() const { return m_kind; }
    // Makes the test (not owned) the shape.
    void SetCustomTest(EditorIntersectionTest* test);
    EditorIntersectionTest* GetCustomTest() const { return m_customTest; }
    void SetExtents(const Vector3& extents) { m_extents = extents; }
    const Vector3& GetExtents() const { return m_extents; }
    // Sphere: the x of the extents; box: the largest extent; a test of its own: 1.
    float GetBoundingRadius() const;

    // A hit sets the distance from the ray's origin to the first hit point; a miss leaves it.
    bool RayTest(const Ray3& ray, float& distance) const;
    // True unless the shape lies wholly outside the volume.
    bool VolumeTest(const Frustum& frustum) const;
    // The box around the shape: a box's own, a sphere's cube, and for a test of its own the cube of the
    // bounding radius around the owner's position. False, with the box left alone, when the owner's
    // components are not found.
    bool GetBounds(AxisAlignedBox& bounds) const;

private:
    std::int32_t m_kind = KIND_BOX;
    EditorIntersectionTest* m_customTest = nullptr;
    Vector3 m_extents{0.0f, 0.0f, 0.0f};
};
