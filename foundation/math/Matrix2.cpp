/*
 * Builds planar rotations, reads their angle back and carries the matrix arithmetic. Scalar
 * division and the inverse both end in the scalar product, and the products with a transposed
 * operand use the full matrix product, so changes there reach them too.
 */
#include "foundation/math/Matrix2.h"

#include <cfloat>
#include <cmath>

Matrix2 Matrix2::FromAngle(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c, -s, s, c};
}

// Only the first column, (cos, sin), is read, and the result lies in [-pi, pi]: a matrix built
// from 3pi/2 gives about -pi/2.
float Matrix2::ToAngle() const
{
    return std::atan2(elements[2], elements[0]);
}

void Matrix2::MakeZero()
{
    *this = {0.0f, 0.0f, 0.0f, 0.0f};
}

void Matrix2::MakeIdentity()
{
    *this = {1.0f, 0.0f, 0.0f, 1.0f};
}

Matrix2 operator+(const Matrix2& a, const Matrix2& b)
{
    return {a(0, 0) + b(0, 0), a(0, 1) + b(0, 1), a(1, 0) + b(1, 0), a(1, 1) + b(1, 1)};
}

Matrix2 operator-(const Matrix2& a, const Matrix2& b)
{
    return {a(0, 0) - b(0, 0), a(0, 1) - b(0, 1), a(1, 0) - b(1, 0), a(1, 1) - b(1, 1)};
}

Matrix2 operator-(const Matrix2& a)
{
    return {-a(0, 0), -a(0, 1), -a(1, 0), -a(1, 1)};
}

Matrix2 operator*(const Matrix2& a, float s)
{
    return {a(0, 0) * s, a(0, 1) * s, a(1, 0) * s, a(1, 1) * s};
}

Matrix2 operator/(const Matrix2& a, float s)
{
    if (s == 0.0f)
        return {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    return a * (1.0f / s);
}

Matrix2 operator*(const Matrix2& a, const Matrix2& b)
{
    return {a(0, 0) * b(0, 0) + a(0, 1) * b(1, 0), a(0, 0) * b(0, 1) + a(0, 1) * b(1, 1),
            a(1, 0) * b(0, 0) + a(1, 1) * b(1, 0), a(1, 0) * b(0, 1) + a(1, 1) * b(1, 1)};
}

Vector2 operator*(const Matrix2& a, const Vector2& v)
{
    return {a(0, 0) * v.x + a(0, 1) * v.y, a(1, 0) * v.x + a(1, 1) * v.y};
}

Matrix2 Matrix2::Transpose() const
{
    return {elements[0], elements[2], elements[1], elements[3]};
}

// For rotations the transpose is the inverse, so angles 0.2 here and 0.5 in b give a turn by about
// 0.3.
Matrix2 Matrix2::TransposeTimes(const Matrix2& b) const
{
    return Transpose() * b;
}

Matrix2 Matrix2::TimesTranspose(const Matrix2& b) const
{
    return *this * b.Transpose();
}

Matrix2 Matrix2::Inverse() const
{
    // The limit below is absolute: a uniform scale of 0.0003 has determinant 9e-8, under
    // FLT_EPSILON (about 1.19e-7), and gives zero.
    const float determinant = elements[0] * elements[3] - elements[1] * elements[2];
    // Asked this way round so that a NaN determinant also gives the zero matrix.
    if (std::fabs(determinant) > FLT_EPSILON)
        return Matrix2(elements[3], -elements[1], -elements[2], elements[0]) / determinant;
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

void Matrix2::Orthonormalize()
{
    Vector2 column0(elements[0], elements[2]);
    column0 /= column0.Length();
    Vector2 column1(elements[1], elements[3]);
    // Needs column0 at unit length already. Columns (2, 0) and (1, 3) give column0 (1, 0) and
    // remove 1 * (1, 0), leaving (0, 3), then (0, 1).
    column1 -= column0.Dot(column1) * column0;
    column1 /= column1.Length();
    *this = {column0.x, column1.x, column0.y, column1.y};
}
