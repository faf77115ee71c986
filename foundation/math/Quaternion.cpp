/*
 * Converts rotations between quaternions and axis-angle, Euler, matrix and two-vector form, and
 * supplies the product, length and inverse behind them. The Euler builders chain SetAxisAngle and
 * Multiply, rotated vectors and axes are read through ToMatrix3, and the decompositions combine
 * Rotate, FromTwoVectors and Conjugate. The conversions take components as they stand, so a
 * quaternion that has drifted from unit length must go through Normalize first.
 */
#include "foundation/math/Quaternion.h"

#include "foundation/math/Scalar.h"

#include <cfloat>
#include <cmath>
#include <ostream>

Quaternion::Quaternion(const Vector3& axis, float angle)
{
    SetAxisAngle(axis, angle);
}

Quaternion::Quaternion(const Matrix3& m)
{
    const float trace = m(1, 1) + m(0, 0) + m(2, 2);
    // For a rotation matrix trace + 1 equals 4w², so a positive trace keeps s above 1 and the
    // division by it well conditioned. The identity has trace 3, giving s = 2, w = 1 and r = 0.25.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f);
        w = s * 0.5f;
        const float r = 0.5f / s;
        x = (m(2, 1) - m(1, 2)) * r;
        y = (m(0, 2) - m(2, 0)) * r;
        z = (m(1, 0) - m(0, 1)) * r;
        return;
    }
    // Start from the largest diagonal element (ties keep the lower index); j and k follow i cyclically.
    int i = 0;
    if (m(1, 1) > m(0, 0))
        i = 1;
    if (m(2, 2) > m(i, i))
        i = 2;
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    // s is twice the size of component i, and picking the largest diagonal element keeps it away
    // from zero. A half turn about z has diagonal (-1, -1, 1): i = 2, s = 2, z = 1 and w = 0.
    const float s = std::sqrt(m(i, i) - m(j, j) - m(k, k) + 1.0f);
    const float r = 0.5f / s;
    (*this)[1 + i] = s * 0.5f;
    w = (m(k, j) - m(j, k)) * r;
    (*this)[1 + j] = (m(j, i) + m(i, j)) * r;
    (*this)[1 + k] = (m(k, i) + m(i, k)) * r;
}

