#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/Vector2.h"

#include <cfloat>
#include <iosfwd>

// Three 32-bit floats. Arithmetic is component-wise in single precision; division by exactly 0 gives
// FLT_MAX in every component, and the comparison operators compare the storage bytes
// (see ByteComparison.h); Equals compares with a tolerance.
class Vector3
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const Vector3 Zero;
    static const Vector3 One;
    static const Vector3 UnitX;
    static const Vector3 UnitY;
    static const Vector3 UnitZ;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(const Vector2& v, float z_) : x(v.x), y(v.y), z(z_) {}

    // Component in storage order; index must lie in 0 to 2.
    float& operator[](int index) { return this->*Component(index); }
    float operator[](int index) const { return this->*Component(index); }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& a) { return {s * a.x, s * a.y, s * a.z}; }
    // Component-wise product.
    friend constexpr Vector3 operator*(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Multiplies by the reciprocal of s, rounded to float.
    friend constexpr Vector3 operator/(const Vector3& a, float s)
    {
        if (s == 0.0f)
            return {FLT_MAX, FLT_MAX, FLT_MAX};
        return a * (1.0f / s);
    }

    constexpr Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    constexpr Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }

    friend bool operator==(const Vector3& a, const Vector3& b) { return CompareBytes(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Vector3& a, const Vector3& b) { return OrderBytes(a, b); }
    // True when FloatEquals holds for every pair of components.
    bool Equals(const Vector3& b) const;

    constexpr float Dot(const Vector3& b) const { return x * b.x + y * b.y + z * b.z; }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const;
    // Scales to unit length and returns the previous length. A zero-length (or NaN) vector returns its
    // length and becomes FLT_MAX in every component.
    float Normalize();
    constexpr Vector3 Cross(const Vector3& b) const
    {
        return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
    }

private:
    static float Vector3::*Component(int index)
    {
        static constexpr float Vector3::*components[] = {&Vector3::x, &Vector3::y, &Vector3::z};
        return components[index];
    }
};

static_assert(sizeof(Vector3) == 12);

inline constexpr Vector3 Vector3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::UnitX{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::UnitY{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::UnitZ{0.0f, 0.0f, 1.0f};

// Writes "x=1 y=2 z=3 ".
std::ostream& operator<<(std::ostream& stream, const Vector3& v);
