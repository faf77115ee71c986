#pragma once

#include "foundation/math/Vector3.h"

// A solid cylinder spanning height / 2 to either side of the center along the unit axis. The extent
// is kept for its owners; the intersection finders do not use it.
struct Cylinder
{
    Vector3 center = Vector3::Zero;
    Vector3 axis = Vector3::UnitZ;
    float extent = 0.0f;
    float height = 0.0f;
    float radius = 0.0f;

    Cylinder() = default;
    Cylinder(const Vector3& center_, const Vector3& axis_, float extent_, float height_, float radius_)
        : center(center_), axis(axis_), extent(extent_), height(height_), radius(radius_)
    {
    }
};
