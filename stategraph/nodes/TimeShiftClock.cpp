/*
 * Keeps scaled time continuous by moving shift whenever the scale changes.
 */
#include "stategraph/nodes/TimeShiftClock.h"

namespace stategraph
{
float time_shift_clock::ShiftedTime(float t, float scale, float offset)
{
    if (scale != lastScale)
    {
        // Going from scale 1 to 2 at t = 3 lowers shift by 3, so both scales give the same time
        // there.
        shift = (lastScale * t + offset + shift) - (scale * t + offset);
        lastScale = scale;
    }
    return scale * t + offset + shift;
}
} // namespace stategraph
