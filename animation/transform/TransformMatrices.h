#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

// Matrices of a bone transform. The 4x4 composite matrix is laid out for row vectors: rows 0 to 2 hold
// the transposed linear part, row 3 the position, column 3 (0, 0, 0, 1).
//
//   float matrix[16];
//   BuildTransformMatrix(bone, matrix);

namespace anim
{
// The linear part is R, or R * ScaleShear when the scale-shear flag is set; the position row is always
// written.
void BuildTransformMatrix(const gr2_transform& transform, float* out);
// The transposed linear part R * ScaleShear (always multiplied) as three rows of three floats, row k
// starting at out + k * stride.
void BuildTransformMatrix3x3(const gr2_transform& transform, std::int32_t stride, float* out);
} // namespace anim
