/*
 * Converts four float channels to and from one packed word; the public methods only choose each
 * channel's shift.
 */
#include "foundation/math/Color.h"

namespace
{
std::uint32_t Channel(float fraction)
{
    const float scaled = fraction * 255.0f;
    // Negated so that NaN, which fails the comparison, also returns 0 instead of reaching the
    // integer cast.
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return static_cast<std::uint32_t>(scaled);
}

float Fraction(std::uint32_t argb, int shift)
{
    return static_cast<float>((argb >> shift) & 0xFFu) * (1.0f / 255.0f);
}
} // namespace

std::uint32_t Color::ToARGB(const Vector4& colour)
{
    return (Channel(colour.w) << 24) | (Channel(colour.x) << 16) | (Channel(colour.y) << 8) | Channel(colour.z);
}

Vector4 Color::FromARGB(std::uint32_t argb)
{
    return {Fraction(argb, 16), Fraction(argb, 8), Fraction(argb, 0), Fraction(argb, 24)};
}
