#pragma once

#include "animation/AnimNamespace.h"

// The animation runtime's quaternion routines over plain floats (x, y, z, w; identity (0, 0, 0, 1)) and
// their 3x3 rotation matrices (9 floats, row-major, for column vectors). The product of a and b is the
// Hamilton product a * b: rotation b first, then a. Outputs may alias inputs.
//
//   float matrix[9];
//   QuatToRotationMatrix(matrix, orientation);

namespace anim
{
// The four-component dot product; negative when a and b lie in opposite hemispheres (the same rotation
// reached the long way round). Inline: the blends call it per bone.
inline float QuatDot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}
// q <- q / |q|. A quaternion of length zero (opposite orientations summed) becomes the identity.
void NormalizeQuaternion(float* q);
// q <- q * (1 / |q|), the zero quaternion likewise becoming the identity. Rounds apart from
// NormalizeQuaternion in the last bit; the cached transforms of bound tracks are normalised this way.
void NormalizeQuaternionByReciprocal(float* q);
// Longer than 0.00001: q <- q / |q|, answers |q|. Otherwise q <- 0, answers 0.
float NormalizeQuaternionOrZero(float* q);
// Close to unit length (0.9 <= |q|^2 <= 1.1) one polynomial step towards it, otherwise NormalizeQuaternion.
void RenormalizeQuaternionFast(float* q);

// out = a * b
void QuatProduct(float* out, const float* a, const float* b);
// out = conj(a) * b: the rotation that takes a to b, in a's frame.
void QuatRelative(float* out, const float* a, const float* b);
// (axis * sin(angle / 2), cos(angle / 2)); the axis is taken as it is, not normalised.
void QuatFromAxisAngle(float* q, const float* axis, float angle);
// The shortest rotation that turns direction a into direction b. When either is shorter than
// MinimumDirectionLengthSquared (squared) q becomes the identity and the answer is false. Opposite
// directions give the half turn about an axis perpendicular to a.
inline constexpr float MinimumDirectionLengthSquared = 9.9999994e-11f;
bool QuatBetweenDirections(float* q, const float* a, const float* b);
// The rotation matrix of q (exact for unit quaternions). Inline: the world-matrix builders call it per bone.
inline void QuatToRotationMatrix(float* matrix, const float* q)
{
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    const float m[9] = {
        1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
        2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
        2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y),
    };
    for (int i = 0; i < 9; ++i)
        matrix[i] = m[i];
}
// The unit quaternion of a rotation matrix (trace-based, with the largest diagonal element when the trace
// is not positive).
void RotationMatrixToQuat(float* q, const float* matrix);
// v <- R(q) * v
void RotateVectorByQuaternion(float* v, const float* q);
// The rotation from a to b as axis times angle: the vector part of conj(a) * b scaled to the angle
// 2 atan2(|vector part|, w). No shortest-path correction.
void RotationVectorFromTo(float* out, const float* a, const float* b);
} // namespace anim
