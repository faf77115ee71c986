#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

// 32-bit integer arithmetic of the integer vectors: sums and products wrap around on overflow
// instead of being undefined.
namespace IntegerArithmetic
{
constexpr std::int32_t Add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t Subtract(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t Multiply(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

constexpr std::int32_t Negate(std::int32_t a)
{
    return Subtract(0, a);
}

// Division truncating towards zero for a divisor other than 0. INT_MIN / -1 wraps to INT_MIN
// instead of trapping.
constexpr std::int32_t Divide(std::int32_t a, std::int32_t divisor)
{
    return divisor == -1 ? Negate(a) : a / divisor;
}

// The length of an integer vector from the sum of its squares: the sum converted to float, its
// square root taken in float and truncated towards zero. The sum is taken wide, so vectors whose
// squared length does not fit 32 bits still get their length, saturated at INT_MAX.
inline std::int32_t TruncatedLength(double sumOfSquares)
{
    const float length = std::sqrt(static_cast<float>(sumOfSquares));
    return length >= 2147483648.0f ? INT_MAX : static_cast<std::int32_t>(length);
}

inline double Square(std::int32_t value)
{
    return static_cast<double>(value) * static_cast<double>(value);
}
}
