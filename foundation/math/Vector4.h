#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/Vector3.h"

#include <cfloat>
#include <iosfwd>

// Four 32-bit floats. Arithmetic is component-wise in single precision; division by exactly 0 gives
// FLT_MAX in every component, and the comparison operators compare the storage bytes
// (see ByteComparison.h); Equals compares with a tolerance.
class Vector4
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // Component in storage order; index must lie in 0 to 3.
    float& operator[](int index) { return this->*Component(index); }
    float operator[](int index) const { return this->*Component(index); }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    // Component-wise product.
    friend constexpr Vector4 operator*(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Multiplies by the reciprocal of s, rounded to float.
    friend constexpr Vector4 operator/(const Vector4& a, float s)
    {
        if (s == 0.0f)
            return {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
        return a * (1.0f / s);
    }

    constexpr Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    constexpr Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }

    friend bool operator==(const Vector4& a, const Vector4& b) { return CompareBytes(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Vector4& a, const Vector4& b) { return OrderBytes(a, b); }
    // True when FloatEquals holds for every pair of components.
    bool Equals(const Vector4& b) const;

    constexpr float Dot(const Vector4& b) const { return x * b.x + y * b.y + z * b.z + w * b.w; }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const;
    // Scales to unit length and returns the previous length. A zero-length (or NaN) vector returns its
    // length and becomes FLT_MAX in every component.
    float Normalize();

private:
    static float Vector4::*Component(int index)
    {
        static constexpr float Vector4::*components[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
        return components[index];
    }
};

static_assert(sizeof(Vector4) == 16);

// Writes "x=1 y=2 z=3 w=4 ".
std::ostream& operator<<(std::ostream& stream, const Vector4& v);
