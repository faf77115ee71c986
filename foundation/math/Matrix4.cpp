/*
 * Implements the arithmetic of 4 x 4 matrices: access to parts, element-wise and matrix products,
 * vector transforms, transpose and inverse. The element-wise operators hand a lambda to one shared
 * loop, and the transposed products are put together from Transpose and the matrix product.
 * Functions that return a matrix build a separate one, so an operand may also be the target of the
 * assignment.
 */
#include "foundation/math/Matrix4.h"

#include <cfloat>

void Matrix4::SetZero()
{
    *this = Zero;
}

void Matrix4::SetIdentity()
{
    *this = Identity;
}

void Matrix4::SetRotation(const Matrix3& r)
{
    *this = Identity;
    // SetMatrix3 leaves row 3 and column 3 alone, so the identity has to be assigned first to
    // clear an old translation or projective row.
    SetMatrix3(r);
}

void Matrix4::SetMatrix3(const Matrix3& r)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            (*this)(row, column) = r(row, column);
}

Matrix3 Matrix4::GetMatrix3() const
{
    const Matrix4& m = *this;
    return {m(0, 0), m(0, 1), m(0, 2), m(1, 0), m(1, 1), m(1, 2), m(2, 0), m(2, 1), m(2, 2)};
}

Vector4 Matrix4::GetRowVector(int row) const
{
    return {elements[4 * row], elements[4 * row + 1], elements[4 * row + 2], elements[4 * row + 3]};
}

// Neighbours in a column lie four floats apart, hence the offsets 0, 4 and 8. Column 3 works too,
// and GetTranslation relies on that.
Vector3 Matrix4::GetColumn(int column) const
{
    return {elements[column], elements[4 + column], elements[8 + column]};
}

void Matrix4::SetColumn(int column, const Vector3& v)
{
    elements[column] = v.x;
    elements[4 + column] = v.y;
    elements[8 + column] = v.z;
}

Vector3 Matrix4::GetTranslation() const
{
    return GetColumn(3);
}

void Matrix4::SetTranslation(const Vector3& t)
{
    SetColumn(3, t);
}

namespace
{
// The unary and scalar operators pass the same matrix twice and ignore the second value; a scalar
// travels in the lambda's capture.
template <typename Operation>
Matrix4 ElementWise(const Matrix4& a, const Matrix4& b, Operation operation)
{
    Matrix4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(row, column) = operation(a(row, column), b(row, column));
    return result;
}
}

Matrix4 operator+(const Matrix4& a, const Matrix4& b)
{
    return ElementWise(a, b, [](float x, float y) { return x + y; });
}

Matrix4 operator-(const Matrix4& a, const Matrix4& b)
{
    return ElementWise(a, b, [](float x, float y) { return x - y; });
}

Matrix4 operator-(const Matrix4& a)
{
    return ElementWise(a, a, [](float x, float) { return -x; });
}

Matrix4 operator*(const Matrix4& a, float s)
{
    return ElementWise(a, a, [s](float x, float) { return x * s; });
}

Matrix4 operator/(const Matrix4& a, float s)
{
    // Negative zero compares equal to 0 as well, so it takes this branch and also gives positive
    // FLT_MAX.
    if (s == 0.0f)
        return ElementWise(a, a, [](float, float) { return FLT_MAX; });
    return a * (1.0f / s);
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                                  a(row, 3) * b(3, column);
    return result;
}

Vector4 Matrix4::Transform(const Vector4& v) const
{
    const Matrix4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
            m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
}

// Gives what Transform gives for w = 1, less the fourth component. A matrix with a projective
// bottom row, such as one from Perspective, needs Transform and a division by w instead.
Vector3 Matrix4::TransformPoint(const Vector3& p) const
{
    const Matrix4& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

Matrix4 Matrix4::Transpose() const
{
    Matrix4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(row, column) = (*this)(column, row);
    return result;
}

Matrix4 Matrix4::TransposeTimes(const Matrix4& b) const
{
    return Transpose() * b;
}

Matrix4 Matrix4::TimesTranspose(const Matrix4& b) const
{
    return *this * b.Transpose();
}

Matrix4 Matrix4::Inverse() const
{
    const float* m = elements;
    // The 2 x 2 minors of the upper two rows (u) and of the lower two rows (l), by column pair:
    // 01, 02, 03, 12, 13, 23.
    const float u0 = m[0] * m[5] - m[1] * m[4];
    const float u1 = m[0] * m[6] - m[2] * m[4];
    const float u2 = m[0] * m[7] - m[3] * m[4];
    const float u3 = m[1] * m[6] - m[2] * m[5];
    const float u4 = m[1] * m[7] - m[3] * m[5];
    const float u5 = m[2] * m[7] - m[3] * m[6];
    const float l0 = m[8] * m[13] - m[9] * m[12];
    const float l1 = m[8] * m[14] - m[10] * m[12];
    const float l2 = m[8] * m[15] - m[11] * m[12];
    const float l3 = m[9] * m[14] - m[10] * m[13];
    const float l4 = m[9] * m[15] - m[11] * m[13];
    const float l5 = m[10] * m[15] - m[11] * m[14];

    // Laplace expansion along the upper two rows: each upper minor meets the lower minor of the
    // other two columns, so u0 (columns 01) pairs with l5 (columns 23). For diag(2, 2, 2, 1), u0 =
    // 4 and l5 = 2 while the other products vanish, giving 8.
    const float determinant = u0 * l5 - u1 * l4 + u2 * l3 + u3 * l2 - u4 * l1 + u5 * l0;
    if (determinant == 0.0f)
        return Zero;

    // The transposed cofactors, expanded from the same twelve minors: columns 0 and 1 use the
    // lower ones, columns 2 and 3 the upper ones. In the diagonal example element (0, 0) is 2 * 2
    // = 4, and 4 / 8 gives 0.5.
    const Matrix4 adjugate(m[5] * l5 - m[6] * l4 + m[7] * l3, -m[1] * l5 + m[2] * l4 - m[3] * l3,
                           m[13] * u5 - m[14] * u4 + m[15] * u3, -m[9] * u5 + m[10] * u4 - m[11] * u3,
                           -m[4] * l5 + m[6] * l2 - m[7] * l1, m[0] * l5 - m[2] * l2 + m[3] * l1,
                           -m[12] * u5 + m[14] * u2 - m[15] * u1, m[8] * u5 - m[10] * u2 + m[11] * u1,
                           m[4] * l4 - m[5] * l2 + m[7] * l0, -m[0] * l4 + m[1] * l2 - m[3] * l0,
                           m[12] * u4 - m[13] * u2 + m[15] * u0, -m[8] * u4 + m[9] * u2 - m[11] * u0,
                           -m[4] * l3 + m[5] * l1 - m[6] * l0, m[0] * l3 - m[1] * l1 + m[2] * l0,
                           -m[12] * u3 + m[13] * u1 - m[14] * u0, m[8] * u3 - m[9] * u1 + m[10] * u0);
    return adjugate * (1.0f / determinant);
}
