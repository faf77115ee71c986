/*
 * Combines, compares and transforms boxes kept as a minimum and a maximum corner. Extend and Merge
 * both end in Union, and Intersection relies on Intersects before it writes anything. The inverted
 * limits of the empty box let Union grow from it without a special case, while Transform has to
 * treat empty boxes apart.
 */
#include "foundation/math/AxisAlignedBox.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Scalar.h"

#include <cmath>

bool AxisAlignedBox::IsEmpty() const
{
    return m_minimum.x > m_maximum.x || m_minimum.y > m_maximum.y || m_minimum.z > m_maximum.z;
}

void AxisAlignedBox::Reset()
{
    *this = AxisAlignedBox();
}

void AxisAlignedBox::Extend(const Vector3& point)
{
    Merge(AxisAlignedBox(point, point));
}

void AxisAlignedBox::Merge(const AxisAlignedBox& other)
{
    // The result may be this box itself, since Union reads each limit before overwriting it and
    // does not need it again.
    Union(other, *this);
}

void AxisAlignedBox::Union(const AxisAlignedBox& other, AxisAlignedBox& result) const
{
    for (int axis = 0; axis < 3; ++axis)
    {
        result.m_minimum[axis] = MinFloat(m_minimum[axis], other.m_minimum[axis]);
        result.m_maximum[axis] = MaxFloat(m_maximum[axis], other.m_maximum[axis]);
    }
}

bool AxisAlignedBox::Intersection(const AxisAlignedBox& other, AxisAlignedBox& result) const
{
    // Disjoint boxes would give inverted limits below, and the result must stay untouched for
    // them.
    if (!Intersects(other))
        return false;
    for (int axis = 0; axis < 3; ++axis)
    {
        result.m_maximum[axis] = MinFloat(m_maximum[axis], other.m_maximum[axis]);
        result.m_minimum[axis] = MaxFloat(m_minimum[axis], other.m_minimum[axis]);
    }
    return true;
}

bool AxisAlignedBox::OverlapsOnAxis(const AxisAlignedBox& other, int axis) const
{
    // Touching counts: [0, 2] and [2, 5] overlap, as 2 <= 2 and 5 >= 0.
    return other.m_minimum[axis] <= m_maximum[axis] && other.m_maximum[axis] >= m_minimum[axis];
}

bool AxisAlignedBox::Intersects(const AxisAlignedBox& other) const
{
    return OverlapsX(other) && OverlapsY(other) && OverlapsZ(other);
}

bool AxisAlignedBox::Contains(const AxisAlignedBox& other) const
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!(m_minimum[axis] <= other.m_minimum[axis] && m_maximum[axis] >= other.m_maximum[axis]))
            return false;
    }
    return true;
}

void AxisAlignedBox::Transform(const Matrix4& matrix)
{
    // Any box that holds nothing, not only the canonical empty one, stays empty: its negative
    // half-extents would otherwise give infinite corners (the canonical box) or, mixed with positive
    // ones by a rotation, a box that holds points (a box inverted on x alone, turned about z).
    if (IsEmpty())
    {
        Reset();
        return;
    }
    const Vector3 half = (m_maximum - m_minimum) * 0.5f;
    const Vector3 centre = matrix.TransformPoint(GetCenter());
    Vector3 transformedHalf;
    for (int row = 0; row < 3; ++row)
    {
        // The absolute values keep half-extents from cancelling. A quarter turn about z takes the
        // half-extents (2, 1, 0) to (1, 2, 0). Other angles loosen the box, so repeated turns make
        // it grow.
        transformedHalf[row] = std::fabs(matrix(row, 0)) * half.x + std::fabs(matrix(row, 1)) * half.y +
                               std::fabs(matrix(row, 2)) * half.z;
    }
    m_minimum = centre - transformedHalf;
    m_maximum = centre + transformedHalf;
}
