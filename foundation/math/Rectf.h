#pragma once

#include "foundation/math/ByteComparison.h"
#include "foundation/math/Recti.h"
#include "foundation/math/Vector2.h"

// A float rectangle: normalised areas and movie layout. It covers the points with
// x <= px < x + width and y <= py < y + height; every sum and difference is taken in single precision.
// Rectangles compare by their storage bytes (see ByteComparison.h).
class Rectf
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rectf() = default;
    constexpr Rectf(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    explicit constexpr Rectf(const Recti& r)
        : x(static_cast<float>(r.x)), y(static_cast<float>(r.y)), width(static_cast<float>(r.width)),
          height(static_cast<float>(r.height))
    {
    }

    void Set(float x_, float y_, float width_, float height_);

    bool Contains(const Vector2& point) const;
    // The same test as Recti::Intersects: inclusive at this rectangle's right and bottom edges, strict
    // at the other's.
    bool Intersects(const Rectf& other) const;
    // Grows this rectangle to the smallest one that covers both. Minimum and maximum are chosen by the
    // sign of the difference, the other rectangle's value winning ties (and NaN comparisons).
    void Union(const Rectf& other);

    // A copy with width and height divided by s; a divisor of 0 gives an unchanged copy. The position
    // stays.
    Rectf DividedSize(float s) const;
    // The same in place; a divisor of 0 changes nothing.
    void DivideSize(float s);

    friend bool operator==(const Rectf& a, const Rectf& b) { return CompareBytes(a, b) == 0; }
};

static_assert(sizeof(Rectf) == 16);
