/*
 * Evaluates a one-dimensional spline by taking the four points around a position and blending them
 * with a cubic in the fraction between the middle two.
 */
#include "input/gestures/CatmullRomCurve.h"

#include <algorithm>
#include <cstdint>

float SampleCatmullRom(const std::vector<float>& points, float position)
{
    // A curve not built yet has no end to hold; reading its first point would run past the list.
    if (points.empty())
        return 0.0f;
    const std::int64_t last = static_cast<std::int64_t>(points.size()) - 1;
    if (position <= 0.0f)
        return points.front();
    if (position >= static_cast<float>(last))
        return points.back();

    // The position now lies strictly between 0 and the last index, so truncation rounds down and
    // index + 1 exists; only index - 1 and index + 2 need the clamp.
    const std::int64_t index = static_cast<std::int64_t>(position);
    const float t = position - static_cast<float>(index);
    if (points.size() == 2)
        return points[0] + (points[1] - points[0]) * t;

    const auto point = [&](std::int64_t at) { return points[static_cast<std::size_t>(std::clamp<std::int64_t>(at, 0, last))]; };
    const float p0 = point(index - 1);
    const float p1 = point(index);
    const float p2 = point(index + 1);
    const float p3 = point(index + 2);
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
}
