#pragma once

#include "animation/AnimNamespace.h"

// The animation runtime's 3x3 matrix routines: 9 floats, row-major, multiplied with column vectors
// (out_i = sum_j M[i][j] v_j). Outputs may alias inputs.
//
//   float linear[9];
//   Mat3Product(linear, rotation, scaleShear);

namespace anim
{
// v <- M * v
void TransformByMatrix3x3(float* v, const float* m);
// m <- scale * m
void ScaleMatrix3x3(float* m, float scale);
// out = scale * a
void ScaledMatrix3x3(float* out, float scale, const float* a);
// m <- m + scale * n
void AddScaledMatrix3x3(float* m, float scale, const float* n);
// out = wa * a + wb * b
void WeightedSumMatrix3x3(float* out, float wa, const float* a, float wb, const float* b);

// out = a * b
void Mat3Product(float* out, const float* a, const float* b);
// out = transpose(a) * b
void Mat3TransposedProduct(float* out, const float* a, const float* b);
// m <- a * m * b
void Mat3Sandwich(float* m, const float* a, const float* b);
// out = inverse of m (adjugate over determinant). False, and out untouched, when the determinant is 0.
bool Mat3Inverse(float* out, const float* m);
// Each row of m scaled to unit length (rows shorter than MinimumNormalizableLength become zero).
void Mat3NormalizeRows(float* m);
} // namespace anim
