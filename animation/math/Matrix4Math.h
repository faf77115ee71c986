#pragma once

#include "animation/AnimNamespace.h"

// The animation runtime's 4x4 composite matrices: 16 floats, row-major, for row vectors (v' = v * M);
// rows 0 to 2 are the images of the axes, row 3 the translation, and column 3 is (0, 0, 0, 1) for
// affine matrices. The compact 3x4 form is three rows of four: the transpose of an affine matrix's first
// three columns, so each row ends in its translation entry. The three products are the hot loop of world
// poses and skinning: they go through the routine table of Matrix4Products.h (SSE variants where the
// processor has them); keep their matrices 16-byte aligned. Outputs may alias inputs.
//
//   Mat4AffineProduct(world, local, parentWorld);   // local first, then the parent

namespace anim
{
void CopyMatrix4x4(float* out, const float* m);
// out = a * b for affine matrices: the 3x3 parts multiplied, translation = a's translation * b's 3x3 +
// b's translation, column 3 forced to (0, 0, 0, 1).
void Mat4AffineProduct(float* out, const float* a, const float* b);
// The same product written as a 3x4 (12 floats).
void Mat4AffineProduct3x4(float* out, const float* a, const float* b);
// out = a * b, all sixteen entries.
void Mat4Product(float* out, const float* a, const float* b);
// out = the row vector (v, w) times the matrix, its first three entries: w = 1 maps a point, w = 0 a
// direction. out must not be v.
void RowVectorTimesMatrix(float* out, const float* v, float w, const float* m);
// The inverse of an affine matrix: the inverse 3x3 part and translation -(t * inverse 3x3). False, with
// out untouched, when the 3x3 part is singular.
bool Mat4AffineInverse(float* out, const float* m);
} // namespace anim
