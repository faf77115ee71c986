/*
 * Carries points, quaternions and 3x3 matrices into another basis, in place. The caller supplies
 * both the linear map and its inverse, which must match, since nothing here derives one from the
 * other.
 */
#include "animation/math/BasisChange.h"

#include "animation/math/Matrix3Math.h"
#include "animation/math/QuaternionMath.h"

#include <cmath>

namespace anim
{
void TransformQuaternionByBasis(const float* linear, const float* inverseLinear, float* q)
{
    // Taken before normalizing, which discards it; the matrix round trip yields only a rotation,
    // so the length is multiplied back in at the end.
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    NormalizeQuaternion(q);
    float rotation[9];
    QuatToRotationMatrix(rotation, q);
    Mat3Sandwich(rotation, linear, inverseLinear);
    RotationMatrixToQuat(q, rotation);
    for (int i = 0; i < 4; ++i)
        q[i] *= length;
}

void TransformMatrixByBasis(const float* linear, const float* inverseLinear, float* m)
{
    Mat3Sandwich(m, linear, inverseLinear);
}

void TransformAffinePoint(const float* offset, const float* linear, float* v)
{
    TransformByMatrix3x3(v, linear);
    for (int i = 0; i < 3; ++i)
        v[i] += offset[i];
}

void TransformComponentsByAffine(const float* offset, const float* linear, const float* inverseLinear,
                                 float* position, float* orientation, float* scaleShear)
{
    // Only the position takes the offset, as orientation and scale-shear have no location.
    TransformAffinePoint(offset, linear, position);
    TransformQuaternionByBasis(linear, inverseLinear, orientation);
    TransformMatrixByBasis(linear, inverseLinear, scaleShear);
}
} // namespace anim
