/*
 * Derives six inward-facing planes from a matrix or from eight corners and tests boxes and spheres
 * against them. The tests rest on signed distances to unit-normal planes, so Update or
 * SetFromCorners has to run first. GetCorners works from the stored matrix instead, so after
 * SetFromCorners it still describes the last Update.
 */
#include "render/cameras/Frustum.h"

#include "foundation/math/AxisAlignedBox.h"

#include <cmath>

namespace
{
Vector4 Row(const Matrix4& matrix, int row)
{
    return {matrix(row, 0), matrix(row, 1), matrix(row, 2), matrix(row, 3)};
}

Vector4 Normalized(const Vector4& plane)
{
    const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
    // Dividing d as well keeps the plane in place: (0, 0, 2, -10) becomes (0, 0, 1, -5), and a
    // point at z = 8 is then 3 units inside.
    return {plane.x / length, plane.y / length, plane.z / length, plane.w / length};
}

// The plane through p whose normal is the unit vector along u x v.
Vector4 PlaneFromEdges(const Vector3& u, const Vector3& v, const Vector3& p)
{
    // The edges must not be parallel, or the normal would have length 0.
    Vector3 normal = u.Cross(v);
    const float length = normal.Length();
    normal = {normal.x / length, normal.y / length, normal.z / length};
    return {normal, -normal.Dot(p)};
}

constexpr float ClipCorners[Frustum::CornerCount][3] = {
    {-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f},
    {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {-1.0f, 1.0f, 1.0f},
};
} // namespace

void Frustum::Update(const Matrix4& view, const Matrix4& projection)
{
    m_matrix = projection * view;
    const Vector4 r0 = Row(m_matrix, 0);
    const Vector4 r1 = Row(m_matrix, 1);
    const Vector4 r2 = Row(m_matrix, 2);
    const Vector4 r3 = Row(m_matrix, 3);
    // A visible clip point satisfies -w <= x <= w, -w <= y <= w and 0 <= z <= w. The left bound, x
    // + w >= 0, is therefore row 3 plus row 0; the others follow in the same way.
    m_planes[Left] = Normalized(r3 + r0);
    m_planes[Right] = Normalized(r3 - r0);
    m_planes[Top] = Normalized(r3 - r1);
    m_planes[Bottom] = Normalized(r3 + r1);
    // Depth starts at 0 rather than -w, so row 2 alone bounds the near side.
    m_planes[Near] = Normalized(r2);
    m_planes[Far] = Normalized(r3 - r2);
}

// The order of the two edges in each call makes the normal point inwards; swapping them would turn
// the plane round. GetCorners lists each face in a different order, so its result must be
// rearranged before it is passed here.
void Frustum::SetFromCorners(const Vector3 q[CornerCount])
{
    m_planes[Near] = PlaneFromEdges(q[2] - q[0], q[1] - q[0], q[2]);
    m_planes[Far] = PlaneFromEdges(q[5] - q[4], q[6] - q[4], q[6]);
    m_planes[Left] = PlaneFromEdges(q[6] - q[4], q[2] - q[4], q[2]);
    m_planes[Right] = PlaneFromEdges(q[7] - q[3], q[5] - q[3], q[5]);
    m_planes[Top] = PlaneFromEdges(q[5] - q[0], q[4] - q[0], q[0]);
    m_planes[Bottom] = PlaneFromEdges(q[7] - q[6], q[2] - q[6], q[6]);
}

void Frustum::GetCorners(Vector3 corners[CornerCount]) const
{
    const Matrix4 inverse = m_matrix.Inverse();
    for (int i = 0; i < CornerCount; ++i)
    {
        const Vector4 p = inverse.Transform({ClipCorners[i][0], ClipCorners[i][1], ClipCorners[i][2], 1.0f});
        corners[i] = {p.x / p.w, p.y / p.w, p.z / p.w};
    }
}

float Frustum::Distance(int plane, const Vector3& point) const
{
    const Vector4& p = m_planes[plane];
    return p.x * point.x + p.y * point.y + p.z * point.z + p.w;
}

Vector3 Frustum::PositiveCorner(int plane, const AxisAlignedBox& box) const
{
    const Vector4& p = m_planes[plane];
    const Vector3& lo = box.GetMinimum();
    const Vector3& hi = box.GetMaximum();
    // Each axis is chosen by the sign of the normal: for (1, 0, -1) the corner is (hi.x, hi.y,
    // lo.z). If even this corner is behind the plane, the whole box is.
    return {p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z};
}

Vector3 Frustum::NegativeCorner(int plane, const AxisAlignedBox& box) const
{
    const Vector4& p = m_planes[plane];
    const Vector3& lo = box.GetMinimum();
    const Vector3& hi = box.GetMaximum();
    return {p.x >= 0.0f ? lo.x : hi.x, p.y >= 0.0f ? lo.y : hi.y, p.z >= 0.0f ? lo.z : hi.z};
}

bool Frustum::IsBoxOutside(const AxisAlignedBox& box) const
{
    for (const int plane : TestOrder)
    {
        if (Distance(plane, PositiveCorner(plane, box)) < 0.0f)
            return true;
    }
    // A box beyond an edge of the volume can still straddle the planes, so false does not prove
    // that it is visible.
    return false;
}

bool Frustum::IsBoxInside(const AxisAlignedBox& box) const
{
    for (const int plane : TestOrder)
    {
        // The negated comparison also rejects a box that touches the plane, and a NaN distance.
        if (!(Distance(plane, NegativeCorner(plane, box)) > 0.0f))
            return false;
    }
    return true;
}

Frustum::Classification Frustum::ClassifyBox(const AxisAlignedBox& box) const
{
    bool inside = true;
    for (int plane = 0; plane < PlaneCount; ++plane)
    {
        if (Distance(plane, PositiveCorner(plane, box)) < 0.0f)
            return Outside;
        // The loop goes on after a crossing, since a later plane may still put the box outside.
        if (!(Distance(plane, NegativeCorner(plane, box)) > 0.0f))
            inside = false;
    }
    return inside ? Inside : Crossing;
}

Frustum::Classification Frustum::ClassifySphere(const Vector3& centre, float radius) const
{
    bool crossing = false;
    for (int plane = 0; plane < PlaneCount; ++plane)
    {
        const float distance = Distance(plane, centre);
        // With radius 2, a distance of -2 is outside, -1 crosses, and 2, touching from within,
        // still counts as inside.
        if (distance <= -radius)
            return Outside;
        if (std::fabs(distance) < radius)
            crossing = true;
    }
    return crossing ? Crossing : Inside;
}
