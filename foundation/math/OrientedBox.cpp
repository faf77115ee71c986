/*
 * Builds a box from a rotation matrix and finds its eight corners by stepping from the centre
 * along the scaled axes.
 */
#include "foundation/math/OrientedBox.h"

#include "foundation/math/Matrix3.h"

OrientedBox::OrientedBox(const Vector3& center_, const Matrix3& orientation, float extent0, float extent1,
                         float extent2)
    : center(center_),
      axes{Vector3(orientation(0, 0), orientation(0, 1), orientation(0, 2)),
           Vector3(orientation(1, 0), orientation(1, 1), orientation(1, 2)),
           Vector3(orientation(2, 0), orientation(2, 1), orientation(2, 2))},
      extents{extent0, extent1, extent2}
{
}

void OrientedBox::GetCorners(Vector3 (&corners)[CORNER_COUNT]) const
{
    for (int i = 0; i < CORNER_COUNT; ++i)
    {
        Vector3 corner = center;
        for (int axis = 0; axis < 3; ++axis)
        {
            // For i = 5 (binary 101) the signs are +, -, +: extents 1, 2 and 3 on the default axes
            // give center + (1, -2, 3).
            const float sign = (i & (1 << axis)) != 0 ? 1.0f : -1.0f;
            corner += axes[axis] * (sign * extents[axis]);
        }
        corners[i] = corner;
    }
}
