/*
 * Builds rotations from an axis and an angle, takes them apart again and carries the general 3 x 3
 * arithmetic. Interpolation joins the two: it extracts the turn between two rotations and rebuilds
 * a fraction of it. Scalar division and the inverse end in the scalar product. The rotation
 * functions expect unit axes and orthonormal matrices from the caller.
 */
#include "foundation/math/Matrix3.h"

#include "foundation/math/Scalar.h"

#include <cfloat>
#include <cmath>

Matrix3::Matrix3(const Vector3& axis, float angle) : Matrix3(RotationAxis(axis, angle)) {}

// The sum of c * I, k * axis * axis^T and s times the cross-product matrix of the axis. For (0, 0,
// 1) and a quarter turn, c = 0, s = 1 and k = 1 give rows (0, -1, 0), (1, 0, 0), (0, 0, 1), which
// take x to y.
Matrix3 Matrix3::RotationAxis(const Vector3& axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float k = 1.0f - c;
    const float x = axis.x;
    const float y = axis.y;
    const float z = axis.z;
    return {c + k * x * x,     k * x * y - s * z, k * x * z + s * y,
            k * x * y + s * z, c + k * y * y,     k * y * z - s * x,
            k * x * z - s * y, k * y * z + s * x, c + k * z * z};
}

Matrix3 Matrix3::Slerp(float t, const Matrix3& r0, const Matrix3& r1)
{
    Vector3 axis;
    float angle = 0.0f;
    // The turn that leads from r0 to r1, measured in r0's own axes, which is why the partial turn
    // is multiplied on the right. Its angle is at most pi, so the shorter way is taken. t is not
    // clamped: values outside [0, 1] continue the turn.
    r0.TransposeTimes(r1).ToAxisAngle(axis, angle);
    return r0 * RotationAxis(axis, t * angle);
}

void Matrix3::SetZero()
{
    *this = Zero;
}

void Matrix3::SetIdentity()
{
    *this = Matrix3();
}

Vector3 Matrix3::GetColumn(int column) const
{
    return {elements[column], elements[3 + column], elements[6 + column]};
}

void Matrix3::SetColumn(int column, const Vector3& v)
{
    elements[column] = v.x;
    elements[3 + column] = v.y;
    elements[6 + column] = v.z;
}

namespace
{
template <typename Operation>
Matrix3 ElementWise(const Matrix3& a, const Matrix3& b, Operation operation)
{
    Matrix3 result;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result(row, column) = operation(a(row, column), b(row, column));
    return result;
}
}

Matrix3 operator+(const Matrix3& a, const Matrix3& b)
{
    return ElementWise(a, b, [](float x, float y) { return x + y; });
}

Matrix3 operator-(const Matrix3& a, const Matrix3& b)
{
    return ElementWise(a, b, [](float x, float y) { return x - y; });
}

Matrix3 operator-(const Matrix3& a)
{
    return ElementWise(a, a, [](float x, float) { return -x; });
}

Matrix3 operator*(const Matrix3& a, float s)
{
    return ElementWise(a, a, [s](float x, float) { return x * s; });
}

Matrix3 operator/(const Matrix3& a, float s)
{
    if (s == 0.0f)
        return {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    return a * (1.0f / s);
}

Matrix3 operator*(const Matrix3& a, const Matrix3& b)
{
    Matrix3 result;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column);
    return result;
}

Vector3 operator*(const Matrix3& a, const Vector3& v)
{
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix3 Matrix3::Transpose() const
{
    const Matrix3& m = *this;
    return {m(0, 0), m(1, 0), m(2, 0), m(0, 1), m(1, 1), m(2, 1), m(0, 2), m(1, 2), m(2, 2)};
}

Matrix3 Matrix3::TransposeTimes(const Matrix3& b) const
{
    return Transpose() * b;
}

Matrix3 Matrix3::TimesTranspose(const Matrix3& b) const
{
    return *this * b.Transpose();
}

Matrix3 Matrix3::Inverse() const
{
    const Matrix3& m = *this;
    // The cofactors C(r, c), stored transposed: the adjugate.
    const Matrix3 adjugate(m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1), m(0, 2) * m(2, 1) - m(0, 1) * m(2, 2),
                           m(0, 1) * m(1, 2) - m(0, 2) * m(1, 1), m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2),
                           m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0), m(0, 2) * m(1, 0) - m(0, 0) * m(1, 2),
                           m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0), m(0, 1) * m(2, 0) - m(0, 0) * m(2, 1),
                           m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0));
    // Expands along row 0, whose cofactors sit in column 0 of the adjugate because of the
    // transposed storage.
    const float determinant = m(0, 0) * adjugate(0, 0) + m(0, 1) * adjugate(1, 0) + m(0, 2) * adjugate(2, 0);
    if (std::fabs(determinant) <= FLT_EPSILON)
        return Zero;
    return adjugate / determinant;
}

