#pragma once

#include "foundation/math/Vector3.h"

#include <cmath>

// The part every distance query shares: the two closest points, closest point 0 on the first input and
// closest point 1 on the second. A query copies its inputs, computes nothing until asked, and keeps
// its closest points and parameters from the last computation. Query supplies ComputeSquared.
template <typename Query>
class DistanceQuery
{
public:
    // The distance: the square root of ComputeSquared.
    float Compute() { return std::sqrt(static_cast<Query*>(this)->ComputeSquared()); }

    const Vector3& GetClosestPoint0() const { return m_closestPoint0; }
    const Vector3& GetClosestPoint1() const { return m_closestPoint1; }

protected:
    DistanceQuery() = default;

    // The squared distance between the two closest points.
    float ClosestPointsDistanceSquared() const { return (m_closestPoint1 - m_closestPoint0).LengthSquared(); }

    Vector3 m_closestPoint0 = Vector3::Zero;
    Vector3 m_closestPoint1 = Vector3::Zero;
};
