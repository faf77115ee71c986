#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/Matrix3.h"
#include "foundation/math/Vector3.h"

#include <cfloat>
#include <compare>
#include <iosfwd>

// A quaternion stored w first: w is the real part, (x, y, z) the vector part. A rotation by angle
// about a unit axis is (cos(angle / 2), axis * sin(angle / 2)); the matrix of p * q is the matrix of
// p times the matrix of q. Arithmetic is in single precision; division by exactly 0 gives FLT_MAX in
// every component, and the comparison operators compare the 16 storage bytes (see ByteComparison.h).
class Quaternion
{
public:
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // The identity (1, 0, 0, 0).
    constexpr Quaternion() = default;
    constexpr Quaternion(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}
    // The rotation about a unit axis (used as passed) by angle.
    Quaternion(const Vector3& axis, float angle);
    // The rotation of a rotation matrix.
    explicit Quaternion(const Matrix3& rotation);

    // Rotations about the coordinate axes multiplied in the order of the name, first angle on the
    // first axis: X(first) * Y(second) * Z(third) and so on, computed as (first * second) * third.
    static Quaternion FromEulerAnglesXYZ(float first, float second, float third);
    static Quaternion FromEulerAnglesXZY(float first, float second, float third);
    static Quaternion FromEulerAnglesYXZ(float first, float second, float third);
    static Quaternion FromEulerAnglesYZX(float first, float second, float third);
    static Quaternion FromEulerAnglesZXY(float first, float second, float third);
    static Quaternion FromEulerAnglesZYX(float first, float second, float third);

    // The shortest-arc rotation taking the unit vector from onto the unit vector to. Opposite vectors
    // give a half turn about an axis perpendicular to from.
    static Quaternion FromTwoVectors(const Vector3& from, const Vector3& to);

    // Spherical interpolation from p (t = 0) to q (t = 1) into this quaternion; the result is not
    // normalised. Slerp takes the shorter arc by flipping q when the two lie more than a half turn apart;
    // SlerpNoFlip never flips; SlerpSpins never flips either and adds spins whole extra turns of the
    // rotation. This quaternion may also be one of the ends.
    void Slerp(float t, const Quaternion& p, const Quaternion& q);
    void SlerpNoFlip(float t, const Quaternion& p, const Quaternion& q);
    void SlerpSpins(float t, const Quaternion& p, const Quaternion& q, int spins);
    // Spherical quadrangle interpolation between q0 and q1 with the control points a0 and a1 of
    // SquadControlPoint (which expects unit quaternions).
    static Quaternion SquadControlPoint(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2);
    static Quaternion Squad(float t, const Quaternion& q0, const Quaternion& a0, const Quaternion& a1,
                            const Quaternion& q1);

    // w = cos(angle / 2), (x, y, z) = axis * sin(angle / 2); the axis must be a unit vector.
    void SetAxisAngle(const Vector3& axis, float angle);
    // The unit axis and the angle; no rotation (or NaN) gives angle 0 and axis (1, 0, 0).
    void ToAxisAngle(Vector3& axis, float& angle) const;

    // Component in storage order, index 0 to 3: 0 is w.
    float& operator[](int index) { return this->*Component(index); }
    float operator[](int index) const { return this->*Component(index); }

    friend constexpr Quaternion operator+(const Quaternion& a, const Quaternion& b)
    {
        return {a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Quaternion operator-(const Quaternion& a, const Quaternion& b)
    {
        return {a.w - b.w, a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Quaternion operator-(const Quaternion& a) { return {-a.w, -a.x, -a.y, -a.z}; }
    friend constexpr Quaternion operator*(const Quaternion& a, float s)
    {
        return {a.w * s, a.x * s, a.y * s, a.z * s};
    }
    friend constexpr Quaternion operator*(float s, const Quaternion& a) { return a * s; }
    // Multiplies by the reciprocal of s, rounded to float.
    friend constexpr Quaternion operator/(const Quaternion& a, float s)
    {
        if (s == 0.0f)
            return {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
        return a * (1.0f / s);
    }
    // The Hamilton product.
    friend Quaternion operator*(const Quaternion& p, const Quaternion& q) { return p.Multiply(q); }

    constexpr Quaternion& operator+=(const Quaternion& b) { return *this = *this + b; }
    constexpr Quaternion& operator-=(const Quaternion& b) { return *this = *this - b; }
    constexpr Quaternion& operator*=(float s) { return *this = *this * s; }
    constexpr Quaternion& operator/=(float s) { return *this = *this / s; }
    // Replaces this by this * q.
    Quaternion& operator*=(const Quaternion& q) { return *this = Multiply(q); }

    friend bool operator==(const Quaternion& a, const Quaternion& b) { return CompareBytes(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Quaternion& a, const Quaternion& b) { return OrderBytes(a, b); }

    // The Hamilton product this * q.
    Quaternion Multiply(const Quaternion& q) const;
    constexpr float Dot(const Quaternion& q) const { return w * q.w + x * q.x + y * q.y + z * q.z; }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const;
    // Scales to unit length and returns the previous length. A length at or below FLT_EPSILON leaves
    // the zero quaternion (not the identity) and returns 0.
    float Normalize();
    // The conjugate divided by the squared length; the zero quaternion for a zero quaternion.
    Quaternion Inverse() const;
    constexpr Quaternion Conjugate() const { return {w, -x, -y, -z}; }
    // The exponential of (0, x, y, z) (w is ignored) and the logarithm of a unit quaternion.
    Quaternion Exp() const;
    Quaternion Log() const;

    // The rotation matrix, without normalising first: the zero quaternion gives the identity.
    Matrix3 ToMatrix3() const;
    // ToMatrix3() * v.
    Vector3 Rotate(const Vector3& v) const;
    // The images of the unit axes: columns 0, 1 and 2 of ToMatrix3().
    Vector3 AxisX() const;
    Vector3 AxisY() const;
    Vector3 AxisZ() const;
    // The rotation angle between two unit quaternions, in [0, pi].
    float AngleTo(const Quaternion& q) const;

    // Splits this rotation about the unit axis into a twist about the axis and a swing that takes the
    // axis to its image: this = twist * swing, or this = swing * twist.
    void DecomposeTwistSwing(const Vector3& axis, Quaternion& twist, Quaternion& swing) const;
    void DecomposeSwingTwist(const Vector3& axis, Quaternion& swing, Quaternion& twist) const;

private:
    static float Quaternion::*Component(int index)
    {
        static constexpr float Quaternion::*components[] = {&Quaternion::w, &Quaternion::x, &Quaternion::y,
                                                             &Quaternion::z};
        return components[index];
    }
};

static_assert(sizeof(Quaternion) == 16);

// Writes "x=1 y=2 z=3 w=4 ".
std::ostream& operator<<(std::ostream& stream, const Quaternion& q);
