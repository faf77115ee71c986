/*
 * Turns knots, knot scales and values into the words of quantised curves; decoding stays inline in
 * the header.
 */
#include "animation/curves/CurveQuantisation.h"

#include <bit>
#include <cmath>

namespace anim
{
std::uint16_t TruncateKnotScale(float knotScale)
{
    return static_cast<std::uint16_t>(std::bit_cast<std::uint32_t>(knotScale) >> TruncatedKnotScaleShift);
}

float EncodingKnotScale(std::int32_t knotCount, const float* knots, float wordMaximum)
{
    const float lastKnot = knotCount > 0 ? knots[knotCount - 1] : 0.0f;
    return lastKnot == 0.0f ? 1.0f : wordMaximum / lastKnot;
}

std::uint32_t QuantiseClamped(float value, float maximum)
{
    // Both comparisons fail for not a number, so it falls through to the final 0.
    const float clamped = value > maximum ? maximum : (value > 0.0f ? value : 0.0f);
    return static_cast<std::uint32_t>(std::nearbyint(clamped));
}
} // namespace anim
