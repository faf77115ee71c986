/*
 * Computes length, normalises in place, compares with tolerance and prints.
 */
#include "foundation/math/Vector3.h"

#include "foundation/math/Scalar.h"

#include <cmath>
#include <ostream>

bool Vector3::Equals(const Vector3& b) const
{
    // All three components must pass; unlike ==, this does not require identical bytes, so use it
    // for computed values.
    return FloatEquals(x, b.x) && FloatEquals(y, b.y) && FloatEquals(z, b.z);
}

float Vector3::Length() const
{
    return std::sqrt(LengthSquared());
}

float Vector3::Normalize()
{
    const float length = Length();
    if (length > 0.0f)
        *this *= 1.0f / length;
    else
        *this = {FLT_MAX, FLT_MAX, FLT_MAX};
    return length;
}

std::ostream& operator<<(std::ostream& stream, const Vector3& v)
{
    return stream << "x=" << v.x << " y=" << v.y << " z=" << v.z << " ";
}
