#pragma once

#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/IntersectionResult.h"
#include "foundation/math/Ray3.h"
#include "foundation/math/Triangle3.h"

// Where a ray meets a triangle, from either side; edges and corners count as hits.
class RayTriangleIntersection
{
public:
    RayTriangleIntersection(const Ray3& ray, const Triangle3& triangle) : m_ray(ray), m_triangle(triangle) {}

    bool Test() const;
    // Stores the ray parameter and the barycentric weights of the hit.
    bool Find();

    const Ray3& GetRay() const { return m_ray; }
    const Triangle3& GetTriangle() const { return m_triangle; }
    float GetRayParameter() const { return m_rayParameter; }
    // index 0 to 2.
    float GetWeight(int index) const { return m_weights[index]; }

private:
    Ray3 m_ray;
    Triangle3 m_triangle;
    float m_rayParameter = 0.0f;
    float m_weights[3] = {0.0f, 0.0f, 0.0f};
};

// Without a record: Test. With one: Find; the record is cleared and given one point entry at the
// query's ray parameter (the ray's origin when nothing was hit).
bool IntersectRayTriangle(const Ray3& ray, const Triangle3& triangle, IntersectionResult* result = nullptr);

// True when the triangle and the box share a point (separating-axis test on the box's centre and
// half-extents: the nine edge-axis cross products, the box's axes, the triangle's plane).
bool TriangleOverlapsBox(const AxisAlignedBox& box, const Triangle3& triangle);
