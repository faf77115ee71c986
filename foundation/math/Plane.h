#pragma once

#include "foundation/math/Vector3.h"
#include "foundation/math/Vector4.h"

// The points X with normal . X = constant. The normal is of unit length when the plane is built from
// three points; the other constructors take it as passed.
class Plane
{
public:
    // The plane x = 0 with normal (1, 0, 0).
    Plane() = default;
    // normal = (x, y, z), constant = w.
    explicit Plane(const Vector4& coefficients);
    Plane(const Vector3& normal, float constant);
    // The plane with this normal through the point.
    Plane(const Vector3& normal, const Vector3& point);
    // The plane through three points; the normal points to the side from which they appear
    // counter-clockwise. Collinear points give a normal of FLT_MAX components.
    Plane(const Vector3& p0, const Vector3& p1, const Vector3& p2);

    const Vector3& GetNormal() const { return m_normal; }
    float GetConstant() const { return m_constant; }

    // normal . p - constant: positive on the side the normal points to.
    float DistanceTo(const Vector3& p) const;
    // -1, 0 or +1 by the sign of DistanceTo; exactly 0 gives 0.
    int WhichSide(const Vector3& p) const;

    // The constants compare as floats, the normals byte-wise.
    friend bool operator==(const Plane& a, const Plane& b)
    {
        return a.m_constant == b.m_constant && a.m_normal == b.m_normal;
    }

private:
    Vector3 m_normal = Vector3::UnitX;
    float m_constant = 0.0f;
};
