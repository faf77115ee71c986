#pragma once

#include "foundation/math/Vector4.h"

#include <cstdint>

// A colour of four float channels, each normally 0 to 1, and the packing into the one-word form that
// Direct3D takes (0xAARRGGBB).
class Color
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;

    // Red, green, blue and alpha from x, y, z and w: each times 255 in float, truncated towards zero,
    // packed as alpha in bits 31 to 24, red 23 to 16, green 15 to 8, blue 7 to 0. A channel outside 0
    // to 1 (or NaN) is clamped to 0 or 255 so that it cannot spill into the others.
    static std::uint32_t ToARGB(const Vector4& colour);
    // The inverse: each channel of the word times 1/255, red, green, blue and alpha as x, y, z and w.
    static Vector4 FromARGB(std::uint32_t argb);
};

static_assert(sizeof(Color) == 16);
