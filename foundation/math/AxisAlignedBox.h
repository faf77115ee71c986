#pragma once

#include "foundation/math/Vector3.h"

#include <cfloat>

class Matrix4;

// The points with minimum <= p <= maximum on every axis. The empty box has the minimum
// (FLT_MAX, FLT_MAX, FLT_MAX) and the maximum (-FLT_MAX, -FLT_MAX, -FLT_MAX), so that extending it by
// a point gives exactly that point; any box whose minimum exceeds its maximum on an axis holds nothing.
class AxisAlignedBox
{
public:
    // The empty box.
    AxisAlignedBox() = default;
    AxisAlignedBox(const Vector3& minimum, const Vector3& maximum) : m_minimum(minimum), m_maximum(maximum) {}
    // The arguments come in per-axis pairs.
    AxisAlignedBox(float xMin, float xMax, float yMin, float yMax, float zMin, float zMax)
        : m_minimum(xMin, yMin, zMin), m_maximum(xMax, yMax, zMax)
    {
    }

    const Vector3& GetMinimum() const { return m_minimum; }
    const Vector3& GetMaximum() const { return m_maximum; }
    // The minimum plus half the extent: the centre that Transform moves.
    Vector3 GetCenter() const { return m_minimum + (m_maximum - m_minimum) * 0.5f; }
    // True when the minimum exceeds the maximum on some axis (the empty box included).
    bool IsEmpty() const;

    // Makes the box empty.
    void Reset();
    // Grows the box to hold the point, or the other box; per axis through MinFloat and MaxFloat.
    void Extend(const Vector3& point);
    void Merge(const AxisAlignedBox& other);
    // result = the smallest box holding both; this box is unchanged.
    void Union(const AxisAlignedBox& other, AxisAlignedBox& result) const;
    // False when the boxes are disjoint (result untouched); otherwise result = the overlap.
    bool Intersection(const AxisAlignedBox& other, AxisAlignedBox& result) const;

    // Overlap on all three axes (or one), touching faces included.
    bool Intersects(const AxisAlignedBox& other) const;
    bool OverlapsX(const AxisAlignedBox& other) const { return OverlapsOnAxis(other, 0); }
    bool OverlapsY(const AxisAlignedBox& other) const { return OverlapsOnAxis(other, 1); }
    bool OverlapsZ(const AxisAlignedBox& other) const { return OverlapsOnAxis(other, 2); }
    // True when the other box lies inside this one, faces included.
    bool Contains(const AxisAlignedBox& other) const;

    // Replaces the box by the axis-aligned bounds of the box transformed by the matrix: the centre is
    // transformed as a point and the half-extents by the absolute values of the upper-left 3 x 3. Exact
    // when the matrix only translates and scales. A box that holds nothing stays empty.
    void Transform(const Matrix4& matrix);

private:
    bool OverlapsOnAxis(const AxisAlignedBox& other, int axis) const;

    Vector3 m_minimum{FLT_MAX, FLT_MAX, FLT_MAX};
    Vector3 m_maximum{-FLT_MAX, -FLT_MAX, -FLT_MAX};
};
