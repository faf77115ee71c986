#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/Vector2.h"

#include <compare>

// A 2 x 2 float matrix for planar rotations, stored row by row (m00, m01, m10, m11). Vectors are
// columns: M * v. The comparison operators compare the 16 storage bytes (see ByteComparison.h);
// division by a scalar of exactly 0 gives FLT_MAX in every element.
class Matrix2
{
public:
    constexpr Matrix2(float m00, float m01, float m10, float m11) : elements{m00, m01, m10, m11} {}

    // The rotation by angle (radians) counter-clockwise: (cos, -sin, sin, cos).
    static Matrix2 FromAngle(float angle);
    // The angle of a rotation matrix: atan2(m10, m00).
    float ToAngle() const;

    void MakeZero();
    void MakeIdentity();

    // Row index as a pointer to its two elements; no range check.
    float* operator[](int row) { return &elements[2 * row]; }
    const float* operator[](int row) const { return &elements[2 * row]; }
    float& operator()(int row, int column) { return elements[2 * row + column]; }
    float operator()(int row, int column) const { return elements[2 * row + column]; }

    friend Matrix2 operator+(const Matrix2& a, const Matrix2& b);
    friend Matrix2 operator-(const Matrix2& a, const Matrix2& b);
    friend Matrix2 operator-(const Matrix2& a);
    friend Matrix2 operator*(const Matrix2& a, float s);
    friend Matrix2 operator*(float s, const Matrix2& a) { return a * s; }
    // Multiplies by the reciprocal of s, rounded to float.
    friend Matrix2 operator/(const Matrix2& a, float s);
    friend Matrix2 operator*(const Matrix2& a, const Matrix2& b);
    friend Vector2 operator*(const Matrix2& a, const Vector2& v);

    Matrix2& operator+=(const Matrix2& b) { return *this = *this + b; }
    Matrix2& operator-=(const Matrix2& b) { return *this = *this - b; }
    Matrix2& operator*=(float s) { return *this = *this * s; }
    Matrix2& operator/=(float s) { return *this = *this / s; }

    friend bool operator==(const Matrix2& a, const Matrix2& b) { return CompareBytes(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Matrix2& a, const Matrix2& b) { return OrderBytes(a, b); }

    Matrix2 Transpose() const;
    // Transpose() * b and *this * b.Transpose().
    Matrix2 TransposeTimes(const Matrix2& b) const;
    Matrix2 TimesTranspose(const Matrix2& b) const;
    // The inverse, or the zero matrix when |determinant| <= FLT_EPSILON.
    Matrix2 Inverse() const;
    // Gram-Schmidt on the columns, in place. A zero column is divided like any vector by zero and
    // becomes FLT_MAX in both elements.
    void Orthonormalize();

private:
    float elements[4];
};

static_assert(sizeof(Matrix2) == 16);
