#pragma once

// The parts both variants of the world-matrix builders share (WorldMatrixBuilders.h): the local matrix's
// 3x3 part, row by row (the transpose of R(orientation), times scale-shear when there is one), and the
// fixed last column of affine matrices.
//
//   float rows[9];
//   LocalLinearRows(orientation, nullptr, rows);

void LocalLinearRows(const float* orientation, const float* scaleShear, float* rows);
