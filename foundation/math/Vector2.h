#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/Vector2i.h"

#include <cfloat>
#include <iosfwd>

// Two 32-bit floats. Arithmetic is component-wise in single precision; division by exactly 0 gives
// FLT_MAX in every component, and the comparison operators compare the storage bytes
// (see ByteComparison.h).
class Vector2
{
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    explicit constexpr Vector2(const Vector2i& v) : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}

    // Component in storage order; index must lie in 0 to 1.
    float& operator[](int index) { return this->*Component(index); }
    float operator[](int index) const { return this->*Component(index); }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, const Vector2& a) { return {s * a.x, s * a.y}; }
    // Component-wise product.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Multiplies by the reciprocal of s, rounded to float.
    friend constexpr Vector2 operator/(const Vector2& a, float s)
    {
        if (s == 0.0f)
            return {FLT_MAX, FLT_MAX};
        return a * (1.0f / s);
    }

    constexpr Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    constexpr Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    friend bool operator==(const Vector2& a, const Vector2& b) { return CompareBytes(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Vector2& a, const Vector2& b) { return OrderBytes(a, b); }

    constexpr float Dot(const Vector2& b) const { return x * b.x + y * b.y; }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const;
    // Scales to unit length and returns the previous length. A zero-length (or NaN) vector returns its
    // length and becomes FLT_MAX in every component rather than staying zero: every float vector of the
    // engine, two, three or four components, fails its normalisation alike, the way a division by 0
    // does, so a direction that does not exist shows up as an absurd value instead of passing silently
    // as a zero direction. A caller that can meet a zero vector tests the returned length.
    float Normalize();

private:
    static float Vector2::*Component(int index)
    {
        static constexpr float Vector2::*components[] = {&Vector2::x, &Vector2::y};
        return components[index];
    }
};

static_assert(sizeof(Vector2) == 8);

// Writes "x=1 y=2 ".
std::ostream& operator<<(std::ostream& stream, const Vector2& v);
