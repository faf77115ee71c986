#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

// Splits a 3x3 matrix (row-major, column vectors) into a rotation-like part Q and a stretch S with
// M = Q * S. Q starts as M, with its third column negated when M's determinant is negative (so a mirror
// stays in the stretch), and is averaged with its inverse transpose until two rounds differ by less than
// the tolerance (sum of absolute differences) or PolarDecompositionRounds have run; S = transpose(Q) * M.
//
//   float rotation[9], stretch[9];
//   PolarDecomposition(linear, 0.00001f, rotation, stretch);

namespace anim
{
inline constexpr std::int32_t PolarDecompositionRounds = 1000;

// Answers whether the rounds converged. A singular matrix cannot be averaged: Q stays as it started and
// the answer is false.
bool PolarDecomposition(const float* matrix, float tolerance, float* rotation, float* stretch);
} // namespace anim
