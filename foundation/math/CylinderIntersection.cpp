#include "foundation/math/CylinderIntersection.h"

#include "foundation/math/OrthonormalBasis.h"

#include <cmath>
#include <utility>

namespace
{
constexpr float Tolerance = 1e-6f;

// Collects up to two line parameters.
struct Roots
{
    float t[2] = {0.0f, 0.0f};
    int count = 0;

    bool IsFull() const { return count == 2; }
    void Add(float value)
    {
        if (!IsFull())
            t[count++] = value;
    }
    void Order()
    {
        if (count == 2 && t[1] < t[0])
            std::swap(t[0], t[1]);
    }
};

bool IsBetween(float value, float a, float b)
{
    return a <= b ? (a <= value && value <= b) : (b <= value && value <= a);
}

// The line parameters where origin + t * direction crosses the cylinder's surface, in increasing order.
Roots SolveCylinder(const Vector3& origin, const Vector3& direction, const Cylinder& cylinder)
{
    Vector3 u;
    Vector3 v;
    Vector3 w = cylinder.axis;
    MakeOrthonormalBasis(u, v, w, true);
    const Vector3 diff = origin - cylinder.center;
    const Vector3 p(u.Dot(diff), v.Dot(diff), w.Dot(diff));
    const Vector3 d(u.Dot(direction), v.Dot(direction), w.Dot(direction));
    const float radiusSquared = cylinder.radius * cylinder.radius;
    const float halfHeight = cylinder.height * 0.5f;

    Roots roots;
    if (std::fabs(d.z) >= 1.0f - Tolerance)
    {
        // Along the axis: through both caps or not at all.
        if (radiusSquared - p.x * p.x - p.y * p.y < 0.0f)
            return roots;
        if (d.z > 0.0f)
        {
            roots.Add(-p.z - halfHeight);
            roots.Add(-p.z + halfHeight);
        }
        else
        {
            roots.Add(p.z - halfHeight);
            roots.Add(p.z + halfHeight);
        }
        return roots;
    }

    const float q0 = p.x * p.x + p.y * p.y - radiusSquared;
    const float q1 = p.x * d.x + p.y * d.y;
    const float q2 = d.x * d.x + d.y * d.y;
    const float discriminant = q1 * q1 - q0 * q2;

    if (std::fabs(d.z) <= Tolerance)
    {
        // Across the axis: only the side, and only between the caps.
        if (std::fabs(p.z) > halfHeight || discriminant < 0.0f)
            return roots;
        if (discriminant > Tolerance)
        {
            const float root = std::sqrt(discriminant);
            roots.Add((-q1 - root) / q2);
            roots.Add((-q1 + root) / q2);
        }
        else
        {
            roots.Add(-q1 / q2);
        }
        return roots;
    }

    // Oblique: the caps where the crossing lies within the radius, then the side between the caps.
    const float cap0 = (-halfHeight - p.z) / d.z;
    const float cap1 = (halfHeight - p.z) / d.z;
    for (const float cap : {cap0, cap1})
    {
        const float x = p.x + cap * d.x;
        const float y = p.y + cap * d.y;
        if (x * x + y * y <= radiusSquared)
            roots.Add(cap);
    }
    // A negative discriminant means the line passes beside the side: its one "root" -q1 / q2 would be the
    // nearest point, off the surface, reported as a hit. Only a line that meets the side counts, as for a
    // line across the axis above.
    if (!roots.IsFull() && discriminant >= 0.0f)
    {
        if (discriminant > Tolerance)
        {
            const float root = std::sqrt(discriminant);
            for (const float side : {(-q1 - root) / q2, (-q1 + root) / q2})
            {
                if (IsBetween(side, cap0, cap1))
                    roots.Add(side);
            }
        }
        else
        {
            const float side = -q1 / q2;
            if (IsBetween(side, cap0, cap1))
                roots.Add(side);
        }
    }
    roots.Order();
    return roots;
}

// Stores the points of the kept roots and returns the kind they make.
IntersectionKind StorePoints(const Vector3& origin, const Vector3& direction, const Roots& roots, bool rayOnly,
                             std::int32_t& quantity, Vector3 points[2])
{
    quantity = 0;
    for (int i = 0; i < roots.count; ++i)
    {
        if (!rayOnly || roots.t[i] >= 0.0f)
            points[quantity++] = origin + roots.t[i] * direction;
    }
    if (quantity == 2)
        return IntersectionKind::Segment;
    return quantity == 1 ? IntersectionKind::Point : IntersectionKind::Empty;
}

template <typename Query>
bool FindAndFill(Query& query, IntersectionResult* result)
{
    const bool found = query.Find();
    if (result != nullptr)
        result->FillFrom(query);
    return found;
}
}

bool LineCylinderIntersection::Find()
{
    const Roots roots = SolveCylinder(m_line.origin, m_line.direction, m_cylinder);
    m_kind = StorePoints(m_line.origin, m_line.direction, roots, false, m_quantity, m_points);
    return m_quantity > 0;
}

bool RayCylinderIntersection::Find()
{
    const Roots roots = SolveCylinder(m_ray.origin, m_ray.direction, m_cylinder);
    m_kind = StorePoints(m_ray.origin, m_ray.direction, roots, true, m_quantity, m_points);
    return m_quantity > 0;
}

bool IntersectLineCylinder(const Line3& line, const Cylinder& cylinder, IntersectionResult* result)
{
    LineCylinderIntersection query(line, cylinder);
    return FindAndFill(query, result);
}

bool IntersectRayCylinder(const Ray3& ray, const Cylinder& cylinder, IntersectionResult* result)
{
    RayCylinderIntersection query(ray, cylinder);
    return FindAndFill(query, result);
}
