/*
 * Intersects a ray with a solid sphere by solving t² + 2 a1 t + a0 = 0, a form that holds only for
 * a unit direction. Test gives just the answer, while Find also stores points and parameters, so
 * the getters are meaningful only after Find.
 */
#include "foundation/math/SphereIntersection.h"

#include <cmath>

namespace
{
constexpr float SphereIntersectionTolerance = 1e-6f;
}

bool RaySphereIntersection::Test() const
{
    const Vector3 diff = m_ray.origin - m_sphere.GetCenter();
    const float a0 = diff.LengthSquared() - m_sphere.GetRadius() * m_sphere.GetRadius();
    if (a0 <= 0.0f)
        return true;
    const float a1 = m_ray.direction.Dot(diff);
    // From outside, a ray that does not head towards the center cannot reach the sphere.
    if (a1 >= 0.0f)
        return false;
    return a1 * a1 >= a0;
}

bool RaySphereIntersection::Find()
{
    const Vector3 diff = m_ray.origin - m_sphere.GetCenter();
    const float a0 = diff.LengthSquared() - m_sphere.GetRadius() * m_sphere.GetRadius();
    const float a1 = m_ray.direction.Dot(diff);
    const float discriminant = a1 * a1 - a0;

    if (a0 <= 0.0f)
    {
        m_quantity = 1;
        // With the origin inside, the roots have opposite signs, and the larger one is the exit.
        m_rayParameters[0] = -a1 + std::sqrt(discriminant);
    }
    else if (a1 >= 0.0f || discriminant < 0.0f)
    {
        m_quantity = 0;
    }
    else if (discriminant >= SphereIntersectionTolerance)
    {
        const float root = std::sqrt(discriminant);
        m_quantity = 2;
        // Starting 5 from the center, aimed at it, with radius 2: a1 = -5, a0 = 21, and the roots
        // are 3 and 7.
        m_rayParameters[0] = -a1 - root;
        m_rayParameters[1] = -a1 + root;
    }
    else
    {
        m_quantity = 1;
        m_rayParameters[0] = -a1;
    }

    for (int i = 0; i < m_quantity; ++i)
        m_points[i] = m_ray.PointAt(m_rayParameters[i]);
    return m_quantity > 0;
}

bool IntersectRaySphere(const Ray3& ray, const Sphere& sphere, IntersectionResult* result)
{
    RaySphereIntersection query(ray, sphere);
    if (result == nullptr)
        return query.Test();
    const bool found = query.Find();
    const Vector3 first = found ? query.GetPoint(0) : Vector3::Zero;
    // One point is recorded even on a miss, so callers must check the return value.
    result->Fill(IntersectionKind::Point, 1, &first);
    return found;
}
