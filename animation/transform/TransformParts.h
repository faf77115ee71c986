#pragma once

#include "animation/AnimNamespace.h"

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

// Setting the parts of a bone transform and deriving its flags. A part's flag is cleared only when the
// part lies within tolerance of the identity: the sum of the absolute differences of its components from
// the identity value is strictly below 0.001 for position and scale-shear, 0.0001 for orientation (so
// (0, 0, 0, -1) counts as a rotation).
//
//   SetTransform(bone, position, orientation, scaleShear);   // flags follow the values

namespace anim
{
// Copies the parts (3 position, 4 orientation, 9 scale-shear floats) and sets all three flags.
void SetFullTransform(gr2_transform& out, const float* position, const float* orientation, const float* scaleShear);
// SetFullTransform, then UpdateTransformFlags.
void SetTransform(gr2_transform& out, const float* position, const float* orientation, const float* scaleShear);
// Recomputes the flags from the values.
void UpdateTransformFlags(gr2_transform& transform);
} // namespace anim
