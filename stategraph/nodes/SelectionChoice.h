#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// Which input a selection node routes to. The inputs are the parameter (input 0) and the choices 1 to
// inputCount - 1; the parameter's value is clamped to its range [lo, hi] (below lo gives lo, otherwise
// above hi gives hi, as the parameter node clamps; so a reversed range picks the first choice below lo and
// the last one otherwise). When the range spans exactly one
// unit per choice after the first (hi - lo = inputCount - 2), each whole unit selects the next input;
// any other range is cut into equal parts, one per choice, with the top of the range on the last one.
//
//   SelectedInput(0.0f, 1.0f, 0.5f, 4);   // 2: three choices cut [0, 1] into thirds

namespace stategraph
{
inline constexpr std::int32_t NoSelection = -1;

// The chosen input (1 or more), or NoSelection when there is no choice or the value is not a number.
std::int32_t SelectedInput(float lo, float hi, float value, std::int32_t inputCount);
} // namespace stategraph
