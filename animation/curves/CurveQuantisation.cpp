#include "animation/curves/CurveQuantisation.h"

#include <bit>
#include <cmath>

namespace
{
constexpr int TruncatedScaleShift = 16;
// 2^31 as a float: products at or beyond it (or below its negation) do not fit a signed 32-bit key.
constexpr float KeyLimit = 2147483648.0f;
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

std::int32_t QuantisedKnotKey(float knotScale, float time)
{
    const float scaled = std::floor(knotScale * time);
    if (!(scaled >= -KeyLimit && scaled < KeyLimit))
        return INT32_MIN;
    return static_cast<std::int32_t>(scaled);
}

std::uint32_t QuantiseClamped(float value, float maximum)
{
    const float clamped = value > maximum ? maximum : (value > 0.0f ? value : 0.0f);
    return static_cast<std::uint32_t>(std::nearbyint(clamped));
}
