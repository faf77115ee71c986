#pragma once

#include "foundation/math/DistanceQuery.h"
#include "foundation/math/Line3.h"
#include "foundation/math/Ray3.h"
#include "foundation/math/Triangle3.h"

// Distances from a line and a ray to a triangle. The closest triangle point is kept as barycentric
// weights: corner0 * w0 + corner1 * w1 + corner2 * w2.

class LineTriangleDistance : public DistanceQuery<LineTriangleDistance>
{
public:
    LineTriangleDistance(const Line3& line, const Triangle3& triangle) : m_line(line), m_triangle(triangle) {}

    // A line through the triangle gives 0 with both closest points where it meets the triangle's plane.
    // Otherwise the nearest of the edges (2 -> 0), (0 -> 1), (1 -> 2) decides; the first of equally near
    // edges wins.
    float ComputeSquared();

    const Line3& GetLine() const { return m_line; }
    const Triangle3& GetTriangle() const { return m_triangle; }
    float GetLineParameter() const { return m_lineParameter; }
    // index 0 to 2.
    float GetWeight(int index) const { return m_weights[index]; }

private:
    Line3 m_line;
    Triangle3 m_triangle;
    float m_lineParameter = 0.0f;
    float m_weights[3] = {0.0f, 0.0f, 0.0f};
};

class RayTriangleDistance : public DistanceQuery<RayTriangleDistance>
{
public:
    RayTriangleDistance(const Ray3& ray, const Triangle3& triangle) : m_ray(ray), m_triangle(triangle) {}

    // The line's answer when its parameter is >= 0; otherwise the ray's origin is nearest (parameter 0).
    float ComputeSquared();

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

// The squared distances (not the distances); the parameter and the three consecutive weights are
// written only to outputs that are not null.
float DistanceLineTriangle(const Line3& line, const Triangle3& triangle, float* lineParameter = nullptr,
                           float* weights = nullptr);
float DistanceRayTriangle(const Ray3& ray, const Triangle3& triangle, float* rayParameter = nullptr,
                          float* weights = nullptr);
