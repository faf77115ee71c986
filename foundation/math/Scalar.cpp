/*
 * Stateless float helpers: tolerant comparison, bounds and inverse trigonometry that give defined
 * results where rounding or NaN would otherwise spread.
 */
#include "foundation/math/Scalar.h"

#include <cmath>

namespace
{
constexpr float FloatTolerance = 1e-6f;
}

bool FloatEquals(float a, float b)
{
    const float difference = std::fabs(a - b);
    if (difference <= FloatTolerance)
        return true;
    // Large values need a tolerance that grows with them: 1000000 and 1000000.5 differ by 0.5,
    // within the allowed 1.0.
    const float largest = std::fabs(a) > std::fabs(b) ? std::fabs(a) : std::fabs(b);
    return difference <= FloatTolerance * largest;
}

float MinFloat(float a, float b)
{
    const float difference = a - b;
    return difference >= 0.0f ? b : a;
}

float MaxFloat(float a, float b)
{
    const float difference = a - b;
    return difference >= 0.0f ? a : b;
}

float Clamp(float value, float lower, float upper)
{
    // A NaN value fails both comparisons, so it passes through raised and comes out as upper.
    const float raised = lower - value >= 0.0f ? lower : value;
    return upper - raised >= 0.0f ? raised : upper;
}

float SafeAsin(float x)
{
    if (std::isnan(x) || x <= -1.0f)
        return -HalfPi;
    if (x >= 1.0f)
        return HalfPi;
    return std::asin(x);
}

float SafeAcos(float x)
{
    // A dot product of unit vectors can round to 1.0000001, for which std::acos would return NaN.
    if (std::isnan(x) || x <= -1.0f)
        return Pi;
    if (x >= 1.0f)
        return 0.0f;
    return std::acos(x);
}

bool IsNaN(float x)
{
    return std::isnan(x);
}

bool IsNaN(double x)
{
    return std::isnan(x);
}

bool IsNotFinite(float x)
{
    return !std::isfinite(x);
}

bool IsNotFinite(double x)
{
    return !std::isfinite(x);
}
