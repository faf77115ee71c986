#pragma once

#include "foundation/math/Line3.h"
#include "foundation/math/Vector3.h"

// The points origin + t * direction for t >= 0; the direction is taken to be of unit length.
struct Ray3
{
    Vector3 origin = Vector3::Zero;
    Vector3 direction = Vector3::UnitX;

    Ray3() = default;
    Ray3(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_) {}

    Vector3 PointAt(float t) const { return origin + t * direction; }
    // The line the ray lies on.
    Line3 GetLine() const { return {origin, direction}; }
};
