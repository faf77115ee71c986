/*
 * Finds the squared distance from a line or a ray to a triangle, with the closest points and the
 * triangle's weights. The line query first tries the point where the line crosses the triangle's
 * plane, then falls back to the three edges. The ray query reuses the line's answer if it lies at
 * or ahead of the origin, and otherwise asks for the distance from the origin alone. Results are
 * stored in the query object, so ComputeSquared has to run before the getters mean anything.
 */
#include "foundation/math/TriangleDistance.h"

#include "foundation/math/LinearDistance.h"
#include "foundation/math/PointDistance.h"

#include <cmath>

namespace
{
constexpr float TriangleDistanceParallelTolerance = 1e-6f;

// The barycentric weights of a point in the triangle's plane.
void PlaneWeights(const Triangle3& triangle, const Vector3& point, float weights[3])
{
    const Vector3 edge1 = triangle.corners[1] - triangle.corners[0];
    const Vector3 edge2 = triangle.corners[2] - triangle.corners[0];
    const Vector3 offset = point - triangle.corners[0];
    const float d11 = edge1.Dot(edge1);
    const float d12 = edge1.Dot(edge2);
    const float d22 = edge2.Dot(edge2);
    const float d1p = edge1.Dot(offset);
    const float d2p = edge2.Dot(offset);
    // This equals the squared length of edge1 x edge2, which is 0 for a degenerate triangle; the
    // caller therefore checks for a plane first. Example: corners (0,0,0), (2,0,0), (0,2,0) and
    // point (1,0.5,0) give d11 = d22 = 4, d12 = 0, d1p = 2, d2p = 1, so the denominator is 16 and
    // the weights are 0.25, 0.5, 0.25.
    const float denominator = d11 * d22 - d12 * d12;
    weights[1] = (d22 * d1p - d12 * d2p) / denominator;
    weights[2] = (d11 * d2p - d12 * d1p) / denominator;
    weights[0] = 1.0f - weights[1] - weights[2];
}
}

float LineTriangleDistance::ComputeSquared()
{
    const Vector3* corners = m_triangle.corners;
    Vector3 normal = (corners[1] - corners[0]).Cross(corners[2] - corners[0]);
    // A degenerate triangle has no plane to meet; its edges still decide.
    const bool hasPlane = normal.Normalize() > 0.0f;
    // Without a plane, Normalize has set the normal to FLT_MAX in every component, so this product
    // means something only together with hasPlane.
    const float normalDotDirection = normal.Dot(m_line.direction);
    if (hasPlane && std::fabs(normalDotDirection) >= TriangleDistanceParallelTolerance)
    {
        // Solves normal dot (origin + t * direction - corner0) = 0. With the plane z = 0, an
        // origin at z = 5 and a direction of (0,0,-1), t = -5 / -1 = 5.
        const float t = -normal.Dot(m_line.origin - corners[0]) / normalDotDirection;
        const Vector3 meeting = m_line.PointAt(t);
        float weights[3];
        PlaneWeights(m_triangle, meeting, weights);
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f)
        {
            m_lineParameter = t;
            for (int i = 0; i < 3; ++i)
                m_weights[i] = weights[i];
            m_closestPoint0 = meeting;
            m_closestPoint1 = meeting;
            return 0.0f;
        }
    }

    static constexpr int edges[3][2] = {{2, 0}, {0, 1}, {1, 2}};
    float best = 0.0f;
    for (int e = 0; e < 3; ++e)
    {
        const int from = edges[e][0];
        const int to = edges[e][1];
        const Segment3 segment(corners[from], corners[to]);
        LineSegmentDistance query(m_line, segment);
        const float squared = query.ComputeSquared();
        // The first edge is taken unconditionally, so the starting value of best is never
        // compared.
        if (e > 0 && !(squared < best))
            continue;
        best = squared;
        m_lineParameter = query.GetLineParameter();
        m_closestPoint0 = query.GetClosestPoint0();
        m_closestPoint1 = query.GetClosestPoint1();
        // An edge between two equal corners (a degenerate triangle) has extent 0, where s / e is 0 / 0:
        // the two corners are one point, so each takes half rather than a weight that is not a number.
        const float ratio = segment.extent > 0.0f ? query.GetSegmentParameter() / segment.extent : 0.0f;
        // The segment parameter runs from -extent at the from corner to +extent at the to corner.
        // A ratio of -1 gives from the full weight; 0.5 gives 0.25 and 0.75.
        m_weights[from] = (1.0f - ratio) * 0.5f;
        m_weights[to] = 1.0f - m_weights[from];
        // The indices 0, 1 and 2 add up to 3, so this is the corner off the edge: 1 for the edge 2
        // -> 0.
        m_weights[3 - from - to] = 0.0f;
    }
    return best;
}

float RayTriangleDistance::ComputeSquared()
{
    LineTriangleDistance lineQuery(m_ray.GetLine(), m_triangle);
    const float lineSquared = lineQuery.ComputeSquared();
    if (lineQuery.GetLineParameter() >= 0.0f)
    {
        m_rayParameter = lineQuery.GetLineParameter();
        for (int i = 0; i < 3; ++i)
            m_weights[i] = lineQuery.GetWeight(i);
        m_closestPoint0 = lineQuery.GetClosestPoint0();
        m_closestPoint1 = lineQuery.GetClosestPoint1();
        return lineSquared;
    }

    // The triangle is convex, so the distance along the line does not shrink again once past its
    // minimum. With that minimum behind the origin, no point ahead is nearer than the origin
    // itself.
    PointTriangleDistance pointQuery(m_ray.origin, m_triangle);
    const float squared = pointQuery.ComputeSquared();
    m_rayParameter = 0.0f;
    for (int i = 0; i < 3; ++i)
        m_weights[i] = pointQuery.GetWeight(i);
    m_closestPoint0 = m_ray.origin;
    m_closestPoint1 = pointQuery.GetClosestPoint1();
    return squared;
}

float DistanceLineTriangle(const Line3& line, const Triangle3& triangle, float* lineParameter, float* weights)
{
    LineTriangleDistance query(line, triangle);
    const float result = query.ComputeSquared();
    if (lineParameter != nullptr)
        *lineParameter = query.GetLineParameter();
    if (weights != nullptr)
    {
        for (int i = 0; i < 3; ++i)
            weights[i] = query.GetWeight(i);
    }
    return result;
}

float DistanceRayTriangle(const Ray3& ray, const Triangle3& triangle, float* rayParameter, float* weights)
{
    RayTriangleDistance query(ray, triangle);
    const float result = query.ComputeSquared();
    if (rayParameter != nullptr)
        *rayParameter = query.GetRayParameter();
    if (weights != nullptr)
    {
        for (int i = 0; i < 3; ++i)
            weights[i] = query.GetWeight(i);
    }
    return result;
}
