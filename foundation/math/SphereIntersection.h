#pragma once

#include "foundation/math/IntersectionResult.h"
#include "foundation/math/Ray3.h"
#include "foundation/math/Sphere.h"

// Where a ray meets a solid sphere. A ray starting inside finds one point (the exit); a ray grazing the
// surface (discriminant below 1e-6) finds one point; otherwise two, nearer first.
class RaySphereIntersection
{
public:
    RaySphereIntersection(const Ray3& ray, const Sphere& sphere) : m_ray(ray), m_sphere(sphere) {}

    bool Test() const;
    bool Find();

    const Ray3& GetRay() const { return m_ray; }
    const Sphere& GetSphere() const { return m_sphere; }
    std::int32_t GetQuantity() const { return m_quantity; }
    // index 0 or 1.
    const Vector3& GetPoint(int index) const { return m_points[index]; }
    float GetRayParameter(int index) const { return m_rayParameters[index]; }

private:
    Ray3 m_ray;
    Sphere m_sphere;
    std::int32_t m_quantity = 0;
    Vector3 m_points[2];
    float m_rayParameters[2] = {0.0f, 0.0f};
};

// Without a record: Test. With one: Find; the record is cleared and given one point entry holding the
// first point (zero when there is none).
bool IntersectRaySphere(const Ray3& ray, const Sphere& sphere, IntersectionResult* result = nullptr);
