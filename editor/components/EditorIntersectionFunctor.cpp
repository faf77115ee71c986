#include "editor/components/EditorIntersectionFunctor.h"

#include "editor/components/EditorComponentLookup.h"
#include "editor/components/EditorValueComponents.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/BoxIntersection.h"
#include "foundation/math/Ray3.h"
#include "foundation/math/Sphere.h"
#include "foundation/math/SphereIntersection.h"
#include "render/cameras/Frustum.h"

#include <algorithm>

namespace
{
// The box around the owner's position, spanning extents x scale either side; false when the owner lacks
// a position or a scale.
bool FindOwnerBox(EditorObjectId owner, const Vector3& extents, Vector3& centre, Vector3& halfSize)
{
    EditorComponentLookup& lookup = EditorComponentLookup::Current();
    const EditorPosition3D* position = lookup.Find<EditorPosition3D>(owner);
    const EditorScale3D* scale = lookup.Find<EditorScale3D>(owner);
    if (position == nullptr || scale == nullptr)
        return false;
    centre = position->Get();
    halfSize = Vector3(extents.x * scale->Get().x, extents.y * scale->Get().y, extents.z * scale->Get().z);
    return true;
}
} // namespace

void EditorIntersectionFunctor::Reset()
{
    SetKind(KIND_BOX);
    m_extents = Vector3(1.0f, 1.0f, 1.0f);
}

void EditorIntersectionFunctor::SetCustomTest(EditorIntersectionTest* test)
{
    SetKind(KIND_CUSTOM);
    m_customTest = test;
}

float EditorIntersectionFunctor::GetBoundingRadius() const
{
    switch (m_kind)
    {
    case KIND_SPHERE:
        return m_extents.x;
    case KIND_BOX:
        return std::max({m_extents.x, m_extents.y, m_extents.z});
    default:
        return 1.0f;
    }
}

bool EditorIntersectionFunctor::RayTest(const Ray3& ray, float& distance) const
{
    // The kind can be set to custom without a custom test being given: that test would be called through
    // nothing, so it answers no hit.
    if (m_kind == KIND_CUSTOM)
        return m_customTest != nullptr && m_customTest->RayTest(ray, distance);
    if (m_kind == KIND_SPHERE)
    {
        // The game's lookup finds no components, and an owner may lack a position: the centre would be
        // read through a null pointer, so a sphere without one is missed, as a box is.
        const EditorPosition3D* centre = EditorComponentLookup::Current().Find<EditorPosition3D>(GetOwner());
        if (centre == nullptr)
            return false;
        RaySphereIntersection hit(ray, Sphere(centre->Get(), m_extents.x));
        if (!hit.Find() || hit.GetQuantity() == 0)
            return false;
        distance = (hit.GetPoint(0) - ray.origin).Length();
        return true;
    }
    Vector3 centre;
    Vector3 halfSize;
    if (!FindOwnerBox(GetOwner(), m_extents, centre, halfSize))
        return false;
    RayBoxIntersection hit(ray, OrientedBox(centre, Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ, halfSize.x,
                                            halfSize.y, halfSize.z));
    if (!hit.Find() || hit.GetQuantity() == 0)
        return false;
    distance = (hit.GetPoint(0) - ray.origin).Length();
    return true;
}

bool EditorIntersectionFunctor::VolumeTest(const Frustum& frustum) const
{
    // As in RayTest: a custom kind without its test answers no hit.
    if (m_kind == KIND_CUSTOM)
        return m_customTest != nullptr && m_customTest->VolumeTest(frustum);
    if (m_kind == KIND_SPHERE)
    {
        // As in RayTest: without the owner's position there is no centre to read.
        const EditorPosition3D* centre = EditorComponentLookup::Current().Find<EditorPosition3D>(GetOwner());
        return centre != nullptr && frustum.ClassifySphere(centre->Get(), m_extents.x) != Frustum::Outside;
    }
    Vector3 centre;
    Vector3 halfSize;
    if (!FindOwnerBox(GetOwner(), m_extents, centre, halfSize))
        return false;
    return !frustum.IsBoxOutside(AxisAlignedBox(centre - halfSize, centre + halfSize));
}

bool EditorIntersectionFunctor::GetBounds(AxisAlignedBox& bounds) const
{
    if (m_kind == KIND_BOX)
    {
        Vector3 centre;
        Vector3 halfSize;
        if (!FindOwnerBox(GetOwner(), m_extents, centre, halfSize))
            return false;
        bounds = AxisAlignedBox(centre - halfSize, centre + halfSize);
        return true;
    }
    // As in RayTest: without the owner's position there is no centre to read.
    const EditorPosition3D* centre = EditorComponentLookup::Current().Find<EditorPosition3D>(GetOwner());
    if (centre == nullptr)
        return false;
    const float radius = GetBoundingRadius();
    const Vector3 half(radius, radius, radius);
    bounds = AxisAlignedBox(centre->Get() - half, centre->Get() + half);
    return true;
}
