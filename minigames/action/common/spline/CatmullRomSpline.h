#pragma once

#include "foundation/math/Vector3.h"

#include <cstdint>
#include <vector>

// A smooth curve through an ordered list of control points (uniform Catmull-Rom, the end points
// repeated at both ends), measured by sampling so that an object can move along it at an even speed.
// Nothing is cached: every query evaluates the curve afresh. The curve parameter u runs from 0 (the
// first point) to n - 1 (the last).
//
//   CatmullRomSpline path;
//   path.Add(start); path.Add(apex); path.Add(end);
//   const Vector3 p = path.PointAtLengthFraction(0.5f, 100, &CatmullRomSpline::EuclideanDistance);
class CatmullRomSpline
{
public:
    using Distance = float (*)(const Vector3& a, const Vector3& b);

    static float EuclideanDistance(const Vector3& a, const Vector3& b) { return (a - b).Length(); }

    void Clear() { m_points.clear(); }
    void Add(const Vector3& point) { m_points.push_back(point); }
    const std::vector<Vector3>& GetPoints() const { return m_points; }

    // The point at curve parameter u; the first point at or below 0, the last at or above n - 1, the
    // straight line with two points. An empty curve gives (0, 0, 0).
    Vector3 PointAt(float u) const;
    // The sum of the distances between sampleCount + 1 evenly spaced parameters over the whole curve.
    float Length(std::int32_t sampleCount, Distance distance) const;
    // The point at the fraction (0 to 1) of the measured length, the parameter interpolated linearly
    // within a sample segment; the first point at or below 0, the last at or above 1.
    Vector3 PointAtLengthFraction(float fraction, std::int32_t sampleCount, Distance distance) const;

private:
    std::vector<Vector3> m_points;
};
