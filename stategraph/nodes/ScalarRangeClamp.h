#pragma once

#include "stategraph/StateGraphNamespace.h"

// A scalar held to a range the way parameters are read: below the minimum gives the minimum, else above the
// maximum gives the maximum. A range whose minimum lies above its maximum (the file allows it) thus gives the
// minimum for values below it and the maximum for every other value.
//
//   const float sampled = ClampToScalarRange(value, range.MinValue, range.MaxValue);

namespace stategraph
{
inline float ClampToScalarRange(float value, float minimum, float maximum)
{
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}
} // namespace stategraph
