#pragma once

#include "foundation/math/DistanceQuery.h"
#include "foundation/math/Line3.h"
#include "foundation/math/Ray3.h"
#include "foundation/math/Segment3.h"

// Distances between two linear shapes. Directions are taken as unit vectors. Two shapes count as
// parallel when |1 - (D0 . D1)^2| < 1e-6; ray parameters are >= 0 and segment parameters lie in
// [-extent, extent]. The closest points are origin + parameter * direction (center + ... for segments).

class LineLineDistance : public DistanceQuery<LineLineDistance>
{
public:
    LineLineDistance(const Line3& line0, const Line3& line1) : m_line0(line0), m_line1(line1) {}

    // Parallel lines: the parameter on line 1 is 0.
    float ComputeSquared();

    const Line3& GetLine0() const { return m_line0; }
    const Line3& GetLine1() const { return m_line1; }
    float GetLine0Parameter() const { return m_line0Parameter; }
    float GetLine1Parameter() const { return m_line1Parameter; }

private:
    Line3 m_line0;
    Line3 m_line1;
    float m_line0Parameter = 0.0f;
    float m_line1Parameter = 0.0f;
};

class RayRayDistance : public DistanceQuery<RayRayDistance>
{
public:
    RayRayDistance(const Ray3& ray0, const Ray3& ray1) : m_ray0(ray0), m_ray1(ray1) {}

    float ComputeSquared();

    const Ray3& GetRay0() const { return m_ray0; }
    const Ray3& GetRay1() const { return m_ray1; }
    float GetRay0Parameter() const { return m_ray0Parameter; }
    float GetRay1Parameter() const { return m_ray1Parameter; }

private:
    Ray3 m_ray0;
    Ray3 m_ray1;
    float m_ray0Parameter = 0.0f;
    float m_ray1Parameter = 0.0f;
};

class LineSegmentDistance : public DistanceQuery<LineSegmentDistance>
{
public:
    LineSegmentDistance(const Line3& line, const Segment3& segment) : m_line(line), m_segment(segment) {}

    // Parallel shapes: the segment parameter is 0 (its centre).
    float ComputeSquared();

    const Line3& GetLine() const { return m_line; }
    const Segment3& GetSegment() const { return m_segment; }
    float GetLineParameter() const { return m_lineParameter; }
    float GetSegmentParameter() const { return m_segmentParameter; }

private:
    Line3 m_line;
    Segment3 m_segment;
    float m_lineParameter = 0.0f;
    float m_segmentParameter = 0.0f;
};

class RaySegmentDistance : public DistanceQuery<RaySegmentDistance>
{
public:
    RaySegmentDistance(const Ray3& ray, const Segment3& segment) : m_ray(ray), m_segment(segment) {}

    // Parallel shapes: the segment end nearer the ray's origin side (-extent when the directions are
    // opposite, +extent otherwise).
    float ComputeSquared();

    const Ray3& GetRay() const { return m_ray; }
    const Segment3& GetSegment() const { return m_segment; }
    float GetRayParameter() const { return m_rayParameter; }
    float GetSegmentParameter() const { return m_segmentParameter; }

private:
    Ray3 m_ray;
    Segment3 m_segment;
    float m_rayParameter = 0.0f;
    float m_segmentParameter = 0.0f;
};

// The squared distances (not the distances); each parameter is written only to an output that is not
// null.
float DistanceLineLine(const Line3& line0, const Line3& line1, float* line0Parameter = nullptr,
                       float* line1Parameter = nullptr);
float DistanceRayRay(const Ray3& ray0, const Ray3& ray1, float* ray0Parameter = nullptr,
                     float* ray1Parameter = nullptr);
float DistanceLineSegment(const Line3& line, const Segment3& segment, float* lineParameter = nullptr,
                          float* segmentParameter = nullptr);
float DistanceRaySegment(const Ray3& ray, const Segment3& segment, float* rayParameter = nullptr,
                         float* segmentParameter = nullptr);
