#pragma once

#include <algorithm>

// The quintic ease between a and b: 0 up to a, 1 from b on, t³(6t² − 15t + 10) with t = (x − a)/(b − a)
// between them. An empty range (a = b) is a step at a: 0 before it, 1 from it on, since dividing by the
// empty range would turn every fade that uses it into NaN.
inline float SmootherStep(float a, float b, float x)
{
    if (b == a)
    {
        return x < a ? 0.0f : 1.0f;
    }
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
}
