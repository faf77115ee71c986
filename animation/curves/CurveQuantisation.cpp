#include "animation/curves/CurveQuantisation.h"

#include <bit>
#include <cmath>

namespace
{
constexpr int TruncatedScaleShift = 16;
} // namespace

float KnotScaleFromTruncated(std::uint16_t truncated)
{
    return std::bit_cast<float>(std::uint32_t{truncated} << TruncatedScaleShift);
}

std::uint16_t TruncateKnotScale(float knotScale)
{
    return static_cast<std::uint16_t>(std::bit_cast<std::uint32_t>(knotScale) >> TruncatedScaleShift);
}

float EncodingKnotScale(std::int32_t knotCount, const float* knots, float wordMaximum)
{
    const float lastKnot = knotCount > 0 ? knots[knotCount - 1] : 0.0f;
    return lastKnot == 0.0f ? 1.0f : wordMaximum / lastKnot;
}

std::uint32_t QuantiseClamped(float value, float maximum)
{
    const float clamped = value > maximum ? maximum : (value > 0.0f ? value : 0.0f);
    return static_cast<std::uint32_t>(std::nearbyint(clamped));
}
