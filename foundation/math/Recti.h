#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/Vector2i.h"

#include <cstdint>

// An integer rectangle: viewports, scissor areas, texture regions. It covers the points with
// x <= px < x + width and y <= py < y + height. Edge sums wrap around on overflow instead of being
// undefined. Rectangles compare by their storage bytes (see ByteComparison.h).
class Recti
{
public:
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    constexpr Recti() = default;
    constexpr Recti(std::int32_t x_, std::int32_t y_, std::int32_t width_, std::int32_t height_)
        : x(x_), y(y_), width(width_), height(height_)
    {
    }

    void Set(std::int32_t x_, std::int32_t y_, std::int32_t width_, std::int32_t height_);

    bool Contains(const Vector2i& point) const;
    // True when other.x <= x + width, other.y <= y + height, x < other.x + other.width and
    // y < other.y + other.height: inclusive at this rectangle's right and bottom edges, strict at the
    // other's. A rectangle that starts exactly where this one ends intersects it, not the reverse.
    bool Intersects(const Recti& other) const;

    // A copy with width and height divided by n (truncating towards zero); a divisor of 0 gives an
    // unchanged copy. The position stays.
    Recti DividedSize(std::int32_t n) const;
    // The same in place; a divisor of 0 changes nothing.
    void DivideSize(std::int32_t n);

    friend bool operator==(const Recti& a, const Recti& b) { return CompareBytes(a, b) == 0; }
};

static_assert(sizeof(Recti) == 16);
