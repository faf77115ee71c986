#pragma once

#include "foundation/math/Vector3.h"

// The points origin + t * direction for every real t; the direction is taken to be of unit length.
struct Line3
{
    Vector3 origin = Vector3::Zero;
    Vector3 direction = Vector3::UnitX;

    Line3() = default;
    Line3(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_) {}

    Vector3 PointAt(float t) const { return origin + t * direction; }
};
