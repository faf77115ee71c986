/*
 * Computes length, normalises in place and prints; Normalize tests for a positive length, so zero
 * and NaN take the same FLT_MAX branch.
 */
#include "foundation/math/Vector2.h"

#include <cmath>
#include <ostream>

float Vector2::Length() const
{
    return std::sqrt(LengthSquared());
}

float Vector2::Normalize()
{
    const float length = Length();
    if (length > 0.0f)
        *this *= 1.0f / length;
    else
        *this = {FLT_MAX, FLT_MAX};
    return length;
}

std::ostream& operator<<(std::ostream& stream, const Vector2& v)
{
    return stream << "x=" << v.x << " y=" << v.y << " ";
}
