#pragma once

#include "foundation/math/Vector3.h"

// The points within radius of the center, surface included.
class Sphere
{
public:
    Sphere() = default;
    Sphere(const Vector3& center, float radius) : m_center(center), m_radius(radius) {}

    const Vector3& GetCenter() const { return m_center; }
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

    // True when the squared distance from the center is at most radius squared.
    bool Contains(const Vector3& p) const { return (p - m_center).LengthSquared() <= m_radius * m_radius; }

private:
    Vector3 m_center = Vector3::Zero;
    float m_radius = 0.0f;
};
