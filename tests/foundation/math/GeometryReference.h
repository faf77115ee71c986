#pragma once

#include "foundation/math/OrientedBox.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Triangle3.h"
#include "foundation/math/Vector3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Slow, obviously correct references for the distance queries: every squared distance between convex
// shapes is convex in the shapes' parameters, so nested one-dimensional searches in double precision find it.

// A right triangle in the z = 0 plane with legs of 2 along x and y.
inline const Triangle3 RightTriangle(Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f));

// Deterministic inputs for the reference comparisons. Each shape draws its numbers in the order it lists
// them (braced lists are evaluated left to right; the arguments of a call are not).
class ShapeRandom
{
public:
    explicit ShapeRandom(std::uint32_t seed) : m_state(seed) {}

    float Next(float low, float high)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(m_state >> 8) / 16777216.0f;
    }
    Vector3 Point(float range) { return {Next(-range, range), Next(-range, range), Next(-range, range)}; }
    Vector3 Direction()
    {
        Vector3 direction = Point(1.0f);
        while (direction.LengthSquared() < 0.01f)
            direction = Point(1.0f);
        direction.Normalize();
        return direction;
    }
    Triangle3 Triangle(float range) { return {Point(range), Point(range), Point(range)}; }
    // A box turned about a random axis, its centre within the range and each extent from low to high.
    OrientedBox Box(float range, float lowExtent, float highExtent)
    {
        const Vector3 axis = Direction();
        const Quaternion turn(axis, Next(0.0f, 6.0f));
        return {Point(range), turn.AxisX(), turn.AxisY(), turn.AxisZ(),
                Next(lowExtent, highExtent), Next(lowExtent, highExtent), Next(lowExtent, highExtent)};
    }

private:
    std::uint32_t m_state;
};

struct DoubleVector
{
    double x, y, z;

    DoubleVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    DoubleVector(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}

    DoubleVector operator+(const DoubleVector& b) const { return {x + b.x, y + b.y, z + b.z}; }
    DoubleVector operator-(const DoubleVector& b) const { return {x - b.x, y - b.y, z - b.z}; }
    DoubleVector operator*(double s) const { return {x * s, y * s, z * s}; }
    double Dot(const DoubleVector& b) const { return x * b.x + y * b.y + z * b.z; }
    double LengthSquared() const { return Dot(*this); }
};

// The minimum of a convex function over [low, high], by golden-section search: one new evaluation per
// step, the interval shrinking to 0.618 of its length.
template <typename Function>
double MinimiseConvex(Function f, double low, double high)
{
    const double ratio = 0.6180339887498949;
    double a = high - ratio * (high - low);
    double b = low + ratio * (high - low);
    double fa = f(a);
    double fb = f(b);
    for (int i = 0; i < 50; ++i)
    {
        if (fa < fb)
        {
            high = b;
            b = a;
            fb = fa;
            a = high - ratio * (high - low);
            fa = f(a);
        }
        else
        {
            low = a;
            a = b;
            fa = fb;
            b = low + ratio * (high - low);
            fb = f(b);
        }
    }
    return std::min({fa, fb, f(low), f(high)});
}

// The point of the triangle at weights (1 - s - t, s, t).
inline DoubleVector TrianglePoint(const Triangle3& triangle, double s, double t)
{
    const DoubleVector a(triangle.corners[0]);
    return a + (DoubleVector(triangle.corners[1]) - a) * s + (DoubleVector(triangle.corners[2]) - a) * t;
}

inline double ReferencePointTriangle(const DoubleVector& point, const Triangle3& triangle)
{
    return MinimiseConvex(
        [&](double s) {
            return MinimiseConvex([&](double t) { return (TrianglePoint(triangle, s, t) - point).LengthSquared(); },
                                  0.0, 1.0 - s);
        },
        0.0, 1.0);
}

inline double ReferencePointBox(const DoubleVector& point, const OrientedBox& box)
{
    const DoubleVector diff = point - DoubleVector(box.center);
    double squared = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        const double coordinate = diff.Dot(DoubleVector(box.axes[i]));
        const double excess = std::max(0.0, std::fabs(coordinate) - box.extents[i]);
        squared += excess * excess;
    }
    return squared;
}

// Succeeds when a float result agrees with a double reference up to rounding.
inline ::testing::AssertionResult MatchesReference(float actual, double reference)
{
    if (std::fabs(actual - reference) <= 1e-3 + 1e-4 * std::fabs(reference))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", reference " << reference;
}
