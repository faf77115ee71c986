/*
 * Tests a triangle against a ray and against an axis-aligned box. For rays, FindScaledHit does all
 * the rejecting on values that still carry a common positive factor; Test stops there, and Find
 * divides that factor out to store the parameter and weights. The box test is separate: it returns
 * false at the first axis that separates the two shapes, and the plane check gives the final
 * answer.
 */
#include "foundation/math/TriangleIntersection.h"

#include <algorithm>
#include <cmath>

namespace
{
// Compared with the direction dot the unnormalised normal, whose length is twice the triangle's
// area.
constexpr float TriangleIntersectionParallelTolerance = 1e-6f;

// The scaled hit of a ray on a triangle: t = q / scale and weights 1 and 2 = b1 / scale, b2 / scale.
struct ScaledHit
{
    float scale = 0.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float q = 0.0f;
};

bool FindScaledHit(const Ray3& ray, const Triangle3& triangle, ScaledHit& hit)
{
    const Vector3 edge1 = triangle.corners[1] - triangle.corners[0];
    const Vector3 edge2 = triangle.corners[2] - triangle.corners[0];
    const Vector3 normal = edge1.Cross(edge2);
    const Vector3 offset = ray.origin - triangle.corners[0];

    // The sign of this product tells which side the ray comes from. Folding it into sign keeps
    // scale positive, so the range tests below serve both sides.
    float directionDotNormal = ray.direction.Dot(normal);
    float sign;
    if (directionDotNormal > TriangleIntersectionParallelTolerance)
    {
        sign = 1.0f;
    }
    else if (directionDotNormal < -TriangleIntersectionParallelTolerance)
    {
        sign = -1.0f;
        directionDotNormal = -directionDotNormal;
    }
    else
    {
        return false;
    }

    hit.scale = directionDotNormal;
    // Example: corners (0,0,0), (1,0,0), (0,1,0), origin (0.25,0.25,1), direction (0,0,-1). The
    // sign is -1 and scale 1, b1 and b2 are both 0.25, and q is 1, so the hit lies at t = 1.
    hit.b1 = sign * ray.direction.Dot(offset.Cross(edge2));
    if (hit.b1 < 0.0f)
        return false;
    hit.b2 = sign * ray.direction.Dot(edge1.Cross(offset));
    // A sum above scale would make the weight of corner 0 negative.
    if (hit.b2 < 0.0f || hit.b1 + hit.b2 > directionDotNormal)
        return false;
    // A negative q puts the plane behind the origin; 0 is a hit at the origin itself.
    hit.q = -sign * offset.Dot(normal);
    return hit.q >= 0.0f;
}
}

bool RayTriangleIntersection::Test() const
{
    ScaledHit hit;
    return FindScaledHit(m_ray, m_triangle, hit);
}

bool RayTriangleIntersection::Find()
{
    ScaledHit hit;
    if (!FindScaledHit(m_ray, m_triangle, hit))
        return false;
    // A successful search leaves scale above the tolerance, so these divisions cannot be by 0.
    // After a miss the members keep their earlier values.
    m_rayParameter = hit.q / hit.scale;
    m_weights[1] = hit.b1 / hit.scale;
    m_weights[2] = hit.b2 / hit.scale;
    m_weights[0] = 1.0f - m_weights[1] - m_weights[2];
    return true;
}

bool IntersectRayTriangle(const Ray3& ray, const Triangle3& triangle, IntersectionResult* result)
{
    RayTriangleIntersection query(ray, triangle);
    if (result == nullptr)
        return query.Test();
    const bool found = query.Find();
    const Vector3 point = ray.PointAt(query.GetRayParameter());
    // The record gets a point even on a miss, so the return value is what tells the two apart.
    result->Fill(IntersectionKind::Point, 1, &point);
    return found;
}

bool TriangleOverlapsBox(const AxisAlignedBox& box, const Triangle3& triangle)
{
    const Vector3 center = box.GetCenter();
    const Vector3 half = (box.GetMaximum() - box.GetMinimum()) * 0.5f;
    // Relative to its centre the box reaches equally far both ways, so one radius per axis
    // describes it.
    const Vector3 v[3] = {triangle.corners[0] - center, triangle.corners[1] - center, triangle.corners[2] - center};
    const Vector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};

    // The nine axes edge x unit axis.
    for (const Vector3& edge : edges)
    {
        for (const Vector3& unit : {Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ})
        {
            // An edge parallel to the unit vector gives a zero axis. All projections and the
            // radius are then 0, and the strict comparisons below separate nothing.
            const Vector3 axis = edge.Cross(unit);
            const float p0 = axis.Dot(v[0]);
            const float p1 = axis.Dot(v[1]);
            const float p2 = axis.Dot(v[2]);
            // Half the length of the box's shadow on the axis: half-extents (1,1,1) and axis
            // (0,1,-1) give 2.
            const float radius =
                half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y) + half.z * std::fabs(axis.z);
            if (std::min({p0, p1, p2}) > radius || std::max({p0, p1, p2}) < -radius)
                return false;
        }
    }

    // The box's own axes: the triangle's bounds against the half-extents.
    for (int i = 0; i < 3; ++i)
    {
        if (std::min({v[0][i], v[1][i], v[2][i]}) > half[i] || std::max({v[0][i], v[1][i], v[2][i]}) < -half[i])
            return false;
    }

    // The triangle's plane against the box corners nearest and farthest along its normal.
    const Vector3 normal = edges[0].Cross(edges[1]);
    Vector3 nearest;
    Vector3 farthest;
    for (int i = 0; i < 3; ++i)
    {
        // For normal (1,-2,0) and half-extents of 1, nearest is (-1,1,1) with product -3 and
        // farthest is (1,-1,-1) with product 3. The plane cuts the box if its offset lies between
        // them.
        nearest[i] = normal[i] > 0.0f ? -half[i] : half[i];
        farthest[i] = -nearest[i];
    }
    const float planeOffset = normal.Dot(v[0]);
    return normal.Dot(nearest) - planeOffset <= 0.0f && 0.0f <= normal.Dot(farthest) - planeOffset;
}
