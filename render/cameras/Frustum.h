#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector4.h"

class AxisAlignedBox;

// A view volume bounded by six planes (a, b, c, d): a point (x, y, z) lies on the inner side of a
// plane when a * x + b * y + c * z + d >= 0. The planes are stored in the order left, right, top,
// bottom, near, far, together with the combined matrix they were made from.
class Frustum
{
public:
    enum PlaneIndex
    {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3,
        Near = 4,
        Far = 5,
        PlaneCount = 6,
    };

    enum Classification
    {
        Inside = 0,
        Crossing = 1,
        Outside = 2,
    };

    static constexpr int CornerCount = 8;

    // Builds the planes of projection x view, each scaled so that its normal (a, b, c) has unit length.
    void Update(const Matrix4& view, const Matrix4& projection);
    // Builds the planes from eight corners, near face first, each face in the order top-left,
    // top-right, bottom-left, bottom-right as seen by the viewer; the matrix is kept. (The selection
    // volumes of the editor are built this way from corners it moved.)
    void SetFromCorners(const Vector3 corners[CornerCount]);
    // The world positions of the clip-space corners (-1, -1), (1, -1), (1, 1), (-1, 1) at depth 0 and
    // then at depth 1: the near face first.
    void GetCorners(Vector3 corners[CornerCount]) const;

    // True when the box lies wholly outside one of the planes.
    bool IsBoxOutside(const AxisAlignedBox& box) const;
    // True when the box lies strictly inside every plane.
    bool IsBoxInside(const AxisAlignedBox& box) const;
    Classification ClassifyBox(const AxisAlignedBox& box) const;
    Classification ClassifySphere(const Vector3& centre, float radius) const;

    const Vector4& GetPlane(int index) const { return m_planes[index]; }
    const Matrix4& GetMatrix() const { return m_matrix; }

private:
    // The order in which the box tests try the planes: near first, far last.
    static constexpr int TestOrder[PlaneCount] = {Near, Left, Right, Top, Bottom, Far};

    float Distance(int plane, const Vector3& point) const;
    // The box corner farthest along the plane's normal, and the one farthest against it.
    Vector3 PositiveCorner(int plane, const AxisAlignedBox& box) const;
    Vector3 NegativeCorner(int plane, const AxisAlignedBox& box) const;

    Vector4 m_planes[PlaneCount];
    Matrix4 m_matrix;
};
