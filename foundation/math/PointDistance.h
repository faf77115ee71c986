#pragma once

#include "foundation/math/DistanceQuery.h"
#include "foundation/math/Line3.h"
#include "foundation/math/Segment3.h"
#include "foundation/math/Triangle3.h"

// Distances from a point to a line, a segment and a triangle. Closest point 0 is the point itself.

class PointLineDistance : public DistanceQuery<PointLineDistance>
{
public:
    PointLineDistance(const Vector3& point, const Line3& line) : m_point(point), m_line(line) {}

    float ComputeSquared();

    const Vector3& GetPoint() const { return m_point; }
    const Line3& GetLine() const { return m_line; }
    float GetLineParameter() const { return m_lineParameter; }

private:
    float m_lineParameter = 0.0f;
    Vector3 m_point;
    Line3 m_line;
};

// The segment parameter is stored encoded: 0 when the closest point is the start end, 1 when it is the
// far end, otherwise the signed offset of the closest point from the centre along the direction.
class PointSegmentDistance : public DistanceQuery<PointSegmentDistance>
{
public:
    PointSegmentDistance(const Vector3& point, const Segment3& segment) : m_point(point), m_segment(segment) {}

    float ComputeSquared();

    const Vector3& GetPoint() const { return m_point; }
    const Segment3& GetSegment() const { return m_segment; }
    float GetSegmentParameter() const { return m_segmentParameter; }

private:
    Vector3 m_point;
    Segment3 m_segment;
    float m_segmentParameter = 0.0f;
};

// The closest triangle point as barycentric weights: corner0 * w0 + corner1 * w1 + corner2 * w2.
class PointTriangleDistance : public DistanceQuery<PointTriangleDistance>
{
public:
    PointTriangleDistance(const Vector3& point, const Triangle3& triangle) : m_point(point), m_triangle(triangle) {}

    float ComputeSquared();

    const Vector3& GetPoint() const { return m_point; }
    const Triangle3& GetTriangle() const { return m_triangle; }
    // index 0 to 2.
    float GetWeight(int index) const { return m_weights[index]; }

private:
    Vector3 m_point;
    Triangle3 m_triangle;
    float m_weights[3] = {0.0f, 0.0f, 0.0f};
};

// The squared distances (not the distances); each parameter is written only to an output that is not
// null. DistancePointTriangle writes three consecutive weights.
float DistancePointLine(const Vector3& point, const Line3& line, float* lineParameter = nullptr);
float DistancePointSegment(const Vector3& point, const Segment3& segment, float* segmentParameter = nullptr);
float DistancePointTriangle(const Vector3& point, const Triangle3& triangle, float* weights = nullptr);
