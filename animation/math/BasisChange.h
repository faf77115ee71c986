#pragma once

#include "animation/AnimNamespace.h"

// Changes of basis for loaded data: a linear map L (3x3, row-major, column vectors) with its inverse
// Linv, and an offset for positions. Matrices become L * M * Linv, quaternions the rotation of that
// sandwich with their length kept, points L * p + offset.
//
//   TransformComponentsByAffine(offset, toMetres, fromMetres, position, orientation, scaleShear);

namespace anim
{
// q <- the rotation L * R(q / |q|) * Linv, converted back and scaled to q's original length.
void TransformQuaternionByBasis(const float* linear, const float* inverseLinear, float* q);
// m <- L * m * Linv
void TransformMatrixByBasis(const float* linear, const float* inverseLinear, float* m);
// v <- L * v + offset
void TransformAffinePoint(const float* offset, const float* linear, float* v);
// All three parts of a transform at once.
void TransformComponentsByAffine(const float* offset, const float* linear, const float* inverseLinear,
                                 float* position, float* orientation, float* scaleShear);
} // namespace anim
