/*
 * Keeps the four-float vector's tolerant comparison, length, in-place normalization and text
 * output out of the header.
 */
#include "foundation/math/Vector4.h"

#include "foundation/math/Scalar.h"

#include <cmath>
#include <ostream>

bool Vector4::Equals(const Vector4& b) const
{
    return FloatEquals(x, b.x) && FloatEquals(y, b.y) && FloatEquals(z, b.z) && FloatEquals(w, b.w);
}

float Vector4::Length() const
{
    return std::sqrt(LengthSquared());
}

float Vector4::Normalize()
{
    const float length = Length();
    // Squares can underflow: {1e-30, 0, 0, 0} has a float length of 0 and takes the else branch.
    if (length > 0.0f)
        *this *= 1.0f / length;
    else
        *this = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    return length;
}

std::ostream& operator<<(std::ostream& stream, const Vector4& v)
{
    return stream << "x=" << v.x << " y=" << v.y << " z=" << v.z << " w=" << v.w << " ";
}
