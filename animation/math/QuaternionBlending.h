#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

// Blending quaternions (x, y, z, w): spherical interpolation with free weights, and making a run of
// quaternions continuous so that neighbours lie in the same hemisphere.
//
//   WeightedSlerp(blended, 1 - t, from, t, to);
//   AlignQuatHemispheres(controlCount, controls);

namespace anim
{
// The angle whose cosine is x: atan2(sqrt((1 - x)(1 + x)), x), exactly 1.5707964 at 0.
float ArcCos(float x);

// wa * a + wb * b along the great arc: when a and b lie in opposite hemispheres a's weight changes sign.
// Nearly equal quaternions (1 - |a . b| <= SlerpLinearThreshold) are blended linearly. Not normalised.
inline constexpr float SlerpLinearThreshold = 0.0001f;
void WeightedSlerp(float* out, float wa, const float* a, float wb, const float* b);

// Negates every quaternion of the array (count * 4 floats) whose dot product with the one before it (as
// already aligned) is negative. The first never flips.
void AlignQuatHemispheres(std::int32_t count, float* quaternions);
} // namespace anim
