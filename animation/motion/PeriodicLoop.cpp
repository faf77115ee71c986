/*
 * Evaluates the helix directly from the elapsed seconds, with no state carried between calls.
 */
#include "animation/motion/PeriodicLoop.h"

#include <cmath>

namespace anim
{
void ComputePeriodicLoopVector(const periodic_loop& loop, float seconds, float* out)
{
    const float angle = loop.dAngle * seconds;
    const float advance = loop.dZ * seconds;
    // The circle's centre lies at -Radius along BasisX: with Radius 2, a quarter turn gives alongX
    // -2 and alongY 2.
    const float alongX = (std::cos(angle) - 1) * loop.Radius;
    const float alongY = std::sin(angle) * loop.Radius;
    for (int i = 0; i < 3; ++i)
        out[i] = loop.Axis[i] * advance + loop.BasisX[i] * alongX + loop.BasisY[i] * alongY;
}

void ComputePeriodicLoopLog(const periodic_loop& loop, float seconds, float* out)
{
    const float angle = loop.dAngle * seconds;
    for (int i = 0; i < 3; ++i)
        out[i] = loop.Axis[i] * angle;
}
} // namespace anim
