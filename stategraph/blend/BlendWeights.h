#pragma once

#include "stategraph/StateGraphNamespace.h"

namespace stategraph
{
// Weights and root motion shared by the nodes that mix two inputs.
//
//   const float weight = ClampedUnitWeight(parameter);
//   return MixRootMotion(from, fromAnswered, to, toAnswered, weight, translation, rotation);
// Root motion as a node answers it: a translation and a rotation vector.
struct root_motion
{
    float Translation[3] = {};
    float Rotation[3] = {};
};

// The value in [0, 1]: below 0 gives 0, above 1 gives 1, and a value that is no number 0.
float ClampedUnitWeight(float value);

// Both answered: every component weight * second + (1 - weight) * first; one answered: its vectors; none:
// false and the out-vectors untouched.
bool MixRootMotion(const root_motion& first, bool firstAnswered, const root_motion& second, bool secondAnswered,
                   float weight, float* translation, float* rotation);
} // namespace stategraph
