/*
 * Builds planes from coefficients, a normal and a point, or three points, and measures points
 * against them.
 */
#include "foundation/math/Plane.h"

Plane::Plane(const Vector4& coefficients)
    : m_normal(coefficients.x, coefficients.y, coefficients.z), m_constant(coefficients.w)
{
}

Plane::Plane(const Vector3& normal, float constant) : m_normal(normal), m_constant(constant)
{
}

Plane::Plane(const Vector3& normal, const Vector3& point) : m_normal(normal), m_constant(normal.Dot(point))
{
}

Plane::Plane(const Vector3& p0, const Vector3& p1, const Vector3& p2) : m_normal((p1 - p0).Cross(p2 - p0))
{
    m_normal.Normalize();
    // Must follow Normalize, since the constant has to belong to the unit normal.
    m_constant = m_normal.Dot(p0);
}

// This is a true distance only for a unit normal; a normal of length 2 doubles it.
float Plane::DistanceTo(const Vector3& p) const
{
    return m_normal.Dot(p) - m_constant;
}

int Plane::WhichSide(const Vector3& p) const
{
    const float distance = DistanceTo(p);
    return (distance > 0.0f) - (distance < 0.0f);
}
