/*
 * Computes squared point distances by first finding the closest point on the line, segment or
 * triangle. Each ComputeSquared stores both closest points and the matching parameter or weights
 * before it calls ClosestPointsDistanceSquared, which takes no arguments and so depends on that
 * order. The free functions run a query once and copy its parameter out on request.
 */
#include "foundation/math/PointDistance.h"

float PointLineDistance::ComputeSquared()
{
    // There is no division by the squared length, so the direction must be of unit length.
    m_lineParameter = m_line.direction.Dot(m_point - m_line.origin);
    m_closestPoint0 = m_point;
    m_closestPoint1 = m_line.PointAt(m_lineParameter);
    return ClosestPointsDistanceSquared();
}

float PointSegmentDistance::ComputeSquared()
{
    // The signed offset from the centre; the segment spans -extent to extent. With extent 3, t =
    // -4 stores 0, t = 2 stores 2 and t = 3 stores 1.
    const float t = m_segment.direction.Dot(m_point - m_segment.center);
    if (t <= -m_segment.extent)
    {
        m_closestPoint1 = m_segment.GetStart();
        m_segmentParameter = 0.0f;
    }
    else if (t < m_segment.extent)
    {
        m_closestPoint1 = m_segment.PointAt(t);
        m_segmentParameter = t;
    }
    else
    {
        m_closestPoint1 = m_segment.GetEnd();
        m_segmentParameter = 1.0f;
    }
    m_closestPoint0 = m_point;
    return ClosestPointsDistanceSquared();
}

float PointTriangleDistance::ComputeSquared()
{
    // Finds the feature (corner, edge or face) whose region holds the point, from the dot products of
    // the point's offsets with the two edges leaving corner 0.
    const Vector3& a = m_triangle.corners[0];
    const Vector3& b = m_triangle.corners[1];
    const Vector3& c = m_triangle.corners[2];
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;

    float s = 0.0f;
    float t = 0.0f;
    const Vector3 ap = m_point - a;
    const float d1 = ab.Dot(ap);
    const float d2 = ac.Dot(ap);
    const Vector3 bp = m_point - b;
    const float d3 = ab.Dot(bp);
    const float d4 = ac.Dot(bp);
    const Vector3 cp = m_point - c;
    const float d5 = ab.Dot(cp);
    const float d6 = ac.Dot(cp);
    // vc, vb and va are proportional to the barycentric weights of the projected point for corners
    // 2, 1 and 0. A value that is not positive puts the projection on or beyond the edge opposite
    // that corner.
    const float vc = d1 * d4 - d3 * d2;
    const float vb = d5 * d2 - d1 * d6;
    const float va = d3 * d6 - d5 * d4;

    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        // corner 0
    }
    else if (d3 >= 0.0f && d4 <= d3)
    {
        s = 1.0f;
    }
    else if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        // d1 - d3 is the squared length of ab, so s is the fraction of the edge covered.
        s = d1 / (d1 - d3);
    }
    else if (d6 >= 0.0f && d5 <= d6)
    {
        t = 1.0f;
    }
    else if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        t = d2 / (d2 - d6);
    }
    else if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f)
    {
        // With corners (0, 0, 0), (1, 0, 0) and (0, 1, 0), the point (1, 1, 0) makes both
        // differences 1, so t = s = 0.5, the middle of the edge.
        t = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        s = 1.0f - t;
    }
    else
    {
        // In the same triangle the point (0.25, 0.25, 1) has va = 0.5 and vb = vc = 0.25, so s = t
        // = 0.25 and the squared distance is 1.
        const float inverse = 1.0f / (va + vb + vc);
        s = vb * inverse;
        t = vc * inverse;
    }

    m_weights[0] = 1.0f - s - t;
    m_weights[1] = s;
    m_weights[2] = t;
    m_closestPoint0 = m_point;
    m_closestPoint1 = a + s * ab + t * ac;
    return ClosestPointsDistanceSquared();
}

float DistancePointLine(const Vector3& point, const Line3& line, float* lineParameter)
{
    PointLineDistance query(point, line);
    const float result = query.ComputeSquared();
    if (lineParameter != nullptr)
        *lineParameter = query.GetLineParameter();
    return result;
}

float DistancePointSegment(const Vector3& point, const Segment3& segment, float* segmentParameter)
{
    PointSegmentDistance query(point, segment);
    const float result = query.ComputeSquared();
    if (segmentParameter != nullptr)
        *segmentParameter = query.GetSegmentParameter();
    return result;
}

float DistancePointTriangle(const Vector3& point, const Triangle3& triangle, float* weights)
{
    PointTriangleDistance query(point, triangle);
    const float result = query.ComputeSquared();
    if (weights != nullptr)
    {
        for (int i = 0; i < 3; ++i)
            weights[i] = query.GetWeight(i);
    }
    return result;
}