// The angle comes from the trace, which is 1 + 2 cos(angle) for a rotation; the axis then needs
// separate handling at 0 and pi.
void Matrix3::ToAxisAngle(Vector3& axis, float& angle) const
{
    const Matrix3& m = *this;
    // Rounding can push the cosine just past +-1; clamping keeps the angle a number.
    const float cosine = Clamp((m(0, 0) + m(1, 1) + m(2, 2) - 1.0f) * 0.5f, -1.0f, 1.0f);
    angle = std::acos(cosine);
    if (angle > 0.0f && angle < Pi)
    {
        // These differences equal 2 sin(angle) * axis. A quarter turn about z gives (0, 0, 2),
        // normalized to (0, 0, 1).
        axis = {m(2, 1) - m(1, 2), m(0, 2) - m(2, 0), m(1, 0) - m(0, 1)};
        if (axis.Normalize() > 0.0f)
            return;
        // A symmetric rotation matrix turns by 0 or by a half turn; rounding moved its cosine off +-1.
        angle = cosine > 0.0f ? 0.0f : Pi;
    }
    if (!(angle > 0.0f))
    {
        axis = Vector3::UnitX;
        return;
    }
    // A half turn: the axis comes from the largest diagonal element of the symmetric matrix.
    if (m(0, 0) >= m(1, 1) && m(0, 0) >= m(2, 2))
    {
        // A half turn is 2 * axis * axis^T - I, so the root is taken of 4 * x^2, and m(0, 1) is 2
        // * x * y. Choosing the largest diagonal element keeps the divisor at about 0.577 or more.
        // The positive root suffices, since axis and -axis give the same half turn.
        axis.x = std::sqrt(m(0, 0) - m(1, 1) - m(2, 2) + 1.0f) * 0.5f;
        const float half = 0.5f / axis.x;
        axis.y = half * m(0, 1);
        axis.z = half * m(0, 2);
    }
    else if (m(1, 1) > m(0, 0) && m(1, 1) >= m(2, 2))
    {
        // A half turn about y has diagonal (-1, 1, -1): half the root of 4 gives y = 1, and the
        // zero off-diagonal elements give x = z = 0.
        axis.y = std::sqrt(m(1, 1) - m(0, 0) - m(2, 2) + 1.0f) * 0.5f;
        const float half = 0.5f / axis.y;
        axis.x = half * m(0, 1);
        axis.z = half * m(1, 2);
    }
    else
    {
        axis.z = std::sqrt(m(2, 2) - m(0, 0) - m(1, 1) + 1.0f) * 0.5f;
        const float half = 0.5f / axis.z;
        axis.x = half * m(0, 2);
        axis.y = half * m(1, 2);
    }
}

void Matrix3::Orthonormalize()
{
    Vector3 column0 = GetColumn(0);
    // Column 0 keeps its direction and the later columns give way to it. The columns must be
    // linearly independent, because each remaining length becomes a divisor.
    column0 *= 1.0f / column0.Length();

    Vector3 column1 = GetColumn(1);
    column1 -= column0.Dot(column1) * column0;
    column1 *= 1.0f / column1.Length();

    Vector3 column2 = GetColumn(2);
    // Both projections use column2 as it was read. Columns (2, 0, 0), (1, 3, 0) and (1, 1, 4) give
    // 1 and 1 here, leaving (0, 0, 4), so the result is the identity.
    const float along0 = column0.Dot(column2);
    const float along1 = column1.Dot(column2);
    column2 = column2 - along0 * column0 - along1 * column1;
    column2 *= 1.0f / column2.Length();

    SetColumn(0, column0);
    SetColumn(1, column1);
    SetColumn(2, column2);
}
