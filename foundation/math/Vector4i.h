/*
 * Provides a four-component integer vector whose operators work per component through the
 * IntegerArithmetic helpers. The binary operators build new values, and the compound ones assign
 * those results back. Dot and LengthSquared stay in wrapping 32-bit arithmetic, while Length takes
 * a separate path. Equality and ordering read the object's raw bytes, so the layout is part of the
 * contract.
 */
#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/IntegerArithmetic.h"

#include <climits>
#include <cstdint>

// Four signed 32-bit integers. Arithmetic wraps around on overflow, division by 0 gives INT_MAX in
// every component, and comparison is byte-wise (see ByteComparison.h).
class Vector4i
{
public:
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t w = 0;

    constexpr Vector4i() = default;
    constexpr Vector4i(std::int32_t x_, std::int32_t y_, std::int32_t z_, std::int32_t w_) : x(x_), y(y_), z(z_), w(w_) {}

    void Clear() { *this = Vector4i(); }
    void Set(std::int32_t x_, std::int32_t y_, std::int32_t z_, std::int32_t w_) { *this = Vector4i(x_, y_, z_, w_); }

    // Component in storage order; index must lie in 0 to 3.
    std::int32_t& operator[](int index) { return this->*Component(index); }
    std::int32_t operator[](int index) const { return this->*Component(index); }

    friend constexpr Vector4i operator+(const Vector4i& a, const Vector4i& b)
    {
        using namespace IntegerArithmetic;
        return {Add(a.x, b.x), Add(a.y, b.y), Add(a.z, b.z), Add(a.w, b.w)};
    }
    friend constexpr Vector4i operator-(const Vector4i& a, const Vector4i& b)
    {
        using namespace IntegerArithmetic;
        return {Subtract(a.x, b.x), Subtract(a.y, b.y), Subtract(a.z, b.z), Subtract(a.w, b.w)};
    }
    friend constexpr Vector4i operator-(const Vector4i& a)
    {
        using namespace IntegerArithmetic;
        // INT_MIN has no positive counterpart in 32 bits, so it wraps back to INT_MIN.
        return {Negate(a.x), Negate(a.y), Negate(a.z), Negate(a.w)};
    }
    friend constexpr Vector4i operator*(const Vector4i& a, std::int32_t s)
    {
        using namespace IntegerArithmetic;
        return {Multiply(a.x, s), Multiply(a.y, s), Multiply(a.z, s), Multiply(a.w, s)};
    }
    // Component-wise product.
    friend constexpr Vector4i operator*(const Vector4i& a, const Vector4i& b)
    {
        using namespace IntegerArithmetic;
        return {Multiply(a.x, b.x), Multiply(a.y, b.y), Multiply(a.z, b.z), Multiply(a.w, b.w)};
    }
    friend constexpr Vector4i operator/(const Vector4i& a, std::int32_t s)
    {
        using namespace IntegerArithmetic;
        // Tested first because integer division by 0 is undefined behaviour in C++.
        if (s == 0)
            return {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
        return {Divide(a.x, s), Divide(a.y, s), Divide(a.z, s), Divide(a.w, s)};
    }

    // The right-hand side is complete before the assignment, so v -= v or v *= v.x reads only old
    // components.
    constexpr Vector4i& operator+=(const Vector4i& b) { return *this = *this + b; }
    constexpr Vector4i& operator-=(const Vector4i& b) { return *this = *this - b; }
    constexpr Vector4i& operator*=(std::int32_t s) { return *this = *this * s; }
    constexpr Vector4i& operator/=(std::int32_t s) { return *this = *this / s; }

    // -1, 0 or 1 by the storage bytes; the comparison operators follow it.
    int Compare(const Vector4i& b) const { return CompareBytes(*this, b); }
    friend bool operator==(const Vector4i& a, const Vector4i& b) { return CompareBytes(a, b) == 0; }
    // Byte order is not numeric order: on a little-endian machine 256 is stored as 00 01 00 00 and
    // sorts before 1, stored as 01 00 00 00.
    friend std::strong_ordering operator<=>(const Vector4i& a, const Vector4i& b) { return OrderBytes(a, b); }

    constexpr std::int32_t Dot(const Vector4i& b) const
    {
        using namespace IntegerArithmetic;
        // Each product and partial sum wraps: {65536, 0, 0, 0} dotted with itself is 2^32, which
        // becomes 0.
        return Add(Add(Add(Multiply(x, b.x), Multiply(y, b.y)), Multiply(z, b.z)), Multiply(w, b.w));
    }
    constexpr std::int32_t LengthSquared() const { return Dot(*this); }
    // Square root of the squared length in float, truncated towards zero.
    std::int32_t Length() const
    {
        using namespace IntegerArithmetic;
        // Does not reuse LengthSquared, whose wrapped sum can be 0 or negative for long vectors.
        // {1, 1, 1, 0} gives 1.73 and returns 1.
        return TruncatedLength(Square(x) + Square(y) + Square(z) + Square(w));
    }

private:
    // Maps an index to a named member without pointer arithmetic from x. The index is not checked.
    static std::int32_t Vector4i::*Component(int index)
    {
        static constexpr std::int32_t Vector4i::*components[] = {&Vector4i::x, &Vector4i::y, &Vector4i::z, &Vector4i::w};
        return components[index];
    }
};

// Padding would take part in the byte comparison, so the four integers must fill the object.
static_assert(sizeof(Vector4i) == 16);
