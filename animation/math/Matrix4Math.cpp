/*
 * Copies and inverts sixteen-float matrices and applies them to row vectors. The inverse takes the
 * 3x3 part out, leaves it to Mat3Inverse, then rebuilds the fourth row and column around the
 * result.
 */
#include "animation/math/Matrix4Math.h"

#include "animation/math/Matrix3Math.h"

namespace anim
{
namespace
{
constexpr int Matrix4MathEntries = 16;
}

void CopyMatrix4x4(float* out, const float* m)
{
    for (int i = 0; i < Matrix4MathEntries; ++i)
        out[i] = m[i];
}

void RowVectorTimesMatrix(float* out, const float* v, float w, const float* m)
{
    for (int column = 0; column < 3; ++column)
        out[column] = v[0] * m[column] + v[1] * m[4 + column] + v[2] * m[8 + column] + w * m[12 + column];
}

bool Mat4AffineInverse(float* out, const float* m)
{
    // Indices 3, 7 and 11 are skipped: they belong to column 3, which is assumed affine and not
    // checked.
    const float linear[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
    float inverse[9];
    if (!Mat3Inverse(inverse, linear))
        return false;
    const float* t = m + 12;
    float result[Matrix4MathEntries];
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            result[row * 4 + column] = inverse[row * 3 + column];
        result[row * 4 + 3] = 0;
    }
    // From v' = v * L + t follows v = v' * L^-1 - t * L^-1. With a uniform scale of 2 and t = (6,
    // 0, 0), the new translation is -(6 * 0.5) = -3 in x.
    for (int column = 0; column < 3; ++column)
        result[12 + column] = -(t[0] * inverse[column] + t[1] * inverse[3 + column] + t[2] * inverse[6 + column]);
    result[15] = 1;
    CopyMatrix4x4(out, result);
    return true;
}
} // namespace anim
