#pragma once

// The animation runtime's 4x4 composite matrices: 16 floats, row-major, for row vectors (v' = v * M);
// rows 0 to 2 are the images of the axes, row 3 the translation, and column 3 is (0, 0, 0, 1) for
// affine matrices. Outputs may alias inputs.
//
//   Mat4AffineProduct(world, local, parentWorld);   // local first, then the parent

void CopyMatrix4x4(float* out, const float* m);
// out = a * b for affine matrices: the 3x3 parts multiplied, translation = a's translation * b's 3x3 +
// b's translation, column 3 (0, 0, 0, 1).
void Mat4AffineProduct(float* out, const float* a, const float* b);
