#pragma once

#include "foundation/math/Vector3.h"

class Matrix3;

// The points center + y0 * axes[0] + y1 * axes[1] + y2 * axes[2] with -extents[i] <= yi <= extents[i].
// The axes are orthonormal.
struct OrientedBox
{
    static constexpr int CORNER_COUNT = 8;

    Vector3 center = Vector3::Zero;
    Vector3 axes[3] = {Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ};
    float extents[3] = {0.0f, 0.0f, 0.0f};

    OrientedBox() = default;
    OrientedBox(const Vector3& center_, const Vector3& axis0, const Vector3& axis1, const Vector3& axis2,
                float extent0, float extent1, float extent2)
        : center(center_), axes{axis0, axis1, axis2}, extents{extent0, extent1, extent2}
    {
    }
    // The axes are the rows of the orientation.
    OrientedBox(const Vector3& center_, const Matrix3& orientation, float extent0, float extent1, float extent2);

    // Corner i lies on the plus side of axis k when bit k of i is set: the all-minus corner comes first
    // and the sign patterns follow in binary counting order.
    void GetCorners(Vector3 (&corners)[CORNER_COUNT]) const;
};
