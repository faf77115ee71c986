/*
 * Stores a triangle's corners in order; the default one has all three at the origin.
 */
#pragma once

#include "foundation/math/Vector3.h"

struct Triangle3
{
    Vector3 corners[3];

    Triangle3() = default;
    Triangle3(const Vector3& corner0, const Vector3& corner1, const Vector3& corner2)
        : corners{corner0, corner1, corner2}
    {
    }
};
