#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/Matrix3.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector4.h"

#include <compare>

class Quaternion;

// A 4 x 4 float matrix stored row by row: element (r, c) at position 4r + c. Vectors are columns, so
// M * N applies N first; an affine matrix holds its translation in column 3 (positions 3, 7 and 11)
// and has the bottom row (0, 0, 0, 1). The comparison operators compare the 64 storage bytes (see
// ByteComparison.h); division by a scalar of exactly 0 gives FLT_MAX in every element.
class Matrix4
{
public:
    static const Matrix4 Identity;
    static const Matrix4 Zero;

    // The identity.
    constexpr Matrix4()
        : elements{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}
    {
    }
    constexpr Matrix4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                      float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : elements{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
    {
    }

    // Builders of common matrices. Rotations are right-handed and angles are radians.
    static Matrix4 Translation(const Vector3& t);
    static Matrix4 Scaling(const Vector3& s);
    // The rotation about a unit axis by angle (see Matrix3::RotationAxis).
    static Matrix4 RotationAxis(const Vector3& axis, float angle);
    static Matrix4 Rotation(const Quaternion& q);
    // Maps view depth near to 0 and far to 1 after the division by w (w = view depth).
    static Matrix4 Perspective(float verticalFieldOfView, float aspect, float near, float far);
    // Maps the box to x and y in [-1, 1] and depth near..far to [0, 1].
    static Matrix4 Orthographic(float left, float right, float top, float bottom, float near, float far);
    // A left-handed view matrix: the eye at the origin looking along +z with up along +y.
    static Matrix4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);
    // The mirror image in the plane through point with the unit normal.
    static Matrix4 Reflection(const Vector3& normal, const Vector3& point);
    // The projection from eye onto the plane through point with the unit normal (a planar shadow);
    // the result needs the division by w.
    static Matrix4 PlanarProjection(const Vector3& normal, const Vector3& point, const Vector3& eye);

    void SetZero();
    void SetIdentity();
    // Makes this the pure rotation r: upper-left r, no translation, bottom row (0, 0, 0, 1).
    void SetRotation(const Matrix3& r);
    // Reads or writes only the upper-left 3 x 3.
    void SetMatrix3(const Matrix3& r);
    Matrix3 GetMatrix3() const;

    // Row index as a pointer to its four elements; no range check.
    float* operator[](int row) { return &elements[4 * row]; }
    const float* operator[](int row) const { return &elements[4 * row]; }
    float& operator()(int row, int column) { return elements[4 * row + column]; }
    float operator()(int row, int column) const { return elements[4 * row + column]; }

    // All four elements of row 0 to 3.
    Vector4 GetRowVector(int row) const;
    // The first three elements of column 0 to 2; row 3 is not touched.
    Vector3 GetColumn(int column) const;
    void SetColumn(int column, const Vector3& v);
    // Elements (0, 3), (1, 3) and (2, 3).
    Vector3 GetTranslation() const;
    void SetTranslation(const Vector3& t);

    friend Matrix4 operator+(const Matrix4& a, const Matrix4& b);
    friend Matrix4 operator-(const Matrix4& a, const Matrix4& b);
    friend Matrix4 operator-(const Matrix4& a);
    friend Matrix4 operator*(const Matrix4& a, float s);
    // Multiplies by the reciprocal of s, rounded to float.
    friend Matrix4 operator/(const Matrix4& a, float s);
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);

    Matrix4& operator+=(const Matrix4& b) { return *this = *this + b; }
    Matrix4& operator-=(const Matrix4& b) { return *this = *this - b; }
    Matrix4& operator*=(float s) { return *this = *this * s; }
    Matrix4& operator/=(float s) { return *this = *this / s; }

    friend bool operator==(const Matrix4& a, const Matrix4& b) { return CompareBytes(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Matrix4& a, const Matrix4& b) { return OrderBytes(a, b); }

    // *this * v.
    Vector4 Transform(const Vector4& v) const;
    // The first three rows of *this * (p, 1): no division by w, the bottom row is ignored.
    Vector3 TransformPoint(const Vector3& p) const;

    Matrix4 Transpose() const;
    // Transpose() * b and *this * b.Transpose().
    Matrix4 TransposeTimes(const Matrix4& b) const;
    Matrix4 TimesTranspose(const Matrix4& b) const;
    // The adjugate times 1 / determinant; Zero only when the determinant is exactly 0.
    Matrix4 Inverse() const;

private:
    float elements[16];
};

static_assert(sizeof(Matrix4) == 64);

inline constexpr Matrix4 Matrix4::Identity{};
inline constexpr Matrix4 Matrix4::Zero{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                       0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
