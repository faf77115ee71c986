/*
 * Intersects lines and rays with oriented boxes. Without a result object FindOrTest runs Test,
 * which only looks for a separating axis; with one it runs Find, which clips the parameter t
 * against the box's three slabs and stores the points. Line and ray share both routines; the ray
 * starts its interval at 0 and checks the box axes as well.
 */
#include "foundation/math/BoxIntersection.h"

#include <cfloat>
#include <cmath>

namespace
{
// One slab side of the Liang-Barsky clip: keeps the part of [t0, t1] where
// denominator * t >= numerator. False when nothing is left.
bool Clip(float denominator, float numerator, float& t0, float& t1)
{
    // A positive denominator gives a lower limit: 2t >= 6 on [0, 10] raises t0 to 3. Comparing
    // products delays the division until a limit really moves.
    if (denominator > 0.0f)
    {
        if (numerator > denominator * t1)
            return false;
        if (numerator > denominator * t0)
            t0 = numerator / denominator;
        return true;
    }
    // Dividing by a negative number turns the inequality round, so this side lowers t1: -2t >= -8
    // gives t <= 4.
    if (denominator < 0.0f)
    {
        if (numerator > denominator * t0)
            return false;
        if (numerator > denominator * t1)
            t1 = numerator / denominator;
        return true;
    }
    // Parallel to the slab, t has no influence: the whole interval stays or none of it.
    return numerator <= 0.0f;
}

// Clips origin + t * direction, t in [t0, t1], to the box and stores the points it finds.
IntersectionKind ClipToBox(const Vector3& origin, const Vector3& direction, const OrientedBox& box, float t0,
                           float t1, std::int32_t& quantity, Vector3 points[2])
{
    const Vector3 diff = origin - box.center;
    for (int i = 0; i < 3; ++i)
    {
        const float p = diff.Dot(box.axes[i]);
        const float d = direction.Dot(box.axes[i]);
        // The slab -e <= p + t * d <= e, split into its two sides. With p = -5, d = 1 and e = 1
        // they leave t in [4, 6].
        if (!Clip(d, -p - box.extents[i], t0, t1) || !Clip(-d, p - box.extents[i], t0, t1))
        {
            quantity = 0;
            return IntersectionKind::Empty;
        }
    }
    points[0] = origin + t0 * direction;
    // Equal limits mean a single touching point, at an edge or corner for instance; points[1] is
    // then not written.
    if (t0 < t1)
    {
        points[1] = origin + t1 * direction;
        quantity = 2;
        return IntersectionKind::Segment;
    }
    quantity = 1;
    return IntersectionKind::Point;
}

// The three cross-axis tests shared by the line and the ray: true when none separates.
bool PassesCrossAxes(const Vector3& origin, const Vector3& direction, const OrientedBox& box)
{
    const Vector3 diff = origin - box.center;
    const Vector3 cross = direction.Cross(diff);
    float w[3];
    for (int i = 0; i < 3; ++i)
        w[i] = std::fabs(direction.Dot(box.axes[i]));
    const float* e = box.extents;
    // Each line compares the distance along direction x axis with the box's radius there, both
    // scaled alike. The formula needs box axes that are perpendicular unit vectors.
    return std::fabs(cross.Dot(box.axes[0])) <= e[1] * w[2] + e[2] * w[1] &&
           std::fabs(cross.Dot(box.axes[1])) <= e[0] * w[2] + e[2] * w[0] &&
           std::fabs(cross.Dot(box.axes[2])) <= e[0] * w[1] + e[1] * w[0];
}

template <typename Query>
bool FindOrTest(Query& query, IntersectionResult* result)
{
    if (result == nullptr)
        return query.Test();
    const bool found = query.Find();
    // Filled after a miss too, so the result then reports the empty kind.
    result->FillFrom(query);
    return found;
}
}

bool LineBoxIntersection::Test() const
{
    return PassesCrossAxes(m_line.origin, m_line.direction, m_box);
}

bool LineBoxIntersection::Find()
{
    m_kind = ClipToBox(m_line.origin, m_line.direction, m_box, -FLT_MAX, FLT_MAX, m_quantity, m_points);
    return m_kind != IntersectionKind::Empty;
}

bool RayBoxIntersection::Test() const
{
    const Vector3 diff = m_ray.origin - m_box.center;
    for (int i = 0; i < 3; ++i)
    {
        const float offset = diff.Dot(m_box.axes[i]);
        // Outside a slab and not heading back, the ray can't reach the box: offset 3, extent 1 and
        // direction 0.5 give 1.5 >= 0. The cross-axis tests alone would accept a box behind the
        // origin.
        if (std::fabs(offset) > m_box.extents[i] && offset * m_ray.direction.Dot(m_box.axes[i]) >= 0.0f)
            return false;
    }
    return PassesCrossAxes(m_ray.origin, m_ray.direction, m_box);
}

bool RayBoxIntersection::Find()
{
    // Starting at 0 makes the origin the first point when the ray begins inside the box.
    m_kind = ClipToBox(m_ray.origin, m_ray.direction, m_box, 0.0f, FLT_MAX, m_quantity, m_points);
    return m_kind != IntersectionKind::Empty;
}

bool IntersectLineBox(const Line3& line, const OrientedBox& box, IntersectionResult* result)
{
    LineBoxIntersection query(line, box);
    return FindOrTest(query, result);
}

bool IntersectRayBox(const Ray3& ray, const OrientedBox& box, IntersectionResult* result)
{
    RayBoxIntersection query(ray, box);
    return FindOrTest(query, result);
}
