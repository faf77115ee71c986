#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/Vector3.h"

#include <compare>

// A 3 x 3 float matrix stored row by row: element (r, c) at position 3r + c. Vectors are columns, so
// M * N applies N first. Rotations are right-handed and angles are radians. The comparison operators
// compare the 36 storage bytes (see ByteComparison.h); division by a scalar of exactly 0 gives FLT_MAX
// in every element.
class Matrix3
{
public:
    static const Matrix3 Zero;

    // The identity.
    constexpr Matrix3() : elements{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}
    constexpr Matrix3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                      float m22)
        : elements{m00, m01, m02, m10, m11, m12, m20, m21, m22}
    {
    }
    // The rotation about a unit axis by angle; see RotationAxis.
    Matrix3(const Vector3& axis, float angle);

    // Rodrigues' rotation about a unit axis (used as passed) by angle.
    static Matrix3 RotationAxis(const Vector3& axis, float angle);

    // X(first) * Y(second) * Z(third) and the five other orders, with X, Y and Z the rotations about
    // the coordinate axes. Computed as first * (second * third).
    static Matrix3 FromEulerAnglesXYZ(float first, float second, float third);
    static Matrix3 FromEulerAnglesXZY(float first, float second, float third);
    static Matrix3 FromEulerAnglesYXZ(float first, float second, float third);
    static Matrix3 FromEulerAnglesYZX(float first, float second, float third);
    static Matrix3 FromEulerAnglesZXY(float first, float second, float third);
    static Matrix3 FromEulerAnglesZYX(float first, float second, float third);

    // The angles of the rotation in the order of the name. Returns true when the middle angle lies
    // strictly inside (-pi/2, pi/2); otherwise the angles are not unique, third is 0 and the first
    // angle carries the whole remaining turn.
    bool ToEulerAnglesXYZ(float& first, float& second, float& third) const;
    bool ToEulerAnglesXZY(float& first, float& second, float& third) const;
    bool ToEulerAnglesYXZ(float& first, float& second, float& third) const;
    bool ToEulerAnglesYZX(float& first, float& second, float& third) const;
    bool ToEulerAnglesZXY(float& first, float& second, float& third) const;
    bool ToEulerAnglesZYX(float& first, float& second, float& third) const;

    // Interpolates from the rotation r0 (t = 0) to r1 (t = 1) about the axis of their difference.
    static Matrix3 Slerp(float t, const Matrix3& r0, const Matrix3& r1);

    void SetZero();
    void SetIdentity();

    // Row index as a pointer to its three elements; no range check.
    float* operator[](int row) { return &elements[3 * row]; }
    const float* operator[](int row) const { return &elements[3 * row]; }
    // Element (row, column); no range check. Called At, the name the input and frame code know it by,
    // and not also Get: one accessor keeps one name across the engine.
    float& At(int row, int column) { return elements[3 * row + column]; }
    float At(int row, int column) const { return elements[3 * row + column]; }
    // The same element, kept so that the math written as m(r, c) reads like its formulas.
    float& operator()(int row, int column) { return At(row, column); }
    float operator()(int row, int column) const { return At(row, column); }

    // Column index 0 to 2.
    Vector3 GetColumn(int column) const;
    void SetColumn(int column, const Vector3& v);

    friend Matrix3 operator+(const Matrix3& a, const Matrix3& b);
    friend Matrix3 operator-(const Matrix3& a, const Matrix3& b);
    friend Matrix3 operator-(const Matrix3& a);
    friend Matrix3 operator*(const Matrix3& a, float s);
    friend Matrix3 operator*(float s, const Matrix3& a) { return a * s; }
    // Multiplies by the reciprocal of s, rounded to float.
    friend Matrix3 operator/(const Matrix3& a, float s);
    friend Matrix3 operator*(const Matrix3& a, const Matrix3& b);
    friend Vector3 operator*(const Matrix3& a, const Vector3& v);

    Matrix3& operator+=(const Matrix3& b) { return *this = *this + b; }
    Matrix3& operator-=(const Matrix3& b) { return *this = *this - b; }
    Matrix3& operator*=(float s) { return *this = *this * s; }
    Matrix3& operator/=(float s) { return *this = *this / s; }

    friend bool operator==(const Matrix3& a, const Matrix3& b) { return CompareBytes(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Matrix3& a, const Matrix3& b) { return OrderBytes(a, b); }

    Matrix3 Transpose() const;
    // Transpose() * b and *this * b.Transpose().
    Matrix3 TransposeTimes(const Matrix3& b) const;
    Matrix3 TimesTranspose(const Matrix3& b) const;
    // The adjugate divided by the determinant, or Zero when |determinant| <= FLT_EPSILON.
    Matrix3 Inverse() const;
    // The unit axis and the angle in [0, pi] of a rotation matrix. No rotation gives axis (1, 0, 0).
    void ToAxisAngle(Vector3& axis, float& angle) const;
    // Classical Gram-Schmidt on the columns, in place. A zero column is not guarded.
    void Orthonormalize();

private:
    float elements[9];
};

static_assert(sizeof(Matrix3) == 36);

inline constexpr Matrix3 Matrix3::Zero{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