void Quaternion::SetAxisAngle(const Vector3& axis, float angle)
{
    const float half = angle * 0.5f;
    const float s = std::sin(half);
    *this = {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

void Quaternion::ToAxisAngle(Vector3& axis, float& angle) const
{
    const float lengthSquared = x * x + y * y + z * z;
    // The test is on the squared length, so a vector part shorter than about 0.00035 already
    // counts as no rotation. It also guards the division by the root below.
    if (lengthSquared > FLT_EPSILON)
    {
        // SafeAcos absorbs a w that rounding has pushed just past 1. The angle lies in [0, 2 pi].
        angle = 2.0f * SafeAcos(w);
        axis = Vector3(x, y, z) * (1.0f / std::sqrt(lengthSquared));
    }
    else
    {
        angle = 0.0f;
        axis = Vector3::UnitX;
    }
}

namespace
{
Quaternion EulerProduct(const Vector3& firstAxis, float first, const Vector3& secondAxis, float second,
                        const Vector3& thirdAxis, float third)
{
    // Rotate multiplies the matrix by the vector on its right, so the third rotation acts on a
    // vector first and the first one last.
    return Quaternion(firstAxis, first) * Quaternion(secondAxis, second) * Quaternion(thirdAxis, third);
}
}

Quaternion Quaternion::FromEulerAnglesXYZ(float first, float second, float third)
{
    return EulerProduct(Vector3::UnitX, first, Vector3::UnitY, second, Vector3::UnitZ, third);
}

Quaternion Quaternion::FromEulerAnglesXZY(float first, float second, float third)
{
    return EulerProduct(Vector3::UnitX, first, Vector3::UnitZ, second, Vector3::UnitY, third);
}

Quaternion Quaternion::FromEulerAnglesYXZ(float first, float second, float third)
{
    return EulerProduct(Vector3::UnitY, first, Vector3::UnitX, second, Vector3::UnitZ, third);
}

Quaternion Quaternion::FromEulerAnglesYZX(float first, float second, float third)
{
    return EulerProduct(Vector3::UnitY, first, Vector3::UnitZ, second, Vector3::UnitX, third);
}

Quaternion Quaternion::FromEulerAnglesZXY(float first, float second, float third)
{
    return EulerProduct(Vector3::UnitZ, first, Vector3::UnitX, second, Vector3::UnitY, third);
}

Quaternion Quaternion::FromEulerAnglesZYX(float first, float second, float third)
{
    return EulerProduct(Vector3::UnitZ, first, Vector3::UnitY, second, Vector3::UnitX, third);
}

Quaternion Quaternion::FromTwoVectors(const Vector3& from, const Vector3& to)
{
    // The bisector lies half the angle away from from, so its dot and cross products with from are
    // directly the cosine and the scaled sine of the half angle. From X to Y it is (0.7071,
    // 0.7071, 0), which gives w = z = 0.7071, a quarter turn about z.
    Vector3 bisector = from + to;
    const float length = bisector.Length();
    // Exactly opposite vectors sum to zero; leaving the bisector at zero makes real 0 and leads to
    // the half turn below.
    if (length != 0.0f)
        bisector /= length;

    const float real = from.Dot(bisector);
    if (real != 0.0f)
    {
        const Vector3 axis = from.Cross(bisector);
        return {real, axis.x, axis.y, axis.z};
    }
    // Opposite vectors: a half turn about an axis perpendicular to from.
    if (std::fabs(from.y) <= std::fabs(from.x))
    {
        // The root contains the larger of |x| and |y|, so it cannot be zero for a unit vector. For
        // from = X the axis comes out as +z.
        const float s = 1.0f / std::sqrt(from.x * from.x + from.z * from.z);
        return {real, -from.z * s, 0.0f, from.x * s};
    }
    const float s = 1.0f / std::sqrt(from.y * from.y + from.z * from.z);
    return {real, 0.0f, from.z * s, -from.y * s};
}

Quaternion Quaternion::Multiply(const Quaternion& q) const
{
    // All four components are computed before anything is stored, which lets operator*= assign the
    // result to its own operand. Order matters: (0, 1, 0, 0) times (0, 0, 1, 0) has z = 1, the
    // reverse has z = -1.
    return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w};
}

float Quaternion::Length() const
{
    return std::sqrt(LengthSquared());
}

float Quaternion::Normalize()
{
    const float length = Length();
    // A NaN length fails this comparison too and ends as the zero quaternion.
    if (length > FLT_EPSILON)
    {
        *this *= 1.0f / length;
        return length;
    }
    *this = {0.0f, 0.0f, 0.0f, 0.0f};
    return 0.0f;
}

Quaternion Quaternion::Inverse() const
{
    const float norm = LengthSquared();
    // Written as a negated comparison so that a NaN norm also takes this branch.
    if (!(norm > 0.0f))
        return {0.0f, 0.0f, 0.0f, 0.0f};
    return Conjugate() * (1.0f / norm);
}

Matrix3 Quaternion::ToMatrix3() const
{
    return {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z),        2.0f * (x * z + w * y),
            2.0f * (x * y + w * z),        1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x),
            2.0f * (x * z - w * y),        2.0f * (y * z + w * x),        1.0f - 2.0f * (x * x + y * y)};
}

Vector3 Quaternion::Rotate(const Vector3& v) const
{
    // The matrix is rebuilt on each call; to rotate many vectors, keep one ToMatrix3() result and
    // multiply by that.
    return ToMatrix3() * v;
}

Vector3 Quaternion::AxisX() const
{
    return ToMatrix3().GetColumn(0);
}

Vector3 Quaternion::AxisY() const
{
    return ToMatrix3().GetColumn(1);
}

Vector3 Quaternion::AxisZ() const
{
    return ToMatrix3().GetColumn(2);
}

float Quaternion::AngleTo(const Quaternion& q) const
{
    // q and -q are the same rotation, so the sign of the dot product is dropped. Without fabs,
    // comparing q with -q would give 2 pi instead of 0.
    return 2.0f * SafeAcos(std::fabs(Dot(q)));
}

void Quaternion::DecomposeTwistSwing(const Vector3& axis, Quaternion& twist, Quaternion& swing) const
{
    swing = FromTwoVectors(axis, Rotate(axis));
    twist = *this * swing.Conjugate();
}

void Quaternion::DecomposeSwingTwist(const Vector3& axis, Quaternion& swing, Quaternion& twist) const
{
    // The swing is the shortest arc from the axis to its image. Undoing it on the left brings the
    // image back to the axis, so what remains can only turn about the axis.
    swing = FromTwoVectors(axis, Rotate(axis));
    twist = swing.Conjugate() * *this;
}

std::ostream& operator<<(std::ostream& stream, const Quaternion& q)
{
    return stream << "x=" << q.x << " y=" << q.y << " z=" << q.z << " w=" << q.w << " ";
}
