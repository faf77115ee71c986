/*
 * Provides a pair of integers for exact arithmetic. The operators hand each component to the
 * IntegerArithmetic helpers, so the overflow rules live in one place, and the compound assignments
 * go through the binary operators to inherit them. Equality and ordering work on the object's
 * bytes, which is why its size is asserted.
 */
#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/IntegerArithmetic.h"

#include <climits>
#include <cstdint>

// Two signed 32-bit integers. Arithmetic wraps around on overflow, division by 0 gives INT_MAX in
// every component, and the comparison operators compare the storage bytes (see ByteComparison.h).
class Vector2i
{
public:
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    // Component in storage order; index must lie in 0 to 1.
    std::int32_t& operator[](int index) { return this->*Component(index); }
    std::int32_t operator[](int index) const { return this->*Component(index); }

    friend constexpr Vector2i operator+(const Vector2i& a, const Vector2i& b)
    {
        using namespace IntegerArithmetic;
        return {Add(a.x, b.x), Add(a.y, b.y)};
    }
    friend constexpr Vector2i operator-(const Vector2i& a, const Vector2i& b)
    {
        using namespace IntegerArithmetic;
        return {Subtract(a.x, b.x), Subtract(a.y, b.y)};
    }
    friend constexpr Vector2i operator-(const Vector2i& a)
    {
        using namespace IntegerArithmetic;
        // Negating INT_MIN wraps back to INT_MIN, so a negated component can still be negative.
        return {Negate(a.x), Negate(a.y)};
    }
    // The scalar has to stand on the right; there is no overload with it on the left.
    friend constexpr Vector2i operator*(const Vector2i& a, std::int32_t s)
    {
        using namespace IntegerArithmetic;
        return {Multiply(a.x, s), Multiply(a.y, s)};
    }
    // Component-wise product.
    friend constexpr Vector2i operator*(const Vector2i& a, const Vector2i& b)
    {
        using namespace IntegerArithmetic;
        return {Multiply(a.x, b.x), Multiply(a.y, b.y)};
    }
    friend constexpr Vector2i operator/(const Vector2i& a, std::int32_t s)
    {
        using namespace IntegerArithmetic;
        // Checked first because integer division by 0 is undefined in C++.
        if (s == 0)
            return {INT_MAX, INT_MAX};
        return {Divide(a.x, s), Divide(a.y, s)};
    }

    constexpr Vector2i& operator+=(const Vector2i& b) { return *this = *this + b; }
    constexpr Vector2i& operator-=(const Vector2i& b) { return *this = *this - b; }
    constexpr Vector2i& operator*=(std::int32_t s) { return *this = *this * s; }
    constexpr Vector2i& operator/=(std::int32_t s) { return *this = *this / s; }

    friend bool operator==(const Vector2i& a, const Vector2i& b) { return CompareBytes(a, b) == 0; }
    // This is an order of bytes, not of numeric values: -1 need not sort below 0. Use it for
    // sorting and lookup, not for range tests.
    friend std::strong_ordering operator<=>(const Vector2i& a, const Vector2i& b) { return OrderBytes(a, b); }

    constexpr std::int32_t Dot(const Vector2i& b) const
    {
        using namespace IntegerArithmetic;
        // Products and sum wrap: (65536, 0) dot itself is 2^32, which comes out as 0.
        return Add(Multiply(x, b.x), Multiply(y, b.y));
    }
    constexpr std::int32_t LengthSquared() const { return Dot(*this); }
    // Square root of the squared length in float, truncated towards zero.
    std::int32_t Length() const
    {
        using namespace IntegerArithmetic;
        // (3,4) gives 9 + 16 = 25 and length 5; (1,1) gives 1.
        return TruncatedLength(Square(x) + Square(y));
    }

private:
    static std::int32_t Vector2i::*Component(int index)
    {
        // Member pointers select a component without treating x and y as an array. The index is
        // not checked.
        static constexpr std::int32_t Vector2i::*components[] = {&Vector2i::x, &Vector2i::y};
        return components[index];
    }
};

// Two 4-byte members and no padding, so the byte comparison sees component data only.
static_assert(sizeof(Vector2i) == 8);
