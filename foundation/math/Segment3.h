#pragma once

#include "foundation/math/Vector3.h"

// The points center + t * direction for -extent <= t <= extent; the direction is of unit length and
// the extent is half the length.
struct Segment3
{
    Vector3 center = Vector3::Zero;
    Vector3 direction = Vector3::UnitX;
    float extent = 0.0f;

    Segment3() = default;
    Segment3(const Vector3& center_, const Vector3& direction_, float extent_)
        : center(center_), direction(direction_), extent(extent_)
    {
    }
    // The segment from start to end. Equal end points give a direction of FLT_MAX components.
    Segment3(const Vector3& start, const Vector3& end);

    Vector3 GetStart() const { return center - extent * direction; }
    Vector3 GetEnd() const { return center + extent * direction; }
    Vector3 PointAt(float t) const { return center + t * direction; }
};
