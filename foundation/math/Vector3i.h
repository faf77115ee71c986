/*
 * Provides a triple of integers with dot and cross products. Each component goes through the
 * IntegerArithmetic helpers, so overflow wraps alike in sums, products and the values built from
 * them, and the compound assignments reuse the binary operators. Compare, equality and ordering
 * read the object's bytes, which relies on the size asserted at the end.
 */
#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/IntegerArithmetic.h"

#include <climits>
#include <cstdint>

// Three signed 32-bit integers. Arithmetic wraps around on overflow, division by 0 gives INT_MAX in
// every component, and comparison is byte-wise (see ByteComparison.h).
class Vector3i
{
public:
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    // The member initialisers make a default-constructed value (0,0,0).
    constexpr Vector3i() = default;
    constexpr Vector3i(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}

    // Component in storage order; index must lie in 0 to 2.
    std::int32_t& operator[](int index) { return this->*Component(index); }
    // The const overload returns a copy; only the other one lets a caller write through the index.
    std::int32_t operator[](int index) const { return this->*Component(index); }

    friend constexpr Vector3i operator+(const Vector3i& a, const Vector3i& b)
    {
        using namespace IntegerArithmetic;
        return {Add(a.x, b.x), Add(a.y, b.y), Add(a.z, b.z)};
    }
    friend constexpr Vector3i operator-(const Vector3i& a, const Vector3i& b)
    {
        using namespace IntegerArithmetic;
        return {Subtract(a.x, b.x), Subtract(a.y, b.y), Subtract(a.z, b.z)};
    }
    friend constexpr Vector3i operator-(const Vector3i& a)
    {
        using namespace IntegerArithmetic;
        // INT_MIN has no positive counterpart in 32 bits and wraps back to itself.
        return {Negate(a.x), Negate(a.y), Negate(a.z)};
    }
    // Only vector * scalar exists; the scalar cannot come first.
    friend constexpr Vector3i operator*(const Vector3i& a, std::int32_t s)
    {
        using namespace IntegerArithmetic;
        return {Multiply(a.x, s), Multiply(a.y, s), Multiply(a.z, s)};
    }
    // Component-wise product.
    friend constexpr Vector3i operator*(const Vector3i& a, const Vector3i& b)
    {
        using namespace IntegerArithmetic;
        return {Multiply(a.x, b.x), Multiply(a.y, b.y), Multiply(a.z, b.z)};
    }
    friend constexpr Vector3i operator/(const Vector3i& a, std::int32_t s)
    {
        using namespace IntegerArithmetic;
        // This has to precede Divide, since integer division by 0 is undefined in C++.
        if (s == 0)
            return {INT_MAX, INT_MAX, INT_MAX};
        return {Divide(a.x, s), Divide(a.y, s), Divide(a.z, s)};
    }

    constexpr Vector3i& operator+=(const Vector3i& b) { return *this = *this + b; }
    constexpr Vector3i& operator-=(const Vector3i& b) { return *this = *this - b; }
    constexpr Vector3i& operator*=(std::int32_t s) { return *this = *this * s; }
    constexpr Vector3i& operator/=(std::int32_t s) { return *this = *this / s; }

    // -1, 0 or 1 by the storage bytes; the comparison operators follow it.
    int Compare(const Vector3i& b) const { return CompareBytes(*this, b); }
    friend bool operator==(const Vector3i& a, const Vector3i& b) { return CompareBytes(a, b) == 0; }
    // Sorting by bytes gives a consistent order but not a numeric one, so a < b says nothing about
    // which components are smaller.
    friend std::strong_ordering operator<=>(const Vector3i& a, const Vector3i& b) { return OrderBytes(a, b); }

    constexpr std::int32_t Dot(const Vector3i& b) const
    {
        using namespace IntegerArithmetic;
        // Each step wraps, so large components can give a negative or zero result even for a
        // vector dotted with itself.
        return Add(Add(Multiply(x, b.x), Multiply(y, b.y)), Multiply(z, b.z));
    }
    constexpr std::int32_t LengthSquared() const { return Dot(*this); }
    // Square root of the squared length in float, truncated towards zero.
    std::int32_t Length() const
    {
        using namespace IntegerArithmetic;
        // (2,3,6) gives 4 + 9 + 36 = 49 and length 7; (1,1,1) gives the root of 3, cut to 1.
        return TruncatedLength(Square(x) + Square(y) + Square(z));
    }
    constexpr Vector3i Cross(const Vector3i& b) const
    {
        using namespace IntegerArithmetic;
        // The order of operands sets the sign: (1,0,0) cross (0,1,0) is (0,0,1), and swapping the
        // two gives (0,0,-1).
        return {Subtract(Multiply(y, b.z), Multiply(b.y, z)), Subtract(Multiply(b.x, z), Multiply(b.z, x)),
                Subtract(Multiply(b.y, x), Multiply(y, b.x))};
    }

private:
    static std::int32_t Vector3i::*Component(int index)
    {
        // The table order fixes which component each index means: 0 is x, 1 is y, 2 is z. An index
        // outside that range reads past the table.
        static constexpr std::int32_t Vector3i::*components[] = {&Vector3i::x, &Vector3i::y, &Vector3i::z};
        return components[index];
    }
};

// Padding would bring bytes of no set value into the comparisons; three 4-byte members must fill
// the object exactly.
static_assert(sizeof(Vector3i) == 12);
