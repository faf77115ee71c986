/*
 * Converts between 16-bit half floats and 32-bit floats by handling sign, exponent and mantissa
 * bits separately. Both functions filter out the special ranges first (zero and subnormals,
 * infinity, NaN), so that the bit arithmetic at their end sees normal numbers alone. They keep no
 * state and can be called in any order.
 */
#include "modelfile/conversion/HalfFloat.h"

#include <bit>
#include <cmath>

namespace modelfile
{
namespace
{
constexpr std::uint32_t HalfSignBit = 0x8000u;
constexpr std::uint32_t HalfExponentMask = 0x7C00u;
constexpr std::uint32_t HalfMantissaMask = 0x03FFu;
constexpr std::int32_t HalfMantissaBits = 10;
constexpr std::int32_t HalfExponentBias = 15;
constexpr std::int32_t FloatExponentBias = 127;
constexpr std::int32_t FloatMantissaBits = 23;
} // namespace

float HalfToFloat(std::uint16_t half)
{
    const float sign = (half & HalfSignBit) != 0 ? -1.0f : 1.0f;
    const std::int32_t exponent = static_cast<std::int32_t>((half & HalfExponentMask) >> HalfMantissaBits);
    const std::uint32_t mantissa = half & HalfMantissaMask;
    // Exponent 0 has no implicit leading one, so the mantissa counts steps of 2^-24: 0x0001 gives
    // 2^-24. Multiplying by the sign keeps 0x8000 as -0.0.
    if (exponent == 0)
        return sign * std::ldexp(static_cast<float>(mantissa), 1 - HalfExponentBias - HalfMantissaBits);
    if (exponent == 0x1F)
        return mantissa == 0 ? sign * INFINITY : NAN;
    // Rebiasing adds 112 to the exponent: 0x3800 has exponent 14, which becomes 126, and so reads
    // as 0.5.
    const std::uint32_t bits = ((half & HalfSignBit) << 16) |
                               static_cast<std::uint32_t>(exponent - HalfExponentBias + FloatExponentBias) << FloatMantissaBits |
                               mantissa << (FloatMantissaBits - HalfMantissaBits);
    return std::bit_cast<float>(bits);
}

std::uint16_t FloatToHalf(float value)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const auto sign = static_cast<std::uint16_t>((bits >> 16) & HalfSignBit);
    const float magnitude = std::fabs(value);
    // Range comparisons with a NaN are false, so it would otherwise reach the rounding below. The
    // set mantissa bit keeps the result from reading as infinity.
    if (std::isnan(value))
        return static_cast<std::uint16_t>(sign | HalfExponentMask | 0x200u);
    // 65520 and above round to infinity.
    if (magnitude >= 65520.0f)
        return static_cast<std::uint16_t>(sign | HalfExponentMask);
    // Below 2^-14 the half is subnormal: its mantissa counts steps of 2^-24.
    if (magnitude < 6.10351562e-05f)
        return static_cast<std::uint16_t>(sign | static_cast<std::uint16_t>(std::nearbyint(magnitude * 16777216.0f)));
    const std::uint32_t magnitudeBits = bits & 0x7FFFFFFFu;
    // With 13 bits dropped, the rounding adds 0xFFF plus the lowest kept bit, so an exact tie of
    // 0x1000 carries only when that bit is odd.
    const std::uint32_t shift = FloatMantissaBits - HalfMantissaBits;
    // Round to nearest even on the dropped mantissa bits; a carry moves into the exponent correctly.
    const std::uint32_t rounded = magnitudeBits + ((1u << (shift - 1)) - 1) + ((magnitudeBits >> shift) & 1u);
    // For 1.0f the shift gives 0x1FC00, and taking off 112 << 10 (0x1C000) leaves 0x3C00.
    const std::uint32_t rebased = (rounded >> shift) - ((FloatExponentBias - HalfExponentBias) << HalfMantissaBits);
    return static_cast<std::uint16_t>(sign | rebased);
}
} // namespace modelfile
