#pragma once

#include "stategraph/StateGraphNamespace.h"

// The clock of a time-shifting node: graph time t becomes scale·t + offset + shift, where the shift
// absorbs every change of scale so that the shifted time never jumps. The last scale starts at 0, so the
// first evaluation with another scale pins the shifted time to the offset of that moment.
//
//   time_shift_clock clock;
//   clock.ShiftedTime(4.0f, 1.0f, 0.0f);   // 0: pinned at the first evaluation
//   clock.ShiftedTime(5.0f, 1.0f, 0.0f);   // 1
//   clock.ShiftedTime(6.0f, 0.0f, 0.0f);   // 1: frozen

namespace stategraph
{
struct time_shift_clock
{
    // The shifted time at graph time t for that scale and offset; remembers the scale.
    float ShiftedTime(float t, float scale, float offset);

    float lastScale = 0.0f;
    float shift = 0.0f;
};
} // namespace stategraph
