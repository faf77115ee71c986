#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// The axes that inverse-kinematics nodes name by a code: 0 +X, 1 +Y, 2 +Z, 3 -X, 4 -Y, 5 -Z; any other
// code stands for +Z.
//
//   const float* aim = AxisOfCode(part.AimAxis);   // three floats

namespace stategraph
{
const float* AxisOfCode(std::int32_t code);
} // namespace stategraph
